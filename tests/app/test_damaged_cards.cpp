// Damaged cards: the viewer reads whatever a card holds, shows what it can, stays responsive and
// never writes anything.

#include "card/firmware.h"
#include "recording/frame_info.h"
#include "recording/frame_reader.h"
#include "recording/param_ini.h"
#include "rendering/picture_decoder.h"
#include "settings/settings_file.h"
#include "support/failing_file_system.h"
#include "support/screenshots.h"
#include "support/started_viewer.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QRandomGenerator>
#include <QTest>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Every entry under root with what it is: a link's target, a file's size and digest, a folder.
// Links are not followed, so a loop of links is listed once.
QMap<QString, QByteArray> snapshotOf(const QString& root) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray what;
        if (info.isSymLink()) {
            what = "link " + QFile::encodeName(info.symLinkTarget());
        } else if (info.isDir()) {
            what = "folder";
        } else {
            QFile file(path);
            QCryptographicHash hash(QCryptographicHash::Sha1);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(&file);
            what = QByteArray::number(info.size()) + ' ' + hash.result().toHex();
        }
        entries.insert(path.mid(root.size()), what);
    }
    return entries;
}

RecordingSpec smallRecording(int frames) {
    RecordingSpec spec;
    spec.frameCount = frames;
    spec.pictureOfFrame = [](int) { return testPicture(32, 24, qRgb(90, 120, 150)); };
    spec.paramIni = ParamIni{2, "shock", 0.8, 0.1, 0.0, "\r\n"};
    return spec;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    return writeFile(path, bytes);
}

QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

struct DamagedCard {
    const char* name;
    std::function<void(const QString& desktop)> write;
};

// Beside one good recording, each card holds one kind of damage.
QList<DamagedCard> damagedCards() {
    return {
        {"frames that are not JPEG",
         [](const QString& desktop) {
             const QString folder = desktop + u"/20080101_000000/"_s;
             for (int k = 1; k <= 10; ++k)
                 writeBytes(folder + frameName(k), "this is not a picture at all");
             writeBytes(folder + u"param.ini"_s, paramIniBytes(ParamIni{}));
         }},
        {"param.ini of 10 MB without line ends",
         [](const QString& desktop) {
             RecordingSpec spec = smallRecording(8);
             spec.rawParamIni = QByteArray(10 * 1024 * 1024, 'A');
             writeRecording(desktop + u"/20080102_000000"_s, spec);
         }},
        {"param.ini of binary garbage",
         [](const QString& desktop) {
             RecordingSpec spec = smallRecording(8);
             spec.rawParamIni = randomBytes(4096, 7);
             writeRecording(desktop + u"/20080103_000000"_s, spec);
         }},
        {"a recording of 5000 files",
         [](const QString& desktop) {
             writeRecording(desktop + u"/20080104_000000"_s, smallRecording(5000));
         }},
        {"2000 sub-folders",
         [](const QString& desktop) {
             QDir dir(desktop);
             for (int i = 0; i < 2000; ++i)
                 dir.mkdir(u"empty%1"_s.arg(i, 4, 10, QLatin1Char('0')));
         }},
        {"names with spaces, quotes, non-ASCII and invalid UTF-8",
         [](const QString& desktop) {
             writeRecording(desktop + u"/2008 01 05 \"quoted\" 'too'"_s, smallRecording(6));
             writeRecording(desktop + u"/録画_２００８"_s, smallRecording(6));
             const QByteArray invalid = QFile::encodeName(desktop) + "/bad\xff\xfe\x80name";
             ::mkdir(invalid.constData(), 0755);
             const QByteArray frame = buildFrame(testPicture(32, 24, qRgb(1, 2, 3)));
             const QByteArray framePath = invalid + "/djpeg001.jpg";
             if (FILE* f = std::fopen(framePath.constData(), "wb")) {
                 std::fwrite(frame.constData(), 1, static_cast<size_t>(frame.size()), f);
                 std::fclose(f);
             }
         }},
        {"a loop of symbolic links",
         [](const QString& desktop) {
             const QByteArray root = QFile::encodeName(desktop);
             QVERIFY(::symlink(".", (root + "/loop").constData()) == 0);
             QVERIFY(::symlink((root + "/b").constData(), (root + "/a").constData()) == 0);
             QVERIFY(::symlink((root + "/a").constData(), (root + "/b").constData()) == 0);
         }},
    };
}

} // namespace

class TestDamagedCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A frame cut anywhere in its first 600 bytes (the EXIF block and the picture's header):
    // every reader comes back, and none says more than the bytes hold.
    void framesCutAtEveryLength() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"20080207_073025/"_s);
        ExifOptions options;
        options.gReadings = gReadingBytes(1.5, 0.1, 0.0);
        options.captureTime = QByteArray("2008:02:07 07:30:25");
        const QByteArray whole = buildFrame(testPicture(64, 48, qRgb(10, 20, 30)), options);
        QVERIFY(whole.size() > 600);
        QVERIFY(writeFile(folder + u"param.ini"_s, paramIniBytes(ParamIni{})));
        const PictureDecoder decoder;
        for (qsizetype length = 0; length <= 600; ++length) {
            const QString path = folder + frameName(1);
            QVERIFY(writeFile(path, whole.left(length)));
            FrameInfo info;
            RecordingParams params;
            readCaptureTime(path, info, movra::fakes::FreshReads());
            const bool cameraFrame = readFrameInfo(path, info, params, movra::fakes::FreshReads());
            hasCameraMarker(movra::fakes::machineFiles(), path);
            QVERIFY(decoder.decodeFile(movra::fakes::machineFiles(), path).isNull());
            // Readings sit far into the block: a frame cut before them reads none.
            if (length < 40)
                QVERIFY2(!cameraFrame, qPrintable(u"cut at %1"_s.arg(length)));
        }
    }

    // The viewer starts on a desktop with the good recording and one kind of damage, lists the
    // good one, opens and plays everything it lists, and writes nothing.
    void damagedCardsAreShownAndLeftAsTheyWere() {
        for (const DamagedCard& card : damagedCards()) {
            QMap<QString, QByteArray> before;
            QString desktopPath;
            StartedViewer s({u"20080207_073025"_s}, 12, [&](const QString& desktop) {
                card.write(desktop);
                desktopPath = desktop;
                before = snapshotOf(desktop);
            });
            const QString what = QString::fromLatin1(card.name);
            QVERIFY2(s.browserList()->count() >= 1, qPrintable(what));
            bool goodListed = false;
            for (int row = 0; row < s.browserList()->count(); ++row)
                goodListed |= s.browserList()->item(row)->text() == u"20080207_073025"_s;
            QVERIFY2(goodListed, qPrintable(what));
            QVERIFY2(s.fakes.messages.shown.isEmpty(), qPrintable(what));

            s.viewer.handOver().openAllRecordings();
            s.playUntil([] { return false; }, 30);
            QCOMPARE(snapshotOf(desktopPath), before);
            // Qt cannot name a folder whose name is not UTF-8, so it cannot remove it either.
            std::error_code ignored;
            std::filesystem::remove_all(QFile::encodeName(desktopPath).toStdString(), ignored);
        }
    }

    // A card copy that macOS and Windows were shown: .DS_Store, ._* and desktop.ini files in
    // every recording and beside them. Every recording is listed, opens and plays.
    void cardCopyWithFilesOfOtherSystems() {
        const QStringList names{u"20080207_073025"_s, u"20080208_101500"_s, u"20080209_181512"_s};
        StartedViewer s(names, 12, [&names](const QString& desktop) {
            for (const QString& name : names)
                addFilesOfOtherSystems(desktop + u'/' + name);
            addFilesOfOtherSystems(desktop);
        });
        QStringList listed;
        for (int row = 0; row < s.browserList()->count(); ++row)
            listed << s.browserList()->item(row)->text();
        QCOMPARE(listed, names);
        QVERIFY(s.fakes.messages.shown.isEmpty());
        QTest::qWait(20);
        QVERIFY(saveShot(s.browser.grab(), u"card-copy-with-files-of-other-systems.png"_s));

        s.viewer.handOver().openAllRecordings();
        QCOMPARE(s.viewer.state().loaded.frameCount, 12);
        QVERIFY(s.viewer.state().player.currentFramePath.endsWith(u"/djpeg001.jpg"_s));
    }

    // setup.dat of any size is read without a fault and left as it was.
    void settingsFilesOfOddSizes_data() {
        QTest::addColumn<int>("size");
        for (const int size : {0, 13, 15, 1000000})
            QTest::addRow("%d bytes", size) << size;
    }
    void settingsFilesOfOddSizes() {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"setup.dat"_s);
        const QByteArray bytes = randomBytes(size, static_cast<quint32>(size));
        QVERIFY(writeFile(path, bytes));
        const SettingsHead head = readSettingsHead(movra::fakes::machineFiles(), path);
        QCOMPARE(head.error, FileError::None);
        QCOMPARE(head.bytes, bytes.left(14));
        QCOMPARE(readFile(path), bytes);
    }

    // A firmware image of any size gives a version or "0.00", reading only its header.
    void firmwareImagesOfOddSizes_data() {
        QTest::addColumn<qsizetype>("size");
        for (const qsizetype size :
             {qsizetype{0}, qsizetype{7}, qsizetype{19}, qsizetype{64} << 20})
            QTest::addRow("%lld bytes", static_cast<long long>(size)) << size;
    }
    void firmwareImagesOfOddSizes() {
        QFETCH(qsizetype, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"MainBoot.bin"_s);
        QByteArray bytes = QByteArray("DriveRec").leftJustified(16, '\0') + "1.05";
        bytes = size <= bytes.size() ? bytes.left(size) : bytes.leftJustified(size, '\x5a');
        QVERIFY(writeFile(path, bytes));
        const QString version = firmwareVersion(movra::fakes::machineFiles(), path);
        QCOMPARE(version, size >= 20 ? u"1.05"_s : u"0.00"_s);
        QCOMPARE(QFileInfo(path).size(), size);
    }
};

QTEST_MAIN(TestDamagedCards)
#include "test_damaged_cards.moc"
