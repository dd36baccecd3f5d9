#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace movra {

struct RecordingSnapshot;

// The SHA-256 of one original file, in hex.
struct FileChecksum {
    QString name;
    QString sha256;
    qint64 size = 0;
};

// The checksums of the snapshot's files (once copied), in its order.
QList<FileChecksum> checksumsOf(const RecordingSnapshot& snapshot);

// SHA256SUMS as sha256sum writes it: "<hex>  <folder><name>" a line; a name holding a backslash or
// a line break written escaped, its line starting with a backslash, as sha256sum does.
QByteArray sha256SumsText(const QList<FileChecksum>& checksums, const QString& folder);

// The largest reading of the recording.
struct PeakReading {
    double value = 0;
    int frame = 0; // 0 when the recording has no reading
    QString axis;  // "合成", "上下", "前後" or "左右"
};

// The largest composite, and the largest reading of the three axes by its size (its sign kept);
// frames without readings count for nothing.
PeakReading compositePeakOf(const RecordingSnapshot& snapshot);
PeakReading axisPeakOf(const RecordingSnapshot& snapshot);

// What a package says of its frames: "損傷したフレーム: 4", or that none were found. The summary,
// movra-cli and the viewer's box say the same.
QString damagedFramesText(int damagedFrames);

// The frames that have a file, empty ones too: the rows of g-series.csv.
int framesWithFiles(const RecordingSnapshot& snapshot);

// The frame number of the trigger (115 - triggerOffset), 0 when param.ini gave none.
int triggerFrameOf(const RecordingSnapshot& snapshot);

// summary.html: one page that needs nothing besides itself (styles inline, the graph as inline
// SVG, the trigger frame's picture as a data: URI), with the recording's figures, the camera's
// settings when the card's setup.dat was read, and the checksums. now: the time the page was made
// (and what decoding setup.dat measures a clock against).
QByteArray summaryPage(const RecordingSnapshot& snapshot, const QList<FileChecksum>& checksums,
                       const QDateTime& now);

// The G graph of the page: the four curves in the graph strip's colours, the trigger line, the
// zero line and the seconds under it.
QString graphSvg(const RecordingSnapshot& snapshot);

} // namespace movra
