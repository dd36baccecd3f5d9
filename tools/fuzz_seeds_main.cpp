// movra-fuzz-seeds DIR: writes the seed inputs of the fuzz targets (fuzz/corpus) from the test
// fixtures: frames, param.ini files, setup.dat files and firmware image headers as the camera
// writes them, and a few that the readers' tests single out. The same bytes on every run.

#include "firmware_image.h"
#include "fuzzed_folder.h"
#include "settings/settings_codec.h"
#include "support/frame_builder.h"
#include "support/recording_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace movra;
using namespace movra::fixtures;

namespace {

// Puts one seed at dir/target/name, so that each fuzz target has a corpus folder of its own. A
// failure is reported here and returned, which leaves the caller free to go on with the other
// seeds.
bool writeSeed(const QString& dir, const QString& target, const QString& name,
               const QByteArray& bytes) {
    const QString path = dir + u'/' + target + u'/' + name;
    if (!writeFile(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray frame(const ExifOptions& options) {
    // The smallest picture keeps the seeds small: the readers look at the EXIF block only.
    return buildFrame(testPicture(8, 8), options, 50);
}

// A recording folder as the camera writes it: frames and param.ini, less the pictures' bulk.
QList<fuzz::FuzzedEntry> recordingEntries(const QByteArray& prefix, int frames, int day) {
    // An empty prefix puts the files at the top of the folder; one that ends in a slash puts them
    // in a subfolder of that name. The result has frames + 1 entries, with param.ini last.
    QList<fuzz::FuzzedEntry> entries;
    for (int k = 1; k <= frames; ++k) {
        ExifOptions options;
        // The readings grow with k: frame 2 carries 0.2, -0.1 and 0.02.
        options.gReadings = gReadingBytes(0.1 * k, -0.05 * k, 0.02);
        // k is used as the seconds as it stands, so frames has to stay below 60 for a valid time.
        // Day 7 and frame 3 give "2008:02:07 07:30:03".
        options.captureTime = QStringLiteral("2008:02:%1 07:30:%2")
                                  .arg(day, 2, 10, QLatin1Char('0'))
                                  .arg(k, 2, 10, QLatin1Char('0'))
                                  .toLatin1();
        entries.append({fuzz::FuzzedEntry::File, prefix + frameName(k).toLatin1(), frame(options)});
    }
    entries.append({fuzz::FuzzedEntry::File, prefix + "param.ini", paramIniBytes(ParamIni{})});
    return entries;
}

bool writeFolderSeeds(const QString& dir) {
    bool ok = true;
    fuzz::FuzzedFolder recording;
    recording.entries = recordingEntries({}, 6, 7);
    ok &= writeSeed(dir, QStringLiteral("fuzz_frame_table"), QStringLiteral("recording.bin"),
                    fuzz::encodeFuzzedFolder(recording));
    // The same folder is extended after its first encoding, so pulled.bin holds all of
    // recording.bin's entries and then a foreign file, a .jpg without any bytes and a pullAt
    // value.
    recording.entries.append({fuzz::FuzzedEntry::File, "Thumbs.db", "x"});
    recording.entries.append({fuzz::FuzzedEntry::File, "djpeg004.jpg", {}});
    recording.pullAt = 9;
    ok &= writeSeed(dir, QStringLiteral("fuzz_frame_table"), QStringLiteral("pulled.bin"),
                    fuzz::encodeFuzzedFolder(recording));

    // A card with two recordings in subfolders, an empty folder and a loose file. The day passed
    // for each recording matches the date in its prefix, 7 for 20080207.
    fuzz::FuzzedFolder card;
    card.entries =
        recordingEntries("20080207_073025/", 2, 7) + recordingEntries("20080208_081500/", 2, 8);
    card.entries.append({fuzz::FuzzedEntry::Folder, "empty", {}});
    card.entries.append({fuzz::FuzzedEntry::File, "stray.txt", "not a recording"});
    ok &= writeSeed(dir, QStringLiteral("fuzz_folder_scan"), QStringLiteral("card.bin"),
                    fuzz::encodeFuzzedFolder(card));
    // Here the frames lie directly in the scanned folder, without a recording subfolder around
    // them.
    fuzz::FuzzedFolder single;
    single.entries = recordingEntries({}, 3, 9);
    ok &= writeSeed(dir, QStringLiteral("fuzz_folder_scan"), QStringLiteral("one_recording.bin"),
                    fuzz::encodeFuzzedFolder(single));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The first argument is the program's own name, so two entries mean exactly one DIR.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: movra-fuzz-seeds DIR\n");
        return 2;
    }
    const QString& dir = args[1];
    // The &= operator does not short-circuit: each seed is still attempted after an earlier one
    // has failed, and a single failure is enough to make the exit code 1.
    bool ok = true;

    const QString frames = QStringLiteral("fuzz_frame_metadata");
    ok &= writeSeed(dir, frames, QStringLiteral("camera.jpg"), frame({}));
    ExifOptions negative;
    negative.gReadings = gReadingBytes(-0.3, 0.4, 0);
    negative.marker = {0, 0, 1};
    ok &= writeSeed(dir, frames, QStringLiteral("negative_marker.jpg"), frame(negative));
    ExifOptions padded;
    padded.paddingBeforeDirectory = 300;
    ok &= writeSeed(dir, frames, QStringLiteral("padded.jpg"), frame(padded));
    ExifOptions decoy;
    decoy.decoyWord = 0x9003;
    decoy.decoyFollowers = {2, 5, 0, 0};
    ok &= writeSeed(dir, frames, QStringLiteral("decoy.jpg"), frame(decoy));

    ParamIni crOnly;
    crOnly.lineEnd = "\r";
    crOnly.kind = "switch";
    crOnly.triggerFrame = 85;
    crOnly.g1 = -0.3;
    crOnly.g2 = 0.4;
    crOnly.g3 = 2.25;
    // Both targets take param.ini text, so each gets the same two files in its own folder.
    for (const QString& target :
         {QStringLiteral("fuzz_trigger_params"), QStringLiteral("fuzz_recording_peak")}) {
        ok &= writeSeed(dir, target, QStringLiteral("camera.ini"), paramIniBytes(ParamIni{}));
        ok &= writeSeed(dir, target, QStringLiteral("cr_switch.ini"), paramIniBytes(crOnly));
    }

    const QString settings = QStringLiteral("fuzz_settings");
    const DeviceSettings device{12, 3, 5, true};
    // A leap day two seconds before midnight: the date is valid only because 2008 is a leap year.
    const ClockTime clock{QDate(2008, 2, 29), QTime(23, 59, 58)};
    // Without a clock, in contrast to clock.dat below. Should encodeSettings give no value, an
    // empty byte array is written in its place.
    ok &= writeSeed(dir, settings, QStringLiteral("defaults.dat"),
                    encodeSettings(DeviceSettings{}, std::nullopt).value_or(QByteArray()));
    ok &= writeSeed(dir, settings, QStringLiteral("clock.dat"),
                    encodeSettings(device, clock).value_or(QByteArray()));

    const QString firmware = QStringLiteral("fuzz_firmware_version");
    // Twelve filler bytes instead of the default 24576 make an image of 32 bytes: 8 of name, 8
    // zeros, 4 of version and the filler.
    ok &= writeSeed(dir, firmware, QStringLiteral("v105.bin"),
                    samplecard::firmwareImageBytes("1.05", samplecard::DefaultSeed, 12));
    ok &= writeSeed(dir, firmware, QStringLiteral("v110.bin"),
                    samplecard::firmwareImageBytes("1.10", samplecard::DeliveredImageSeed, 12));
    ok &= writeFolderSeeds(dir);
    return ok ? 0 : 1;
}
