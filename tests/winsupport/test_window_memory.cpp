#include "state/window_place.h"
#include "support/fake_platform.h"
#include "widgets/window_memory.h"

#include <QTest>
#include <QWidget>

using namespace movra;
using namespace Qt::StringLiterals;

namespace {

const QString Key = u"windows/test"_s;

} // namespace

class TestWindowMemory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A saved place that fits comes back with its state; the state applies when the window is
    // shown, and leaving it goes back to the saved normal area.
    void restoresPlaceAndState_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<Qt::WindowStates>("states");
        QTest::newRow("normal") << u"200,150,700,500,0,0"_s << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("maximised")
            << u"200,150,700,500,1,0"_s << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("full screen")
            << u"200,150,700,500,0,1"_s << Qt::WindowStates(Qt::WindowFullScreen);
    }
    void restoresPlaceAndState() {
        QFETCH(QString, saved);
        QFETCH(Qt::WindowStates, states);
        fakes::MemorySettings settings;
        const fakes::FakeScreens screens;
        settings.setValue(Key, saved);
        QWidget window;
        window.setGeometry(10, 10, 300, 200);
        WindowMemory memory(window, settings, screens, Key);
        QVERIFY(memory.restore());
        QCOMPARE(window.windowState(), states);
        QCOMPARE(window.normalGeometry(), QRect(200, 150, 700, 500));
        // Saved again as it came back.
        settings.values.clear();
        memory.save();
        QCOMPARE(settings.value(Key), saved);
    }

    // A place off today's screens, or nothing saved, leaves the window where it is.
    void keepsItsPlaceOtherwise_data() {
        QTest::addColumn<QString>("saved");
        QTest::newRow("nothing saved") << QString();
        QTest::newRow("on a screen that is gone") << u"2000,100,700,500,1,0"_s;
        QTest::newRow("unreadable") << u"garbage"_s;
    }
    void keepsItsPlaceOtherwise() {
        QFETCH(QString, saved);
        fakes::MemorySettings settings;
        const fakes::FakeScreens screens;
        settings.setValue(Key, saved);
        QWidget window;
        window.setGeometry(10, 20, 300, 200);
        WindowMemory memory(window, settings, screens, Key);
        QVERIFY(!memory.restore());
        QCOMPARE(window.geometry(), QRect(10, 20, 300, 200));
        QCOMPARE(window.windowState(), Qt::WindowStates(Qt::WindowNoState));
    }

    // What is saved is the normal area and the state, shown or hidden.
    void savesWhereTheWindowIs() {
        fakes::MemorySettings settings;
        const fakes::FakeScreens screens;
        QWidget window;
        WindowMemory memory(window, settings, screens, Key);
        window.setGeometry(40, 60, 640, 480);
        memory.save();
        QCOMPARE(windowPlaceFromText(settings.value(Key)),
                 std::optional(WindowPlace{QRect(40, 60, 640, 480), false, false}));
        window.showMaximized();
        memory.save();
        const auto place = windowPlaceFromText(settings.value(Key));
        QVERIFY(place.has_value());
        QVERIFY(place->maximised);
        QCOMPARE(place->normal, QRect(40, 60, 640, 480));
    }
};

QTEST_MAIN(TestWindowMemory)
#include "test_window_memory.moc"
