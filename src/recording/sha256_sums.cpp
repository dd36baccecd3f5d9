/*
 * Writes and reads checksum lists: one function makes a line from a name and a raw digest, the
 * other splits a whole text back into a map of names to digests. Escaping on writing and
 * unescaping on reading mirror each other, and the leading backslash tells the reader when to undo
 * it.
 */
#include "recording/sha256_sums.h"

#include "platform/posix_file.h"

namespace movra {

QByteArray sha256SumsLine(const QString& name, const QByteArray& sha256) {
    QByteArray encoded = nativePath(name); // the name's own bytes, as sha256sum -c opens it
    const bool escape = encoded.contains('\\') || encoded.contains('\n') || encoded.contains('\r');
    if (escape) {
        // Backslashes go first; later, this would double those that the line break escapes add.
        encoded.replace("\\", "\\\\");
        encoded.replace("\n", "\\n");
        encoded.replace("\r", "\\r");
    }
    return (escape ? "\\" : "") + sha256.toHex() + "  " + encoded + '\n';
}

namespace {

QByteArray unescaped(const QByteArray& name) {
    QByteArray plain;
    // One pass from the left, so an escaped backslash followed by n stays a backslash and an n.
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 1 < name.size()) {
            const char c = name[++i];
            plain += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            plain += name[i];
        }
    }
    return plain;
}

} // namespace

std::optional<Sha256Sums> parseSha256Sums(const QByteArray& text) {
    Sha256Sums sums;
    for (QByteArray line : text.split('\n')) {
        // The final line break leaves an empty piece after the split.
        if (line.isEmpty())
            continue;
        const bool escaped = line.startsWith('\\');
        if (escaped)
            line.remove(0, 1);
        // 64 digits, two separator characters and at least one byte of name make 67.
        if (line.size() < 67 || (line.mid(64, 2) != "  " && line.mid(64, 2) != " *"))
            return std::nullopt;
        const QByteArray sha = QByteArray::fromHex(line.left(64));
        if (sha.size() != 32)
            return std::nullopt;
        const QByteArray name = line.mid(66);
        // A name listed twice keeps its last digest.
        sums.insert(nameFromNative(escaped ? unescaped(name) : name), sha);
    }
    return sums;
}

} // namespace movra
