/*
 * Drives a whole Viewer on a FakePlatform and reads the results from its state, the labels of its
 * form and the recorded messages. Each test makes its own fakes before its viewer, so the fakes
 * outlive it. Playback depends on two times: the fake clock decides when a frame is due, and a
 * real wait lets the event loop act on it, so a test has to advance the first and then wait.
 */
#include "app/viewer.h"
#include "support/fake_platform.h"
#include "support/recording_builder.h"

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// A label that is not found gives an empty string, so a comparison with expected text fails
// instead of reading through null.
QString labelText(const Form1& form, const char* name) {
    const auto* label = form.findChild<QLabel*>(QLatin1String(name));
    return label != nullptr ? label->text() : QString();
}

// A recording whose frames differ in colour, with the trigger at frame 115 of the timeline.
RecordingSpec colourfulRecording(int frames) {
    RecordingSpec spec;
    spec.frameCount = frames;
    // Red climbs from 40 to 230 while blue falls from 160 to 65, and the colours repeat after 20
    // frames. For k = 6 the colour is (100, 90, 130).
    spec.pictureOfFrame = [](int k) {
        return testPicture(160, 120, qRgb(40 + 10 * (k % 20), 90, 160 - 5 * (k % 20)));
    };
    spec.exifOfFrame = [](int k) {
        ExifOptions options;
        options.gReadings = gReadingBytes(k == 6 ? 1.2 : 0.1, 0.05, 0.0);
        options.captureTime = QByteArray("2008:02:07 07:30:25");
        return options;
    };
    // The 6, 1.2, 0.05 and 0.0 repeat what exifOfFrame writes for k == 6; change both together.
    spec.paramIni = ParamIni{6, "shock", 1.2, 0.05, 0.0, "\r\n"};
    return spec;
}

// Does nothing unless the variable is set. The result of save() is not checked, so a failed write
// does not fail the test.
void saveShot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("MOVRA_TEST_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        window.grab().save(QDir(folder).filePath(name));
    }
}

} // namespace

class TestViewer : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

private Q_SLOTS:
    void secondInstanceIsRefused() {
        FakePlatform fakes;
        // Must be set before start(), which asks for the other instance.
        fakes.instance.another = true;
        Viewer viewer(fakes.platform());
        QVERIFY(!viewer.start());
        QCOMPARE(fakes.messages.shown.size(), 1);
        QCOMPARE(fakes.messages.shown[0].text, u"すでに動作中です"_s);
        QCOMPARE(fakes.messages.shown[0].title, u"多重起動禁止"_s);
        QVERIFY(fakes.messages.shown[0].systemModal);
        QVERIFY(!viewer.form1().isVisible());
    }

    void startUp() {
        FakePlatform fakes;
        Viewer viewer(fakes.platform());
        QVERIFY(viewer.start());
        QVERIFY(viewer.form1().isVisible());
        QCOMPARE(viewer.state().player.FrameIndex, 0);
        QCOMPARE(viewer.state().player.PlaySpeed, 10.0);
        // The path list has 51 entries before anything is opened, so its size is not the number of
        // recordings.
        QCOMPARE(viewer.state().recordings.PlaylistPaths.size(), 51);
        QCOMPARE(viewer.form1().playerList()->count(), 0);
    }

    // A recording handed to the player plays at ten frames a second after F1, with the panel
    // following the frames. The clock is the test's: 100 ms on it is one frame.
    void f1PlaysAtTenFramesASecond() {
        FakePlatform fakes;
        Viewer viewer(fakes.platform());
        QVERIFY(viewer.start());
        const QString first =
            writeRecording(dir.filePath(u"20080207_073025"_s), colourfulRecording(12));
        viewer.openRecordings({first}, {1.2}, {u"衝撃"_s});
        Form1& form = viewer.form1();
        QCOMPARE(viewer.state().player.FrameCount, std::int16_t{12});
        QCOMPARE(labelText(form, "Text3"), u"001"_s);
        QCOMPARE(labelText(form, "Text1"), u"2008/02/07 07:30:25"_s);
        QCOMPARE(labelText(form, "Text2"), u"衝撃"_s);
        QCOMPARE(labelText(form, "Text4"), u"+2.000G"_s);

        fakes.clock.setTick(100000);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F1);
        // Real time passes here while the fake clock stands still, so playback has started but no
        // frame is due.
        QTest::qWait(60);
        QCOMPARE(viewer.state().player.PlayStep, 1);
        for (int frame = 2; frame <= 6; ++frame) {
            // For frame 2 the clock reads 100099 and frame 1 must stay; one more millisecond makes
            // the full 100. The fixed wait gives a too early step time to show itself.
            fakes.clock.advance(99);
            QTest::qWait(40);
            QCOMPARE(viewer.state().player.FrameIndex, frame - 1);
            fakes.clock.advance(1);
            QTRY_COMPARE(viewer.state().player.FrameIndex, frame);
            QTRY_COMPARE(labelText(form, "Text3"), u"%1"_s.arg(frame, 3, 10, QLatin1Char('0')));
        }
        // Frame 6 is the trigger frame.
        QTRY_COMPARE(labelText(form, "Text10"), u"0.0秒"_s);
        saveShot(form, u"player-playing.png"_s);

        QTest::keyClick(&form, Qt::Key_F1);
        QCOMPARE(viewer.state().player.PlayStep, 0);
        const int paused = viewer.state().player.FrameIndex;
        // Ten frames' worth of time, which would move the index if playback were still running.
        fakes.clock.advance(1000);
        QTest::qWait(60);
        QCOMPARE(viewer.state().player.FrameIndex, paused);
    }

    void missingFirstFrameShowsError1() {
        FakePlatform fakes;
        Viewer viewer(fakes.platform());
        QVERIFY(viewer.start());
        // The folder does not exist either. The failure must give a single message, set no current
        // frame and leave the panel usable.
        viewer.openRecordings({dir.filePath(u"gone/djpeg001.jpg"_s)}, {0.0}, {u"衝撃"_s});
        QCOMPARE(fakes.messages.shown.size(), 1);
        QCOMPARE(fakes.messages.shown[0].title, u"Error 1"_s);
        QCOMPARE(viewer.state().player.CurrentFramePath, QString());
        QVERIFY(viewer.form1().findChild<QWidget*>(u"sPANEL"_s)->isEnabled());
    }
};

QTEST_MAIN(TestViewer)
#include "test_viewer.moc"
