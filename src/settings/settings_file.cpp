#include "settings/settings_file.h"

#include "platform/file_system.h"
#include "platform/platform.h"

#include <QFile>
#include <QRandomGenerator>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// errno as a FileError. A call that failed without saying why is still a failure.
FileError lastError() {
    const FileError error = fileErrorFromErrno(errno);
    return error == FileError::None ? FileError::Other : error;
}

// An open file descriptor, closed on every way out.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes and reports what close said: on some file systems the last write error comes here.
    FileError close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? FileError::None : lastError();
    }

private:
    int fd_ = -1;
};

int openFile(const QByteArray& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Non-blocking open, so that a FIFO in the file's place cannot hang the program; only regular
// files are read.
FileError openRegular(const QString& path, int flags, Descriptor& file, struct stat& info) {
    file.reset(openFile(nativePath(path), flags | O_NONBLOCK));
    if (!file.isOpen())
        return lastError();
    if (::fstat(file.get(), &info) != 0)
        return lastError();
    if (!S_ISREG(info.st_mode))
        return FileError::PathAccess;
    return FileError::None;
}

// Reads up to size bytes; fewer at the end of the file.
FileError readUpTo(int fd, char* data, qsizetype size, qsizetype& got) {
    got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, static_cast<size_t>(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError();
        if (n == 0)
            break;
        got += n;
    }
    return FileError::None;
}

FileError writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError();
        if (n == 0)
            return FileError::Other;
        data += n;
        size -= n;
    }
    return FileError::None;
}

// A new file beside the target that takes the target's name only when committed. Until then the
// target is untouched, and the new file is removed on every way out.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& target)
        : target_(nativePath(target))
        , folder_(nativePath(folderOfPath(target)))
        , name_(nativePath(target.mid(folderOfPath(target).size()))) {}
    ~ReplacementFile() {
        file_.reset();
        if (!path_.isEmpty() && !committed_)
            ::unlink(path_.constData());
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The new file takes the old one's permissions, or the usual ones for a new file.
    FileError create(std::optional<mode_t> permissions) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            const QByteArray candidate =
                folder_ + '.' + name_ + '.' +
                QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
            file_.reset(openFile(candidate, O_WRONLY | O_CREAT | O_EXCL, 0666));
            if (file_.isOpen()) {
                path_ = candidate;
                if (permissions)
                    (void)::fchmod(file_.get(), *permissions);
                return FileError::None;
            }
            if (errno != EEXIST)
                return lastError();
        }
        return FileError::Other;
    }

    FileError write(const char* data, qsizetype size) { return writeAll(file_.get(), data, size); }
    FileError write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }

    // The bytes reach the card before the name moves, so a crash or a pulled card leaves either
    // the old file or the new one.
    FileError commit() {
        if (::fsync(file_.get()) != 0)
            return lastError();
        if (const FileError error = file_.close(); error != FileError::None)
            return error;
        if (::rename(path_.constData(), target_.constData()) != 0)
            return lastError();
        committed_ = true;
        syncFolder();
        return FileError::None;
    }

private:
    // Makes the rename durable as well; a file system that cannot sync a folder still renamed.
    void syncFolder() const {
        const Descriptor folder(
            openFile(folder_.isEmpty() ? QByteArray(".") : folder_, O_RDONLY | O_DIRECTORY));
        if (folder.isOpen())
            (void)::fsync(folder.get());
    }

    QByteArray target_;
    QByteArray folder_;
    QByteArray name_;
    QByteArray path_;
    Descriptor file_;
    bool committed_ = false;
};

// Copies everything after the settings bytes of the old file into the new one.
FileError copyTail(int oldFile, ReplacementFile& replacement) {
    if (::lseek(oldFile, SettingsFileSize, SEEK_SET) < 0)
        return lastError();
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        qsizetype got = 0;
        if (const FileError error = readUpTo(oldFile, buffer.data(), buffer.size(), got);
            error != FileError::None)
            return error;
        if (got == 0)
            return FileError::None;
        if (const FileError error = replacement.write(buffer.data(), got); error != FileError::None)
            return error;
    }
}

// Creates a folder and the folders above it that are missing.
FileError makeFolder(const QString& folder, const FileErrors& fileErrors) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty() || folderExists(path))
        return FileError::None;
    if (const FileError injected = fileErrors.injected(FileOperation::CreateFolder, folder);
        injected != FileError::None)
        return injected;
    if (const FileError error = makeFolder(folderOfPath(path), fileErrors);
        error != FileError::None)
        return error;
    if (::mkdir(nativePath(path).constData(), 0777) != 0 && errno != EEXIST)
        return lastError();
    return FileError::None;
}

void reportWriteFailure(FileError error, Messages& messages) {
    if (const std::optional<MessageBoxSpec> box = settingsWriteFailureBox(error))
        messages.show(*box);
}

// Reads the file into the view over what it shows. A file that is not there reads as empty: it
// is created only by a complete write, never left empty.
void showFile(const QString& path, bool exists, SettingsView& view, const Platform& platform) {
    const SettingsHead head =
        exists ? readSettingsHead(path, SettingsAccess::ReadOnly, platform.fileErrors)
               : SettingsHead{};
    view.setValues(decodeSettings(head.bytes, view.values(), platform.clock.now()).shown);
}

// A card without setup.dat gets one at once: the default settings, and the pickers' time (now)
// for the camera's clock. The dialog then shows what the card holds.
void createWithDefaults(const QString& path, SettingsView& view, const Platform& platform) {
    SettingsShown values = view.values();
    values.device = DeviceSettings{};
    values.setClock = true;
    view.setValues(values);
    if (saveSettings(view, platform))
        showFile(path, true, view, platform);
}

} // namespace

QString settingsFolderOf(const QString& root) {
    return joinPath(root, u"VX350/setup"_s);
}

QString settingsFileOf(const QString& root) {
    return joinPath(settingsFolderOf(root), u"setup.dat"_s);
}

SettingsHead readSettingsHead(const QString& path, SettingsAccess access,
                              const FileErrors& fileErrors) {
    SettingsHead head;
    if (const FileError injected = fileErrors.injected(FileOperation::Open, path);
        injected != FileError::None) {
        head.error = injected;
        return head;
    }
    if (access == SettingsAccess::ReadWrite) {
        if (const FileError injected = fileErrors.injected(FileOperation::Write, path);
            injected != FileError::None) {
            head.error = injected;
            return head;
        }
    }
    Descriptor file;
    struct stat info {};
    const int flags = access == SettingsAccess::ReadWrite ? O_RDWR : O_RDONLY;
    if (const FileError error = openRegular(path, flags, file, info); error != FileError::None) {
        head.error = error;
        return head;
    }
    if (const FileError injected = fileErrors.injected(FileOperation::Read, path);
        injected != FileError::None) {
        head.error = injected;
        return head;
    }
    head.bytes.resize(SettingsFileSize);
    qsizetype got = 0;
    head.error = readUpTo(file.get(), head.bytes.data(), SettingsFileSize, got);
    head.bytes.truncate(got);
    return head;
}

FileError writeSettingsHead(const QString& path, const QByteArray& head,
                            const FileErrors& fileErrors) {
    if (head.size() != SettingsFileSize)
        return FileError::Other;
    if (const FileError injected = fileErrors.injected(FileOperation::Open, path);
        injected != FileError::None)
        return injected;

    Descriptor oldFile;
    struct stat info {};
    std::optional<mode_t> permissions;
    if (const FileError error = openRegular(path, O_RDONLY, oldFile, info);
        error == FileError::None) {
        // A file marked read-only (on a FAT card: the read-only attribute) is not to be replaced.
        if ((info.st_mode & S_IWUSR) == 0)
            return FileError::PermissionDenied;
        permissions = static_cast<mode_t>(info.st_mode & 07777);
    } else if (error != FileError::NotFound) {
        return error;
    }

    ReplacementFile replacement(path);
    if (const FileError error = replacement.create(permissions); error != FileError::None)
        return error;
    if (const FileError error = replacement.write(head); error != FileError::None)
        return error;
    if (const FileError injected = fileErrors.injected(FileOperation::Write, path);
        injected != FileError::None)
        return injected;
    if (oldFile.isOpen()) {
        if (const FileError injected = fileErrors.injected(FileOperation::Read, path);
            injected != FileError::None)
            return injected;
        if (const FileError error = copyTail(oldFile.get(), replacement); error != FileError::None)
            return error;
    }
    return replacement.commit();
}

std::optional<MessageBoxSpec> settingsWriteFailureBox(FileError error) {
    MessageBoxSpec box;
    box.icon = MessageIcon::Warning;
    box.buttons = MessageButtons::Ok;
    switch (error) {
    case FileError::PathAccess:
    case FileError::PermissionDenied:
        box.text = u"ファイルを編集できませんでした"_s;
        box.title = u"Error 8"_s;
        return box;
    case FileError::DiskNotReady:
    case FileError::DeviceUnavailable:
        box.text = u"ＳＤカードが見つかりませんでした"_s;
        box.title = u"Error 3"_s;
        return box;
    default:
        return std::nullopt;
    }
}

bool readSettingsFile(const QString& root, SettingsView& view, const Platform& platform) {
    if (!platform.drives.isRemovable(root))
        return false;
    if (!folderExists(settingsFolderOf(root)))
        return false;
    const QString path = settingsFileOf(root);
    view.setSettingsPath(path);
    const bool existed = fileSize(path).has_value();
    showFile(path, existed, view, platform);
    if (!existed)
        createWithDefaults(path, view, platform);
    view.setSettingsPath(path);
    return true;
}

bool saveSettings(SettingsView& view, const Platform& platform) {
    const QString path = view.settingsPath();
    if (path.isEmpty())
        return false;
    // The card may have been pulled while the dialog was open; its mount folder must not
    // receive a settings folder of its own on the computer's disk.
    const QString root = platform.drives.rootOf(path);
    if (root.isEmpty() || !platform.drives.isRemovable(root)) {
        reportWriteFailure(FileError::DiskNotReady, platform.messages);
        return false;
    }
    const SettingsShown values = view.values();
    const std::optional<QByteArray> bytes = encodeSettings(values.device, clockToSave(values));
    if (!bytes)
        return false;
    FileError error = makeFolder(folderOfPath(path), platform.fileErrors);
    if (error == FileError::None)
        error = writeSettingsHead(path, *bytes, platform.fileErrors);
    if (error != FileError::None) {
        reportWriteFailure(error, platform.messages);
        return false;
    }
    return true;
}

bool writeSettingsFile(SettingsView& view, const Platform& platform) {
    if (!saveSettings(view, platform))
        return false;
    view.closeAfterSave();
    return true;
}

QString readFirstCardSettings(SettingsView& view, const Platform& platform) {
    for (const DriveInfo& drive : platform.drives.roots()) {
        if (drive.root.isEmpty())
            break;
        if (readSettingsFile(drive.root, view, platform))
            return drive.root;
    }
    return {};
}

} // namespace movra
