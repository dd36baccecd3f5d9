#pragma once

// The input of the fuzz targets that read a whole folder: a small file system in a few bytes.
//
//   byte 0        the file operation at which the card is pulled (0xff: never)
//   then entries  kind (1 byte; its low two bits: 0 file, 1 folder, 2 anything else)
//                 name length (1 byte), name (UTF-8, '/' makes sub-folders)
//                 content length (2 bytes, big-endian), content (files only)
//
// An entry cut short by the end of the input keeps what there is of it.

#include "support/memory_file_system.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace movra::fuzz {

struct FuzzedEntry {
    enum Kind : quint8 { File = 0, Folder = 1, Other = 2 };
    Kind kind = File;
    QByteArray name;
    QByteArray content;
};

struct FuzzedFolder {
    int pullAt = -1;
    QList<FuzzedEntry> entries;
};

inline FuzzedFolder decodeFuzzedFolder(const QByteArray& input) {
    FuzzedFolder folder;
    qsizetype at = 0;
    auto byte = [&]() -> int { return at < input.size() ? static_cast<quint8>(input[at++]) : 0; };
    if (input.isEmpty())
        return folder;
    const int pull = byte();
    folder.pullAt = pull == 0xff ? -1 : pull;
    while (at < input.size()) {
        FuzzedEntry entry;
        entry.kind = static_cast<FuzzedEntry::Kind>(std::min(byte() & 3, 2));
        const int nameLength = byte();
        entry.name = input.mid(at, nameLength);
        at += entry.name.size();
        const int high = byte();
        const int contentLength = (high << 8) | byte();
        entry.content = input.mid(at, contentLength);
        at += entry.content.size();
        folder.entries.append(entry);
    }
    return folder;
}

inline QByteArray encodeFuzzedFolder(const FuzzedFolder& folder) {
    QByteArray out(1, static_cast<char>(folder.pullAt < 0 ? 0xff : folder.pullAt));
    for (const FuzzedEntry& entry : folder.entries) {
        out.append(static_cast<char>(entry.kind));
        out.append(static_cast<char>(entry.name.size()));
        out.append(entry.name);
        out.append(static_cast<char>((entry.content.size() >> 8) & 0xff));
        out.append(static_cast<char>(entry.content.size() & 0xff));
        out.append(entry.content);
    }
    return out;
}

// Lays the entries out below root (a folder path ending in '/').
inline void fillFileSystem(const FuzzedFolder& folder, const QString& root,
                           fakes::MemoryFileSystem& files) {
    files.addFolder(root);
    for (const FuzzedEntry& entry : folder.entries) {
        const QString path = root + QString::fromUtf8(entry.name);
        switch (entry.kind) {
        case FuzzedEntry::File:
            files.addFile(path, entry.content);
            break;
        case FuzzedEntry::Folder:
            files.addFolder(path);
            break;
        case FuzzedEntry::Other:
            files.addOther(path);
            break;
        }
    }
    if (folder.pullAt >= 0)
        files.pullCardAt(folder.pullAt);
}

} // namespace movra::fuzz
