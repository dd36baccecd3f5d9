#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace movra {

// A SHA256SUMS file as sha256sum writes and reads it: "<64 hex digits>  <name>" a line. A name
// holding a backslash or a line break is written escaped (\\, \n, \r) and its line starts with a
// backslash, so that `sha256sum -c` finds the file. The export's and the backup's lists both
// come from here.
QByteArray sha256SumsLine(const QString& name, const QByteArray& sha256);

// File name → SHA-256 (raw bytes).
using Sha256Sums = QMap<QString, QByteArray>;

// The lines of a SHA256SUMS file (text or binary mode); nullopt when a line is not one.
std::optional<Sha256Sums> parseSha256Sums(const QByteArray& text);

} // namespace movra
