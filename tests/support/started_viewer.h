#pragma once

// The whole program started over platform fakes, for tests that drive its windows.

#include "app/viewer.h"
#include "support/fake_platform.h"
#include "support/frame_builder.h"
#include "support/recording_builder.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace movra::fixtures {

using namespace Qt::StringLiterals;

// A recording whose frames differ in colour, with the trigger at frame 115 of the timeline.
inline RecordingSpec colourfulRecording(int frames) {
    RecordingSpec spec;
    spec.frameCount = frames;
    spec.pictureOfFrame = [](int k) {
        return testPicture(160, 120, qRgb(40 + 10 * (k % 20), 90, 160 - 5 * (k % 20)));
    };
    spec.exifOfFrame = [](int k) {
        ExifOptions options;
        options.gReadings = gReadingBytes(k == 6 ? 1.2 : 0.1, 0.05, 0.0);
        options.captureTime = QByteArray("2008:02:07 07:30:25");
        return options;
    };
    spec.paramIni = ParamIni{6, "shock", 1.2, 0.05, 0.0, "\r\n"};
    return spec;
}

// The program started over fakes, its desktop a folder of recordings on the one drive "/".
struct StartedViewer {
    QTemporaryDir desktop;
    fakes::FakePlatform fakes;
    Viewer viewer{fakes.platform()};
    PlayerWindow& player = viewer.playerWindow();
    BrowserWindow& browser = viewer.browserWindow();
    QList<QString> firstFrames;

    // prepare, when given, adds more to the desktop folder before the program starts.
    explicit StartedViewer(const QStringList& recordings, int frames = 12,
                           const std::function<void(const QString& desktop)>& prepare = {}) {
        for (const QString& name : recordings)
            firstFrames.append(writeRecording(desktop.filePath(name), colourfulRecording(frames)));
        if (prepare)
            prepare(desktop.path());
        fakes.specialFolders.desktopPath = desktop.path();
        fakes.drives.drives = {{u"/"_s, false}};
        if (!viewer.start())
            qFatal("the viewer did not start");
    }

    QListWidget* browserList() const { return browser.recordingList(); }

    // Moves the test's clock on a frame at a time until done says so; false when it never does.
    bool playUntil(const std::function<bool()>& done, int frames = 100) {
        for (int i = 0; i < frames && !done(); ++i) {
            fakes.clock.advance(100);
            QTest::qWait(25);
        }
        return done();
    }
};

} // namespace movra::fixtures
