/*
 * Generates a memory card of drive recordings from a seed. writeSampleCard chooses the recordings,
 * fixed ones first and computed ones after them, and passes each to writeSampleRecording, which
 * works out the G series and the road scene and hands the fixture writer callbacks for the picture
 * and EXIF data of a frame. param.ini, the EXIF readings and the log all take their values from
 * sampleGSeries, so they agree with each other. The random streams depend on the seed, the folder
 * name and a purpose constant, not on the order in which recordings are written.
 */
#include "sample_card.h"

#include "scene.h"
#include "support/recording_builder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>

namespace movra::samplecard {

namespace {

// The folder name is derived from the trigger time, so the two cannot disagree: 2008, 2, 7, 7, 30,
// 25 gives "20080207_073025". UTC keeps the result independent of the machine's time zone.
SampleRecording recording(int y, int mo, int d, int h, int mi, int s, int frames, int trigger,
                          const char* kind, double peak, int variant) {
    const QDateTime when(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    return {when.toString(QStringLiteral("yyyyMMdd_HHmmss")),
            frames,
            trigger,
            QByteArray(kind),
            peak,
            when,
            variant};
}

// Each recording draws from its own stream, so that adding or reordering recordings leaves the
// others' bytes alone.
quint32 recordingSeed(const SampleRecording& rec, quint32 seed, std::uint64_t purpose) {
    std::uint64_t name = 1469598103934665603ULL; // FNV-1a over the folder name
    for (const QChar c : rec.folderName) {
        name ^= c.unicode();
        name *= 1099511628211ULL;
    }
    // The purpose constant separates the streams within one recording: the G series and the scene
    // pass different ones, so a change in how many numbers one draws leaves the other alone.
    return static_cast<quint32>(mixBits((std::uint64_t{seed} << 32) ^ name ^ purpose));
}

bool isShock(const SampleRecording& rec) {
    return rec.kind == "shock";
}

// -0.004 rounds to -0.0, which compares equal to 0.0 and is replaced by the positive zero.
double roundedG(double value) {
    const double r = std::round(value * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r; // no "-0.00"
}

GReading rounded(const GReading& g) {
    return {roundedG(g.x), roundedG(g.y), roundedG(g.z)};
}

// Direction of the event's jolt: mostly along the car (braking, being hit), some sideways.
GReading eventDirection(SeededRandom& random, bool shock) {
    // A braced list is evaluated from left to right, so x, y and z take their random numbers in a
    // fixed order. y is at least 0.7 in size, which keeps the length below away from zero. The
    // result has length 1, so that peakG alone sets the strength.
    GReading d{random.uniform(-0.25, 0.15), -random.uniform(0.7, 0.95),
               random.uniform(-0.5, 0.5) * (shock ? 1.0 : 0.6)};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x / length, d.y / length, d.z / length};
}

// The event's share of frame k's reading: 1 at the trigger, rising before it and ringing out
// after it.
double eventEnvelope(bool shock, double framesAfterTrigger) {
    const double dt = framesAfterTrigger;
    if (dt <= 0) {
        const double rise = shock ? 3.0 : 7.0;
        // Half of a bell curve; rise is its width in frames. Three frames before the trigger a
        // shock is at exp(-0.5), about 0.61.
        return std::exp(-dt * dt / (2 * rise * rise));
    }
    // A shock swings through zero while it decays: two frames after the trigger it is at about
    // -0.10. A switch event only fades.
    return shock ? std::exp(-dt / 2.5) * std::cos(dt * 0.9) : std::exp(-dt / 6.0);
}

// Keeps every other frame's composite below the trigger frame's, as the camera's peak frame is
// by definition the largest one.
void keepTriggerLargest(QList<GReading>& series, qsizetype trigger) {
    const double peak = compositeOf(series[trigger]);
    // The scaling below aims at peak - 0.03, which has to stay clearly positive; for so small a
    // peak the series is left as it is.
    if (peak < 0.1)
        return;
    for (qsizetype i = 0; i < series.size(); ++i) {
        // Repeated because rounding the scaled axes to two decimals can lift the composite again.
        // With a peak of 2.40, a frame of 2.50 is scaled by 2.37 / 2.50 = 0.948.
        for (double c = compositeOf(series[i]); i != trigger && c >= peak;
             c = compositeOf(series[i])) {
            const double f = (peak - 0.03) / c;
            series[i] = rounded({series[i].x * f, series[i].y * f, series[i].z * f});
        }
    }
}

double sceneImpact(const SampleRecording& rec) {
    // A shock of 2.40 G gives 0.76; from 3.0 G on the result stays at 1, and below 0.875 G at
    // 0.15. Switch events have no impact.
    return isShock(rec) ? std::clamp((rec.peakG - 0.5) / 2.5, 0.15, 1.0) : 0.0;
}

// A fixed moment instead of the current time, as the card's bytes must not change from run to run.
// It lies after the last of the six usual recordings.
QByteArray sampleCardClock() {
    return setupDatBytes(QDateTime(QDate(2008, 5, 10), QTime(9, 0, 0), Qt::UTC));
}

// The generated recordings of a card of many: short, so that hundreds are written quickly.
constexpr int ExtraRecordingFrames = 24;

bool writeCardFile(const QString& path, const QByteArray& bytes) {
    return QDir().mkpath(QFileInfo(path).absolutePath()) && fixtures::writeFile(path, bytes);
}

} // namespace

QList<SampleRecording> sampleRecordings() {
    return {
        recording(2007, 11, 3, 16, 22, 40, 193, 115, "shock", 2.40, 0),
        recording(2007, 12, 21, 7, 5, 12, 193, 115, "switch", 0.42, 1),
        recording(2008, 1, 15, 17, 47, 3, 150, 85, "shock", 1.35, 2),
        recording(2008, 2, 7, 7, 30, 25, 171, 100, "shock", 3.05, 3),
        recording(2008, 3, 29, 13, 12, 58, 186, 110, "switch", 0.85, 4),
        recording(2008, 5, 2, 21, 36, 17, 160, 92, "shock", 1.80, 5),
    };
}

// spacing must not be 0: folder names are exact to the second, and recordings with equal names
// would share one folder and one random stream.
QList<SampleRecording> generatedRecordings(int count, const QDateTime& first, qint64 spacing,
                                           int frames) {
    QList<SampleRecording> recordings;
    recordings.reserve(count);
    for (int i = 0; i < count; ++i) {
        SampleRecording r;
        r.triggerTime = first.addSecs(i * spacing);
        r.folderName = r.triggerTime.toString(QStringLiteral("yyyyMMdd_HHmmss"));
        r.frames = frames;
        r.triggerFrame = frames / 2;
        r.kind = i % 4 == 1 ? QByteArray("switch") : QByteArray("shock");
        // 37 and 30 have no common factor, so thirty recordings in a row get thirty different
        // peaks: 0.3, 1.0, 1.7 and so on, with 3.2 as the largest.
        r.peakG = 0.3 + (i * 37 % 30) / 10.0;
        r.sceneVariant = i;
        recordings.append(r);
    }
    return recordings;
}

double compositeOf(const GReading& g) {
    return std::round(std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z) * 100.0) / 100.0;
}

QList<GReading> sampleGSeries(const SampleRecording& rec, quint32 seed) {
    // The order of the draws is part of the result: direction, the two phases, then three normal
    // values for each frame. An extra draw in between changes all readings after it.
    SeededRandom random(recordingSeed(rec, seed, 0x6753));
    const bool shock = isShock(rec);
    const GReading direction = eventDirection(random, shock);
    const double phaseY = random.uniform(0, 6.3);
    const double phaseZ = random.uniform(0, 6.3);

    QList<GReading> series;
    series.reserve(rec.frames);
    for (int k = 1; k <= rec.frames; ++k) {
        // Driving without an event: bumps, throttle and brake, bends; gravity is left out.
        const GReading drive{0.035 * random.normal(),
                             0.06 * std::sin(k * 0.031 + phaseY) + 0.025 * random.normal(),
                             0.08 * std::sin(k * 0.023 + phaseZ) + 0.025 * random.normal()};
        const double e = eventEnvelope(shock, k - rec.triggerFrame);
        const double jolt = rec.peakG * e;
        // The size of e counts, as a shock's envelope also goes negative. At the trigger calm is
        // 0, so the reading there is peakG times the direction, without any driving noise.
        const double calm = 1.0 - std::abs(e);
        series.push_back(
            rounded({jolt * direction.x + calm * drive.x, jolt * direction.y + calm * drive.y,
                     jolt * direction.z + calm * drive.z}));
    }
    // A trigger outside the recording is allowed and leaves the series as drawn. Frames count from
    // 1, list indices from 0.
    if (rec.triggerFrame >= 1 && rec.triggerFrame <= rec.frames)
        keepTriggerLargest(series, rec.triggerFrame - 1);
    return series;
}

QByteArray captureTimeText(const SampleRecording& rec, int k) {
    // Frames before the trigger get a negative offset. With the trigger at frame 100 and 07:30:25,
    // frame 1 lies 9.9 seconds earlier and reads 07:30:15, since the text drops the milliseconds.
    const QDateTime at = rec.triggerTime.addMSecs(100LL * (k - rec.triggerFrame));
    return at.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1();
}

QString writeSampleRecording(const QString& recordFolder, const SampleRecording& rec,
                             quint32 seed) {
    const QList<GReading> series = sampleGSeries(rec, seed);
    // value() yields a zero reading when the trigger lies outside the series, where an index would
    // be out of range.
    const GReading atTrigger = series.value(rec.triggerFrame - 1);
    auto scene = std::make_shared<const RoadScene>(
        SceneSettings{rec.sceneVariant, rec.frames, rec.triggerFrame, sceneImpact(rec),
                      recordingSeed(rec, seed, 0x5ce4e)});

    fixtures::RecordingSpec spec;
    spec.frameCount = rec.frames;
    spec.paramIni = fixtures::ParamIni{.triggerFrame = rec.triggerFrame,
                                       .kind = rec.kind,
                                       .g1 = atTrigger.x,
                                       .g2 = atTrigger.y,
                                       .g3 = atTrigger.z};
    // The callback holds the scene through a shared pointer, so copies of it use the same scene.
    spec.pictureOfFrame = [scene](int k) { return scene->frame(k); };
    spec.exifOfFrame = [rec, series](int k) {
        const GReading g = series.value(k - 1);
        fixtures::ExifOptions exif;
        exif.captureTime = captureTimeText(rec, k);
        exif.gReadings = fixtures::gReadingBytes(g.x, g.y, g.z);
        return exif;
    };
    spec.quality = 80;

    const QString first =
        fixtures::writeRecording(QDir(recordFolder).filePath(rec.folderName), spec);
    // The path is passed on only if frame 1 is really there; the empty string is what
    // writeSampleCard counts as a failure.
    return QFileInfo(first).isFile() ? first : QString();
}

QByteArray setupDatBytes(const QDateTime& clock) {
    const QDate d = clock.date();
    const QTime t = clock.time();
    QByteArray bytes(14, '\0');
    bytes[0] = 0x07; // safe driving off, front/back level 8
    bytes[1] = 0x07; // left/right level 8
    bytes[3] = 0x02; // buzzer volume 3
    // The year is stored as its distance from 2000 to fit one byte. The six fields fill bytes 7 to
    // 12, right before the checksum.
    const int fields[] = {d.year() - 2000, d.month(), d.day(), t.hour(), t.minute(), t.second()};
    for (int i = 0; i < 6; ++i)
        bytes[7 + i] = static_cast<char>(fields[i]);
    unsigned sum = 0;
    // The cast keeps bytes above 127 from being added as negative numbers where char is signed.
    // For 2008-05-10 09:00:00 the sum is 7 + 7 + 2 + 8 + 5 + 10 + 9 = 48.
    for (int i = 0; i < 13; ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    bytes[13] = static_cast<char>(sum % 256);
    return bytes;
}

bool writeSampleCard(const QString& dir, quint32 seed, QTextStream* log, int count,
                     bool shortOnly) {
    const QDir root(dir);
    const QString record = root.filePath(QStringLiteral("VX350/record"));
    bool ok = QDir().mkpath(record);
    // A negative count must not reach mid(), which takes a length of -1 as "all the rest".
    const int usual = shortOnly ? 0 : std::max(count, 0);
    QList<SampleRecording> recordings = sampleRecordings().mid(0, usual);
    // A count of 10 gives the six usual recordings and 4 generated ones, a count of 3 just the
    // first three; with shortOnly all 10 are generated. The spacing is 8 hours and 17 seconds.
    recordings += generatedRecordings(std::max(count - (shortOnly ? 0 : UsualRecordingCount), 0),
                                      QDateTime(QDate(2008, 5, 3), QTime(7, 40, 0), Qt::UTC),
                                      28'817, ExtraRecordingFrames);
    for (const SampleRecording& rec : recordings) {
        const QString first = writeSampleRecording(record, rec, seed);
        // The recording is written before ok is looked at, so a failure does not stop the ones
        // that follow.
        ok = ok && !first.isEmpty();
        if (log) {
            const double peak = compositeOf(sampleGSeries(rec, seed).value(rec.triggerFrame - 1));
            *log << rec.folderName << "  " << rec.frames << " frames  "
                 << QString::fromLatin1(rec.kind).leftJustified(6) << "  peak "
                 << QString::number(peak, 'f', 2) << " G" << (first.isEmpty() ? "  FAILED" : "")
                 << Qt::endl;
        }
    }
    // The call stands to the left of && so that it runs even when ok is already false; the two
    // images below do the same.
    ok = writeCardFile(root.filePath(QStringLiteral("VX350/setup/setup.dat")), sampleCardClock()) &&
         ok;
    ok = writeCardFile(root.filePath(QStringLiteral("VX350/Mainprg/MainBoot.bin")),
                       firmwareImageBytes("1.00", seed)) &&
         ok;
    ok = writeCardFile(root.filePath(QStringLiteral("delivered/MainBoot.bin")),
                       firmwareImageBytes("1.05", seed + 1)) &&
         ok;
    return ok;
}

} // namespace movra::samplecard
