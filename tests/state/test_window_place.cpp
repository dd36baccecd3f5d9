/*
 * Checks when a window's saved place is brought back and how that place is turned into text and
 * read again. The tests come in pairs: a slot ending in _data fills a table, and Qt Test runs the
 * slot named without that ending once per row. Screens are plain rectangles handed to
 * restoredWindowPlace(), so no case depends on the monitors of the machine.
 */
#include "state/window_place.h"

#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

// Qt Test keeps the values of a row in QVariants, so both column types need to be known as
// metatypes. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(movra::WindowPlace)
Q_DECLARE_METATYPE(std::optional<movra::WindowPlace>)

namespace {

const QRect Laptop(0, 0, 1366, 740); // with a panel along the bottom
// Begins at x 1366, just where Laptop ends, so the two touch without a gap or an overlap.
const QRect RightScreen(1366, 0, 1920, 1080);
const QRect LeftScreen(-1280, 0, 1280, 1024);

WindowPlace normalAt(const QRect& area) {
    return WindowPlace{area, false, false};
}

} // namespace

class TestWindowPlace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the last run saved and the screens of today: the saved place comes back only where
    // it lies whole on one present screen; otherwise the window takes its first place.
    void restoreRule_data() {
        QTest::addColumn<std::optional<WindowPlace>>("saved");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<bool>("restored");

        const QList<QRect> one{Laptop};
        const QList<QRect> two{Laptop, RightScreen};
        const WindowPlace maximised{QRect(100, 80, 800, 500), true, false};
        const WindowPlace fullScreenOnRight{QRect(1500, 100, 1000, 700), false, true};

        QTest::newRow("nothing saved") << std::optional<WindowPlace>() << one << false;
        QTest::newRow("on the one screen")
            << std::optional(normalAt({100, 80, 800, 500})) << one << true;
        QTest::newRow("exactly the screen's area")
            << std::optional(normalAt(Laptop)) << one << true;
        QTest::newRow("on the second screen")
            << std::optional(normalAt({1500, 100, 1000, 700})) << two << true;
        QTest::newRow("second screen unplugged")
            << std::optional(normalAt({1500, 100, 1000, 700})) << one << false;
        QTest::newRow("screen left of the first") << std::optional(normalAt({-1200, 50, 900, 600}))
                                                  << QList<QRect>{LeftScreen, Laptop} << true;
        // 567 + 800 = 1367, one more than the 1366 pixels of the screen.
        QTest::newRow("one pixel off the right edge")
            << std::optional(normalAt({567, 80, 800, 500})) << one << false;
        // 300 + 500 = 800, past the usable height of 740, though the window's top would still
        // show.
        QTest::newRow("under the panel")
            << std::optional(normalAt({100, 300, 800, 500})) << one << false;
        QTest::newRow("above the top")
            << std::optional(normalAt({100, -20, 800, 500})) << one << false;
        // Runs from x 1000 to 1800, over the seam at 1366. The two screens together would cover
        // it, but neither does alone.
        QTest::newRow("across two screens")
            << std::optional(normalAt({1000, 100, 800, 500})) << two << false;
        QTest::newRow("wider than the screen now")
            << std::optional(normalAt({0, 0, 1600, 700})) << one << false;
        QTest::newRow("empty area") << std::optional(normalAt({100, 100, 0, 0})) << one << false;
        QTest::newRow("no screen at all")
            << std::optional(normalAt({100, 80, 800, 500})) << QList<QRect>{} << false;
        QTest::newRow("maximised, fits") << std::optional(maximised) << one << true;
        QTest::newRow("full screen on the second screen")
            << std::optional(fullScreenOnRight) << two << true;
        QTest::newRow("full screen, its screen gone")
            << std::optional(fullScreenOnRight) << one << false;
    }
    void restoreRule() {
        QFETCH(std::optional<WindowPlace>, saved);
        QFETCH(QList<QRect>, screens);
        QFETCH(bool, restored);
        const auto place = restoredWindowPlace(saved, screens);
        // QCOMPARE leaves the function on a mismatch, so *place is read below only when it holds a
        // value. The rows that expect true all have a saved place, so *saved can be read too.
        QCOMPARE(place.has_value(), restored);
        if (restored)
            QCOMPARE(*place, *saved);
    }

    void textRoundTrip_data() {
        QTest::addColumn<WindowPlace>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("normal") << WindowPlace{QRect(120, 80, 1024, 700), false, false}
                                << u"120,80,1024,700,0,0"_s;
        QTest::newRow("maximised")
            << WindowPlace{QRect(120, 80, 1024, 700), true, false} << u"120,80,1024,700,1,0"_s;
        // Both flags are set at once: the text keeps them as separate fields, maximised first, so
        // neither is lost.
        QTest::newRow("full screen from maximised")
            << WindowPlace{QRect(0, 0, 800, 600), true, true} << u"0,0,800,600,1,1"_s;
        QTest::newRow("left of the first screen")
            << WindowPlace{QRect(-1200, -5, 640, 480), false, true} << u"-1200,-5,640,480,0,1"_s;
    }
    void textRoundTrip() {
        QFETCH(WindowPlace, place);
        QFETCH(QString, text);
        QCOMPARE(windowPlaceText(place), text);
        QCOMPARE(windowPlaceFromText(text), std::optional(place));
    }

    void textThatIsNoPlace_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QString();
        QTest::newRow("too few fields") << u"1,2,3,4,0"_s;
        QTest::newRow("too many fields") << u"1,2,3,4,0,0,0"_s;
        QTest::newRow("not a number") << u"1,2,three,4,0,0"_s;
        QTest::newRow("state not 0 or 1") << u"1,2,3,4,2,0"_s;
        // The form in which QSettings writes a QByteArray. The doubled backslashes keep the
        // escapes as plain characters.
        QTest::newRow("Qt's geometry bytes") << u"@ByteArray(\\x1\\xd9\\xd0\\xcb)"_s;
    }
    void textThatIsNoPlace() {
        QFETCH(QString, text);
        QVERIFY(!windowPlaceFromText(text).has_value());
    }
};

// QRect belongs to Qt Core, so an application object without a GUI is enough here.
QTEST_GUILESS_MAIN(TestWindowPlace)
#include "test_window_place.moc"
