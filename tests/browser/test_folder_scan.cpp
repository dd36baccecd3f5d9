#include "browser/browser.h"
#include "browser/thumbnail_list.h"
#include "state/viewer_state.h"
#include "support/fake_browser_view.h"
#include "support/fake_platform.h"
#include "support/pixels.h"
#include "support/recording_builder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The browser's scan over fakes: a recorded window, scripted message boxes, one temporary
// folder for the test's recordings.
struct ScanHarness {
    FakePlatform fakes;
    ViewerState state;
    FakeBrowserView view;
    Browser browser{state, fakes.platform(), view};
    QTemporaryDir dir;

    QString path(const QString& relative) const { return dir.filePath(relative); }
    void click(const QString& relative) {
        view.folder = path(relative);
        browser.scanFolder();
    }
    QStringList messageTitles() const {
        QStringList titles;
        for (const MessageBoxSpec& box : fakes.messages.shown)
            titles.append(box.title);
        return titles;
    }
    // The first frames of the first count entries relative to the temporary folder; "" for an
    // entry without a frame and past the end.
    QStringList framePaths(qsizetype count) const {
        QStringList paths;
        const QString root = dir.path() + u'/';
        for (qsizetype i = 0; i < count; ++i)
            paths.append(state.recordings.value(i).firstFramePath.remove(root));
        return paths;
    }
};

QByteArray captureTimeOf(int n) {
    return QStringLiteral("2008:02:%1 07:30:25").arg(n, 2, 10, QLatin1Char('0')).toLatin1();
}

// One frame is all the scan looks at; the rest of a recording only costs time here.
RecordingSpec smallRecording(double peak = 1.25, const QByteArray& kind = "shock", int day = 7) {
    RecordingSpec spec;
    spec.frameCount = 1;
    spec.paramIni = ParamIni{115, kind, peak, 0.0, 0.0, "\r\n"};
    spec.exifOfFrame = [day](int) {
        ExifOptions options;
        options.captureTime = captureTimeOf(day);
        return options;
    };
    return spec;
}

QByteArray cameraFrame(int day = 7) {
    ExifOptions options;
    options.captureTime = captureTimeOf(day);
    return buildFrame(testPicture(), options);
}

// Puts a large application segment between the EXIF block and the picture, so that the JPEG
// header lies far beyond the first bytes that the frame readers look at.
QByteArray withLargeSegmentFirst(const QByteArray& frame) {
    const int app1Length = (static_cast<uchar>(frame[4]) << 8) | static_cast<uchar>(frame[5]);
    const qsizetype at = 4 + app1Length;
    const int payload = 20000;
    QByteArray segment("\xff\xe2", 2);
    segment.append(static_cast<char>(((payload + 2) >> 8) & 0xff));
    segment.append(static_cast<char>((payload + 2) & 0xff));
    segment.append(QByteArray(payload, 'x'));
    return frame.left(at) + segment + frame.mid(at);
}

enum class SubFolder {
    Usable,
    Empty,
    ParamIniFirst,
    ThumbsDbOnly,
    ImgName,
    UpperCaseName,
    Undecodable,
    Oversized,
    LargeHeader,
    NotCameraFrame,
    NoParamIni,
    ShortParamIni,
};

void writeSubfolder(const QString& folder, SubFolder kind) {
    QDir().mkpath(folder);
    const QString frame = folder + u"/djpeg001.jpg"_s;
    const QString ini = folder + u"/param.ini"_s;
    const QByteArray iniBytes = paramIniBytes(ParamIni{115, "shock", 1.25, 0.0, 0.0, "\r\n"});
    switch (kind) {
    case SubFolder::Usable:
        writeRecording(folder, smallRecording(1.25, "shock", 7));
        break;
    case SubFolder::Empty:
        break;
    case SubFolder::ParamIniFirst:
        // A camera frame that lists after param.ini.
        writeFile(folder + u"/video001.jpg"_s, cameraFrame());
        writeFile(ini, iniBytes);
        break;
    case SubFolder::ThumbsDbOnly:
        writeFile(folder + u"/Thumbs.db"_s, QByteArray(64, '\x01'));
        break;
    case SubFolder::ImgName:
        writeFile(folder + u"/img0001.jpg"_s, cameraFrame());
        writeFile(ini, iniBytes);
        break;
    case SubFolder::UpperCaseName:
        writeFile(folder + u"/DJPEG0001.JPG"_s, cameraFrame());
        writeFile(ini, iniBytes);
        break;
    case SubFolder::Undecodable:
        // The EXIF block of the camera, then bytes that are no picture.
        writeFile(frame, buildFrameFromJpeg(QByteArray(600, '\x5a'), ExifOptions{}));
        writeFile(ini, iniBytes);
        break;
    case SubFolder::Oversized:
        // A header that claims a picture far beyond any camera frame.
        writeFile(frame, withClaimedSize(cameraFrame(), 60000, 60000));
        writeFile(ini, iniBytes);
        break;
    case SubFolder::LargeHeader:
        writeFile(frame, withLargeSegmentFirst(cameraFrame()));
        writeFile(ini, iniBytes);
        break;
    case SubFolder::NotCameraFrame: {
        ExifOptions options;
        options.marker = {1, 0, 0};
        writeFile(frame, buildFrame(testPicture(), options));
        writeFile(ini, iniBytes);
        break;
    }
    case SubFolder::NoParamIni:
        writeFile(frame, cameraFrame());
        break;
    case SubFolder::ShortParamIni:
        // Readable far enough for the frame check, not for the peak.
        writeFile(frame, cameraFrame());
        writeFile(ini, "[param]\r\ntrigger=djpeg115.jpg\r\nevent=shock\r\n");
        break;
    }
}

qsizetype nonEmpty(const Recordings& recordings) {
    return std::count_if(recordings.cbegin(), recordings.cend(), hasFirstFrame);
}

QList<double> peaksOf(const Recordings& recordings) {
    QList<double> peaks;
    for (const Recording& recording : recordings)
        peaks.append(recording.peakG);
    return peaks;
}

void writeRecordings(const QString& folder, int count) {
    for (int i = 0; i < count; ++i)
        writeRecording(folder + QStringLiteral("/rec%1").arg(i, 3, 10, QLatin1Char('0')),
                       smallRecording());
}

// What a recording's own param.ini and first frame say, by its folder's name.
struct Figures {
    double peak = 0;
    QString kind;
    QString date;
};

QString folderNameOf(const QString& framePath) {
    return framePath.section(u'/', -2, -2);
}

// Every entry with a frame path carries its own recording's peak, kind and date.
void checkEntriesBelongTogether(const Recordings& list, const QHash<QString, Figures>& byFolder) {
    for (const Recording& recording : list) {
        if (!hasFirstFrame(recording))
            continue;
        const QString folder = folderNameOf(recording.firstFramePath);
        QVERIFY2(byFolder.contains(folder), qPrintable(folder));
        const Figures& expected = byFolder[folder];
        QCOMPARE(recording.peakG, expected.peak);
        QCOMPARE(kindText(recording.triggerKind), expected.kind);
        QCOMPARE(recording.captureDate, expected.date);
    }
}

// Row k shows entry k: the hand-over opens entry k for row k.
void checkRowsShowTheirEntries(const QList<ThumbnailRow>& rows, const Recordings& list) {
    for (qsizetype k = 0; k < rows.size(); ++k) {
        QCOMPARE(rows[k].tableIndex, int(k));
        QCOMPARE(rows[k].text, folderNameOf(list[k].firstFramePath));
    }
}

enum class HiddenCase { OnlyHiddenSubfolders, HiddenRecordingBesideOthers, HiddenBesideOwnFrames };

} // namespace

Q_DECLARE_METATYPE(HiddenCase)

class TestFolderScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One sub-folder of each kind, followed by a usable one ("b") that shows where the next
    // entry lands.
    void subfolderKinds_data() {
        QTest::addColumn<SubFolder>("kind");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<double>("peakOfA");
        QTest::addColumn<QString>("kindOfA");
        const QString a = u"card/a/djpeg001.jpg"_s;
        const QString b = u"card/b/djpeg001.jpg"_s;
        const QString shock = ShockKindText;
        QTest::newRow("usable") << SubFolder::Usable << QStringList{a, b} << 1.25 << shock;
        QTest::newRow("empty sub-folder")
            << SubFolder::Empty << QStringList{u""_s, b} << 0.0 << QString();
        QTest::newRow("param.ini first")
            << SubFolder::ParamIniFirst << QStringList{u""_s, b} << 0.0 << QString();
        QTest::newRow("Thumbs.db only")
            << SubFolder::ThumbsDbOnly << QStringList{u""_s, b} << 0.0 << QString();
        QTest::newRow("img0001.jpg")
            << SubFolder::ImgName << QStringList{b} << 0.5 << SwitchKindText;
        QTest::newRow("DJPEG0001.JPG")
            << SubFolder::UpperCaseName << QStringList{u"card/a/DJPEG0001.JPG"_s, b} << 1.25
            << shock;
        QTest::newRow("undecodable first frame")
            << SubFolder::Undecodable << QStringList{b} << 0.5 << SwitchKindText;
        QTest::newRow("first frame claims 60000 x 60000")
            << SubFolder::Oversized << QStringList{b} << 0.5 << SwitchKindText;
        QTest::newRow("picture header far in")
            << SubFolder::LargeHeader << QStringList{a, b} << 1.25 << shock;
        QTest::newRow("marker bytes set")
            << SubFolder::NotCameraFrame << QStringList{u""_s, b} << 0.0 << QString();
        // Listed, its peak and kind unknown: only the frame the camera wrote is asked for.
        QTest::newRow("no param.ini")
            << SubFolder::NoParamIni << QStringList{a, b} << 0.0 << QString();
        QTest::newRow("param.ini without peak")
            << SubFolder::ShortParamIni << QStringList{a, b} << 0.0 << QString();
    }
    void subfolderKinds() {
        QFETCH(SubFolder, kind);
        QFETCH(QStringList, paths);
        QFETCH(double, peakOfA);
        QFETCH(QString, kindOfA);
        ScanHarness h;
        writeSubfolder(h.path(u"card/a"_s), kind);
        writeRecording(h.path(u"card/b"_s), smallRecording(0.5, "switch", 9));

        h.browser.buildRecordingList(h.path(u"card/"_s));

        const Recordings& list = h.state.recordings;
        QCOMPARE(list.size(), paths.size());
        QCOMPARE(h.framePaths(list.size()), paths);
        QCOMPARE(list[0].peakG, peakOfA);
        QCOMPARE(kindText(list[0].triggerKind), kindOfA);
        QCOMPARE(list[0].settingsMissing, kind == SubFolder::NoParamIni);
        QVERIFY(!list[paths.size() - 1].settingsMissing);
        const qsizetype last = paths.size() - 1;
        QCOMPARE(list[last].peakG, 0.5);
        QCOMPARE(list[last].triggerKind, TriggerKind::Switch);
        QCOMPARE(list[last].captureDate, QString::fromLatin1(captureTimeOf(9)));
        QCOMPARE(h.state.player.currentFramePath, h.path(paths[0].isEmpty() ? paths[1] : paths[0]));
        // The readers' shared trigger kind is left empty for whoever reads next.
        QCOMPARE(h.state.params.triggerKindText, std::optional<QString>(QString()));
        QVERIFY(h.fakes.messages.shown.isEmpty());
    }

    void folderOfRecordings() {
        ScanHarness h;
        writeRecording(h.path(u"card/a"_s), smallRecording(0.7, "shock", 3));
        writeRecording(h.path(u"card/b"_s), smallRecording(2.0, "switch", 4));
        writeRecording(h.path(u"card/c"_s), smallRecording(1.5, "shock", 5));
        QDir().mkpath(h.path(u"card/d"_s));
        h.state.sortOrder = SortOrder::PeakGDescending;
        // The progress fills with the desktop's highlight colour, as the platform reports it.
        h.fakes.theme.highlight = QColor(0xc8, 0x1e, 0x78);
        int pendingDuringScan = 0;
        h.fakes.events.onProcessPending = [&] {
            if (h.view.calls.size() == 2) // after disableBrowsing and setFolderListPath
                ++pendingDuringScan;
        };

        h.click(u"card"_s);

        const Recordings& list = h.state.recordings;
        QCOMPARE(h.state.lastScannedPath, h.path(u"card/"_s));
        QCOMPARE(h.view.folderListPaths, QList<QString>{h.path(u"card/"_s)});
        QCOMPARE(h.framePaths(4), (QStringList{u"card/b/djpeg001.jpg"_s, u"card/c/djpeg001.jpg"_s,
                                               u"card/a/djpeg001.jpg"_s, u""_s}));
        QCOMPARE(peaksOf(list).mid(0, 3), (QList<double>{2.0, 1.5, 0.7}));
        QCOMPARE(list[0].captureDate, QString::fromLatin1(captureTimeOf(4)));
        // The saved copy is taken after the sort.
        QCOMPARE(h.state.scannedRecordings, list);
        QCOMPARE(h.state.player.currentFramePath, h.path(u"card/a/djpeg001.jpg"_s));
        QCOMPARE(h.view.rows.size(), 3);
        QCOMPARE(h.view.calls,
                 (QStringList{u"disableBrowsing"_s, u"setFolderListPath"_s, u"disableBrowsing"_s,
                              u"windowsOff"_s, u"windowsOn"_s, u"showThumbnails"_s,
                              u"enableBrowsing"_s, u"enableBrowsing"_s}));
        QCOMPARE(pendingDuringScan, 4);
        QCOMPARE(h.fakes.pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));
        QVERIFY(hasColour(h.view.progress.image(), h.fakes.theme.highlight.rgb()));
        QVERIFY(h.view.progressClears >= 1);
        QVERIFY(h.fakes.messages.shown.isEmpty());
    }

    void lastScannedFolderIsNotScannedAgain() {
        ScanHarness h;
        writeRecordings(h.path(u"card"_s), 2);
        h.click(u"card"_s);
        writeRecording(h.path(u"card/rec999"_s), smallRecording());
        h.view.calls.clear();
        h.fakes.pointer.calls.clear();

        h.click(u"card"_s);

        QCOMPARE(nonEmpty(h.state.recordings), 2);
        QVERIFY(h.view.calls.isEmpty());
        // The busy pointer still comes back on the early way out.
        QCOMPARE(h.fakes.pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));
    }

    // Setting the folder list's path announces the change, which clears lastScannedPath: the scan
    // must have recorded the path before, so that the clearing wins.
    void folderListChangeAllowsTheNextScan() {
        ScanHarness h;
        writeRecordings(h.path(u"card"_s), 2);
        h.view.onFolderListPathSet = [&](const QString&) { h.state.lastScannedPath.clear(); };
        h.click(u"card"_s);
        QCOMPARE(h.state.lastScannedPath, QString());
        writeRecording(h.path(u"card/rec999"_s), smallRecording());
        h.click(u"card"_s);
        QCOMPARE(nonEmpty(h.state.recordings), 3);
    }

    // Every sub-folder of a large folder gets its entry; the playlist handed to the player is not
    // touched by any scan of a readable folder.
    void largeFolderAfterSmallOne() {
        ScanHarness h;
        for (int i = 0; i < 120; ++i)
            QDir().mkpath(h.path(QStringLiteral("big/f%1").arg(i, 3, 10, QLatin1Char('0'))));
        writeRecording(h.path(u"big/f119"_s), smallRecording());
        writeRecordings(h.path(u"small"_s), 10);
        const Recordings handedOver{recordingOfFirstFrame(u"/handed/to/the/player.jpg"_s)};
        h.state.playlist = handedOver;

        h.click(u"big"_s);
        const Recordings& list = h.state.recordings;
        QCOMPARE(list.size(), 120);
        QCOMPARE(nonEmpty(list), 1);
        QCOMPARE(list[0].firstFramePath, h.path(u"big/f119/djpeg001.jpg"_s));
        QCOMPARE(h.state.playlist, handedOver);

        h.click(u"small"_s);
        QCOMPARE(list.size(), 10);
        QCOMPARE(nonEmpty(list), 10);
        QCOMPARE(h.state.playlist, handedOver);
    }

    // Every recording can be shown (in pages): however many a folder holds, no box says
    // otherwise, and page 1 shows the first 50.
    void manyRecordingsNeedNoWarning_data() {
        QTest::addColumn<int>("recordings");
        QTest::newRow("50") << 50;
        QTest::newRow("51") << 51;
        QTest::newRow("300") << 300;
    }
    void manyRecordingsNeedNoWarning() {
        QFETCH(int, recordings);
        ScanHarness h;
        writeRecordings(h.path(u"card"_s), recordings);
        h.click(u"card"_s);

        QVERIFY(h.fakes.messages.shown.isEmpty());
        QCOMPARE(nonEmpty(h.state.recordings), recordings);
        QCOMPARE(h.view.rows.size(), 50);
        QCOMPARE(h.view.page.listed, recordings);
    }

    // A first frame without a capture time leaves its recording undated: the date the readers
    // carry over from the recording before is not its own.
    void aRecordingWithoutCaptureTimeIsUndated() {
        ScanHarness h;
        writeRecording(h.path(u"card/a"_s), smallRecording(1.0, "shock", 3));
        RecordingSpec undated = smallRecording(2.0, "switch", 4);
        undated.exifOfFrame = [](int) {
            ExifOptions options;
            options.captureTime.reset();
            return options;
        };
        writeRecording(h.path(u"card/b"_s), undated);
        writeRecording(h.path(u"card/c"_s), smallRecording(1.5, "shock", 5));
        h.click(u"card"_s);

        const Recordings& list = h.state.recordings;
        QCOMPARE(list[0].captureDate, QString::fromLatin1(captureTimeOf(3)));
        QCOMPARE(list[1].captureDate, QString());
        QCOMPARE(list[2].captureDate, QString::fromLatin1(captureTimeOf(5)));
        // The filter's date range does not take it for a day it has not.
        h.browser.setFilter({QDate(2008, 2, 3), QDate(2008, 2, 3), {}, {}});
        QCOMPARE(listedIndexes(h.state), QList<qsizetype>{0});
    }

    // An ordinary folder shows nothing: turning the page or filtering there brings back none of
    // the recordings of the folder before it, nor does opening; a sort still shows them again.
    void anOrdinaryFolderHoldsNothingToPageOrFilter() {
        ScanHarness h;
        writeRecordings(h.path(u"card"_s), 60);
        QVERIFY(writeFile(h.path(u"plain/notes.txt"_s), "not a recording"));
        h.click(u"card"_s);
        h.browser.showPage(2);
        QCOMPARE(h.view.rows.size(), 10);
        h.click(u"plain"_s);
        QVERIFY(h.view.rows.isEmpty());
        QCOMPARE(h.view.page, ListPage{});

        h.browser.showPage(2);
        h.browser.setFilter({{}, {}, TriggerKind::Shock, {}});
        h.browser.setFilter({});
        QVERIFY(h.view.rows.isEmpty());
        QVERIFY(listedIndexes(h.state).isEmpty());
        QVERIFY(shownPageIndexes(h.state).isEmpty());
        QCOMPARE(h.view.page, ListPage{});
        QVERIFY(h.view.timelineRecordings.isEmpty());

        h.browser.sortRecordings(SortOrder::NameAscending);
        QCOMPARE(h.view.rows.size(), 50);
    }

    // The card search lists its folder as it is: every recording is kept, however many.
    void listingKeepsEveryRecording() {
        ScanHarness h;
        writeRecordings(h.path(u"card"_s), 57);
        h.browser.buildRecordingList(h.path(u"card/"_s));
        const Recordings& list = h.state.recordings;
        QCOMPARE(list.size(), 57);
        QCOMPARE(nonEmpty(list), 57);
        QCOMPARE(list[56].captureDate, QString::fromLatin1(captureTimeOf(7)));
    }

    void folderWithoutSubfolders_data() {
        QTest::addColumn<int>("frames");
        QTest::addColumn<double>("peak");
        QTest::addColumn<bool>("cameraFirst");
        QTest::addColumn<bool>("listed");
        // Every folder also holds param.ini.
        QTest::newRow("59 files") << 58 << 1.25 << true << false;
        QTest::newRow("60 files, peak 0") << 59 << 0.0 << true << false;
        QTest::newRow("60 files, peak 1.25") << 59 << 1.25 << true << true;
        QTest::newRow("60 files, first file not a camera frame") << 59 << 1.25 << false << false;
    }
    void folderWithoutSubfolders() {
        QFETCH(int, frames);
        QFETCH(double, peak);
        QFETCH(bool, cameraFirst);
        QFETCH(bool, listed);
        ScanHarness h;
        RecordingSpec spec = smallRecording(peak, "switch", 8);
        spec.frameCount = frames;
        if (!cameraFirst) {
            spec.exifOfFrame = [](int k) {
                ExifOptions options;
                if (k == 1)
                    options.gReadings.reset();
                return options;
            };
        }
        writeRecording(h.path(u"single"_s), spec);
        // An earlier scan left saved paths and a current frame behind.
        writeRecordings(h.path(u"earlier"_s), 2);
        h.click(u"earlier"_s);
        const Recordings saved = h.state.scannedRecordings;
        h.view.calls.clear();

        h.click(u"single"_s);

        const Recordings& list = h.state.recordings;
        QVERIFY(h.fakes.messages.shown.isEmpty());
        QVERIFY(!h.view.folderListPaths.contains(h.path(u"single/"_s)));
        if (listed) {
            QCOMPARE(h.framePaths(2), (QStringList{u"single/djpeg001.jpg"_s, u""_s}));
            QCOMPARE(list[0].peakG, 1.25);
            QCOMPARE(list[0].triggerKind, TriggerKind::Switch);
            QVERIFY(h.view.calls.contains(u"showThumbnails"_s));
            // The saved copy is that of the earlier scan; nothing of the earlier recordings
            // stays beside this one (its own capture date is not read).
            QCOMPARE(h.state.scannedRecordings, saved);
            QCOMPARE(list[0].captureDate, QString());
            QCOMPARE(list.size(), 1);
        } else {
            QVERIFY(h.view.calls.contains(u"clearRows"_s));
            QCOMPARE(h.state.player.currentFramePath, QString());
            if (frames < 59) // an ordinary folder keeps the copy of the saved recordings
                QCOMPARE(list, saved);
            else
                QVERIFY(!hasAnyFirstFrame(list));
        }
        QCOMPARE(h.view.calls.last(), u"enableBrowsing"_s);
    }

    // An ordinary folder keeps the recordings of the folder scanned before it, and a sort or a
    // rebuild then shows them again: each must still come with its own peak, kind and date.
    void anOrdinaryFolderKeepsTheTablesTogether_data() {
        QTest::addColumn<SortOrder>("order");
        for (int order = sortOrderNumber(FirstSortOrder); order <= sortOrderNumber(LastSortOrder);
             ++order)
            QTest::newRow(qPrintable(QStringLiteral("order %1").arg(order)))
                << static_cast<SortOrder>(order);
    }
    void anOrdinaryFolderKeepsTheTablesTogether() {
        QFETCH(SortOrder, order);
        ScanHarness h;
        const QString shock = ShockKindText;
        const QHash<QString, Figures> byFolder{
            {u"a"_s, {0.7, shock, QString::fromLatin1(captureTimeOf(3))}},
            {u"c"_s, {2.0, SwitchKindText, QString::fromLatin1(captureTimeOf(4))}},
            {u"d"_s, {1.5, shock, QString::fromLatin1(captureTimeOf(5))}}};
        writeRecording(h.path(u"card/a"_s), smallRecording(0.7, "shock", 3));
        QDir().mkpath(h.path(u"card/b"_s)); // an empty entry between the recordings
        writeRecording(h.path(u"card/c"_s), smallRecording(2.0, "switch", 4));
        writeRecording(h.path(u"card/d"_s), smallRecording(1.5, "shock", 5));
        QVERIFY(writeFile(h.path(u"plain/notes.txt"_s), "not a recording"));
        h.state.sortOrder = SortOrder::PeakGDescending; // not the order of the folders
        h.click(u"card"_s);
        h.click(u"plain"_s);
        QVERIFY(h.view.rows.isEmpty());

        const Recordings& list = h.state.recordings;
        h.browser.sortRecordings(order);
        checkEntriesBelongTogether(list, byFolder);
        QCOMPARE(h.view.rows.size(), 3);
        checkRowsShowTheirEntries(h.view.rows, list);

        const auto rebuilt =
            rowsAtThumbnailSize(h.fakes.files, LargestThumbSize, list, int(h.view.rows.size()));
        QVERIFY(rebuilt.has_value());
        QCOMPARE(rebuilt->size(), 3);
        checkRowsShowTheirEntries(*rebuilt, list);
    }

    // A card that macOS or Windows was shown holds their files (.DS_Store, ._djpeg001.jpg,
    // desktop.ini, Thumbs.db) in every folder; in plain name order they come first. None of them
    // is ever taken for a recording's first frame: every recording is listed, with its frame.
    void filesOfOtherSystemsHideNoRecording_data() {
        QTest::addColumn<bool>("oneRecording"); // the folder is itself one recording
        QTest::newRow("folder of recordings") << false;
        QTest::newRow("folder that is one recording") << true;
    }
    void filesOfOtherSystemsHideNoRecording() {
        QFETCH(bool, oneRecording);
        ScanHarness h;
        const QString card = h.path(u"VX350/record"_s);
        QStringList expected;
        if (oneRecording) {
            RecordingSpec spec = smallRecording(1.25, "shock", 8);
            spec.frameCount = 59; // with param.ini, 60 files of the camera's
            writeRecording(card, spec);
            expected = {u"VX350/record/djpeg001.jpg"_s};
        } else {
            for (const QString& name :
                 {u"20080207_073025"_s, u"20080208_101500"_s, u"20080209_181512"_s}) {
                writeRecording(card + u'/' + name, smallRecording());
                addFilesOfOtherSystems(card + u'/' + name);
                expected.append(u"VX350/record/"_s + name + u"/djpeg001.jpg"_s);
            }
        }
        addFilesOfOtherSystems(card);

        h.click(u"VX350/record"_s);

        QCOMPARE(h.framePaths(expected.size() + 1), expected + QStringList{u""_s});
        QCOMPARE(h.view.rows.size(), expected.size());
        QCOMPARE(h.state.recordings.value(0).peakG, 1.25);
        QVERIFY(h.fakes.messages.shown.isEmpty());
    }

    // Hidden folders are not listed by the folder list, and the scan passes them over too.
    void hiddenFoldersAreNoRecordings_data() {
        QTest::addColumn<HiddenCase>("setup");
        QTest::addColumn<QStringList>("listed"); // folder names, in order A
        QTest::addColumn<bool>("folderOfRecordings");
        QTest::newRow("only hidden sub-folders")
            << HiddenCase::OnlyHiddenSubfolders << QStringList{} << false;
        QTest::newRow("hidden recording beside others")
            << HiddenCase::HiddenRecordingBesideOthers << QStringList{u"rec000"_s, u"rec001"_s}
            << true;
        QTest::newRow("hidden folder beside the frames of one recording")
            << HiddenCase::HiddenBesideOwnFrames << QStringList{u"card"_s} << false;
    }
    void hiddenFoldersAreNoRecordings() {
        QFETCH(HiddenCase, setup);
        QFETCH(QStringList, listed);
        QFETCH(bool, folderOfRecordings);
        ScanHarness h;
        switch (setup) {
        case HiddenCase::OnlyHiddenSubfolders:
            // More than the tables hold: they must not grow for folders nobody sees.
            for (int i = 0; i < 60; ++i)
                QDir().mkpath(h.path(QStringLiteral("card/.cache%1").arg(i)));
            QVERIFY(writeFile(h.path(u"card/notes.txt"_s), "x"));
            break;
        case HiddenCase::HiddenRecordingBesideOthers:
            writeRecordings(h.path(u"card"_s), 2);
            writeRecording(h.path(u"card/.old"_s), smallRecording());
            break;
        case HiddenCase::HiddenBesideOwnFrames: {
            RecordingSpec spec = smallRecording(1.25, "shock", 8);
            spec.frameCount = 59; // with param.ini, 60 files
            writeRecording(h.path(u"card"_s), spec);
            QDir().mkpath(h.path(u"card/.thumbnails"_s));
            break;
        }
        }

        h.click(u"card"_s);

        QStringList folders;
        for (const Recording& recording : h.state.recordings) {
            if (hasFirstFrame(recording))
                folders.append(folderNameOf(recording.firstFramePath));
        }
        QCOMPARE(folders, listed);
        QCOMPARE(h.view.rows.size(), listed.size());
        QCOMPARE(h.view.folderListPaths.isEmpty(), !folderOfRecordings);
    }

    void folderCannotBeListed_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<FileError>("injected");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("vanished") << false << FileError::None << QStringList{u"Error 4"_s};
        QTest::newRow("no medium")
            << false << FileError::DeviceUnavailable << QStringList{u"Error 5"_s, u"Error 4"_s};
        QTest::newRow("refused") << true << FileError::PermissionDenied
                                 << QStringList{u"Error 4"_s};
        // A damaged folder entry: the device is there, it is not "not ready".
        QTest::newRow("read error (EIO)")
            << true << fileErrorFromErrno(EIO) << QStringList{u"Error 4"_s};
    }
    void folderCannotBeListed() {
        QFETCH(bool, exists);
        QFETCH(FileError, injected);
        QFETCH(QStringList, titles);
        ScanHarness h;
        writeRecordings(h.path(u"card"_s), 3);
        h.click(u"card"_s);
        Recording handedOver = recordingOfFirstFrame(u"/handed/over.jpg"_s);
        handedOver.peakG = 1.5;
        h.state.playlist = {handedOver};
        if (exists)
            writeRecordings(h.path(u"other"_s), 2);
        h.fakes.files.fail(fakes::FileOp::List, h.path(u"other/"_s), injected);
        h.view.calls.clear();

        h.click(u"other"_s);

        QCOMPARE(h.messageTitles(), titles);
        if (titles.size() == 2) {
            const MessageBoxSpec& device = h.fakes.messages.shown.first();
            QCOMPARE(device.text, u"デバイスが準備されていません。"_s);
            QCOMPARE(device.icon, MessageIcon::Error);
        }
        const MessageBoxSpec& card = h.fakes.messages.shown.last();
        QCOMPARE(card.text, u"ＳＤカードを認識できません"_s);
        QCOMPARE(card.icon, MessageIcon::Warning);
        for (const Recordings* list :
             {&h.state.recordings, &h.state.scannedRecordings, &h.state.playlist})
            QVERIFY(list->isEmpty());
        QCOMPARE(h.state.lastScannedPath, h.path(u"other/"_s));
        QCOMPARE(h.state.player.currentFramePath, QString());
        QCOMPARE(h.view.calls,
                 (QStringList{u"disableBrowsing"_s, u"clearRows"_s, u"enableBrowsing"_s}));
        QCOMPARE(h.browser.lastListingError(),
                 injected == FileError::None ? FileError::NotFound : injected);
    }

    // A card pulled in the middle of a scan: the device message comes once, and the folders
    // that cannot be listed any more give empty entries.
    void deviceGoneDuringTheScan() {
        ScanHarness h;
        writeRecordings(h.path(u"card"_s), 4);
        // Sub-folders are listed by their paths without a trailing '/'.
        for (const QString& name : {u"rec001"_s, u"rec002"_s})
            h.fakes.files.fail(fakes::FileOp::List, h.path(u"card/"_s + name),
                               FileError::DeviceUnavailable);
        h.click(u"card"_s);
        QCOMPARE(h.messageTitles(), QStringList{u"Error 5"_s});
        QCOMPARE(h.browser.lastListingError(), FileError::DeviceUnavailable);
        QCOMPARE(nonEmpty(h.state.recordings), 2);
    }

    // A folder whose listing fails part-way (a damaged entry) is scanned with what was read
    // before the error; only a folder of which nothing at all can be read is unreadable.
    void foldersListedInPart_data() {
        QTest::addColumn<QString>("cut");       // the folder whose listing stops
        QTest::addColumn<int>("entriesBefore"); // how many entries it gives before the error
        QTest::addColumn<FileError>("error");
        QTest::addColumn<QStringList>("listed"); // the folders listed, in order A
        QTest::addColumn<QStringList>("titles"); // the message boxes
        const QString r0 = u"rec000"_s, r1 = u"rec001"_s, r2 = u"rec002"_s, r3 = u"rec003"_s;
        QTest::newRow("folder of recordings, after two")
            << u"card/"_s << 2 << FileError::ReadError << QStringList{r0, r1} << QStringList{};
        QTest::newRow("folder of recordings, before the first")
            << u"card/"_s << 0 << FileError::ReadError << QStringList{}
            << QStringList{u"Error 4"_s};
        QTest::newRow("folder of recordings, device gone after two")
            << u"card/"_s << 2 << FileError::DeviceUnavailable << QStringList{r0, r1}
            << QStringList{u"Error 5"_s};
        QTest::newRow("a recording, after its first frame")
            << u"card/rec002"_s << 1 << FileError::ReadError << QStringList{r0, r1, r2, r3}
            << QStringList{};
        QTest::newRow("a recording, before its first frame")
            << u"card/rec002"_s << 0 << FileError::ReadError << QStringList{r0, r1, r3}
            << QStringList{};
    }
    void foldersListedInPart() {
        QFETCH(QString, cut);
        QFETCH(int, entriesBefore);
        QFETCH(FileError, error);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, titles);
        ScanHarness h;
        writeRecordings(h.path(u"card"_s), 4);
        h.fakes.files.cutListing(h.path(cut), entriesBefore, error);

        h.click(u"card"_s);

        QStringList folders;
        for (const Recording& recording : h.state.recordings) {
            if (hasFirstFrame(recording))
                folders.append(folderNameOf(recording.firstFramePath));
        }
        QCOMPARE(folders, listed);
        QCOMPARE(h.view.rows.size(), listed.size());
        QCOMPARE(h.messageTitles(), titles);
        QCOMPARE(h.browser.lastListingError(), error);
    }

    void secondClickDuringAScanDoesNothing() {
        ScanHarness h;
        writeRecordings(h.path(u"card"_s), 3);
        writeRecordings(h.path(u"other"_s), 1);
        int nestedClicks = 0;
        h.fakes.events.onProcessPending = [&] {
            ++nestedClicks;
            h.view.folder = h.path(u"other"_s);
            h.browser.scanFolder();
        };
        h.click(u"card"_s);
        QVERIFY(nestedClicks > 0);
        QCOMPARE(h.state.lastScannedPath, h.path(u"card/"_s));
        QCOMPARE(nonEmpty(h.state.recordings), 3);
        QCOMPARE(h.fakes.pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));
        QVERIFY(!h.browser.scanning());
    }
};

QTEST_MAIN(TestFolderScan)
#include "test_folder_scan.moc"
