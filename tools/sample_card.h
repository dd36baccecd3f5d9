#pragma once

#include "firmware_image.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTextStream>

namespace movra::samplecard {

// One recording of the sample card: the event and how its drive looks.
struct SampleRecording {
    QString folderName; // date and time of the event, as the camera names the folder
    int frames = 193;
    int triggerFrame = 115;
    QByteArray kind; // param.ini's third line: "shock" or "switch"
    double peakG = 1.0;
    QDateTime triggerTime; // UTC; the trigger frame is taken at this moment
    int sceneVariant = 0;
};

// The recordings of the card, oldest first: shock and switch events, 150 to 193 frames, peaks from
// below 1 G to above 2 G so that every full scale of the graph occurs.
QList<SampleRecording> sampleRecordings();

// count generated recordings of frames frames each, spacing seconds apart from first: shock and
// switch events (one in four a switch), peaks from 0.3 to 3.2 G, every look of the road scene.
// For benchmarks and for cards of many recordings.
QList<SampleRecording> generatedRecordings(int count, const QDateTime& first, qint64 spacing,
                                           int frames);

struct GReading {
    double x = 0; // up and down
    double y = 0; // forwards and backwards
    double z = 0; // left and right
};

// The readings of frames 1 .. frames (index k - 1 for frame k), already rounded to the two
// decimals the camera writes. The trigger frame holds the largest composite of the recording.
QList<GReading> sampleGSeries(const SampleRecording& recording, quint32 seed);

// sqrt(x² + y² + z²) rounded to two decimals.
double compositeOf(const GReading& reading);

// DateTimeOriginal text of frame k: ten frames a second, the trigger frame at the trigger time.
QByteArray captureTimeText(const SampleRecording& recording, int k);

// Writes the recording into recordFolder/folderName (frames and param.ini) and returns the path
// of its frame 1, or "" when a file could not be written.
QString writeSampleRecording(const QString& recordFolder, const SampleRecording& recording,
                             quint32 seed);

// setup.dat as the camera leaves it: safe-driving alarm off, levels 8, buzzer 3, its clock set to
// clock, and the checksum.
QByteArray setupDatBytes(const QDateTime& clock);

// Writes the whole card under dir: VX350/record/<recordings>, VX350/setup/setup.dat, the card's
// firmware image VX350/Mainprg/MainBoot.bin (version 1.00), and delivered/MainBoot.bin (version
// 1.05, from DeliveredImageSeed when seed is DefaultSeed).
// Logs one line per recording when log is given. False when a file could not be written.
// The card holds count recordings: the usual six first (or the first count of them), then
// generated ones of a couple of dozen frames each, about three a day after the last of the six;
// with shortOnly, count of the generated ones alone (a small card for tests on slow media).
inline constexpr int UsualRecordingCount = 6;
bool writeSampleCard(const QString& dir, quint32 seed, QTextStream* log = nullptr,
                     int count = UsualRecordingCount, bool shortOnly = false);

} // namespace movra::samplecard
