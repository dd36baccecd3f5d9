#include "player/player_layout.h"
#include "player/twips.h"

#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

namespace {

// The window's client area with a 21-pixel menu bar: 859 × 568 pixels.
constexpr double InnerWidth = 859 * 15;
constexpr double InnerHeight = 568 * 15;
constexpr int MenuBar = 21;

QRect rectNamed(const PlayerLayout& l, const QString& name) {
    const std::pair<const char*, QRect PlayerLayout::*> named[] = {
        {"Picture6", &PlayerLayout::Picture6}, {"Picture16", &PlayerLayout::Picture16},
        {"Picture8", &PlayerLayout::Picture8}, {"Picture14", &PlayerLayout::Picture14},
        {"Frame1", &PlayerLayout::Frame1},     {"Frame2", &PlayerLayout::Frame2},
        {"Text5", &PlayerLayout::Text5},       {"Text8", &PlayerLayout::Text8},
        {"Picture7", &PlayerLayout::Picture7}, {"Text1", &PlayerLayout::Text1},
        {"Text10", &PlayerLayout::Text10},     {"Text2", &PlayerLayout::Text2},
        {"Frame3", &PlayerLayout::Frame3},     {"Command1", &PlayerLayout::Command1},
        {"Frame4", &PlayerLayout::Frame4},     {"ListView1", &PlayerLayout::ListView1},
        {"sPANEL", &PlayerLayout::sPANEL},     {"Picture9", &PlayerLayout::Picture9},
        {"sWIDTH", &PlayerLayout::sWIDTH},     {"Label3", &PlayerLayout::Label3},
        {"sSLID", &PlayerLayout::sSLID},       {"Picture15", &PlayerLayout::Picture15},
        {"pSLID", &PlayerLayout::pSLID},       {"Label8", &PlayerLayout::Label8},
        {"Label5", &PlayerLayout::Label5},     {"mTITLE", &PlayerLayout::mTITLE},
        {"WORKING", &PlayerLayout::WORKING},   {"Picture1", &PlayerLayout::Picture1},
    };
    for (const auto& [key, member] : named) {
        if (name == QLatin1String(key))
            return l.*member;
    }
    if (name.startsWith(u"Text9_"_s))
        return l.Text9.at(name.mid(6).toInt());
    qFatal("no such control in the table");
}

} // namespace

class TestPlayerLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twipsRoundToNearestPixel_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("exact") << 6000.0 << 400;
        QTest::newRow("a third below") << 6800.0 << 453;
        QTest::newRow("two thirds up") << 7525.0 << 502;
        QTest::newRow("half up") << 2062.5 << 138;
        QTest::newRow("negative half away from zero") << -37.5 << -3;
        QTest::newRow("small negative") << -30.0 << -2;
    }
    void twipsRoundToNearestPixel() {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(twipsToPixels(twips), pixels);
    }

    void windowSize() { QCOMPARE(form1WidgetSize(), QSize(859, 589)); }

    // Worked by hand for a 859 × 568-pixel client area (12885 × 8520 twips), menu bar 21.
    void startupSteps_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("pixels");
        // L1-L2: top 8520 - 1425 - 255 - 40 = 6800; width 12885 - 5680 = 7205.
        QTest::newRow("graph strip") << u"Picture6"_s << QRect(53, 453, 480, 95);
        // L4: left 800 + 7205 + 100 = 8105.
        QTest::newRow("graph toggles") << u"Picture16"_s << QRect(540, 453, 58, 95);
        // L7: 20 × (7205 / 20) × 0.99 = 7132.95.
        QTest::newRow("last time label") << u"Text9_20"_s << QRect(476, 0, 13, 17);
        QTest::newRow("first time label") << u"Text9_0"_s << QRect(0, 0, 13, 17);
        // L8-L9: top 6800 + 1425 + 30 = 8255; left 7205 / 20 × 12 + 800 - 120 = 5003.
        QTest::newRow("shock mark") << u"Picture8"_s << QRect(334, 550, 16, 16);
        QTest::newRow("switch mark") << u"Picture14"_s << QRect(334, 550, 16, 16);
        // L11: top 8520 - 255; left 800 - 35; width 7240 + 100.
        QTest::newRow("time axis") << u"Frame2"_s << QRect(51, 551, 489, 21);
        // L12: top 6800 - 70 = 6730; height 1425 + 100.
        QTest::newRow("scale") << u"Frame1"_s << QRect(0, 449, 53, 102);
        QTest::newRow("+1G label") << u"Text5"_s << QRect(7, 23, 43, 13);
        QTest::newRow("-2G label") << u"Text8"_s << QRect(7, 90, 43, 13);
        // L16-L17: width 12885 - 9300 = 3585; left 12885 - 3585 - 100 = 9200.
        QTest::newRow("panel") << u"Picture7"_s << QRect(613, 0, 239, 113);
        // L15, L18: 3435 wide, left (3585 - 3435) / 2 = 75; Text10 keeps its left.
        QTest::newRow("capture date") << u"Text1"_s << QRect(5, 8, 229, 30);
        QTest::newRow("elapsed") << u"Text10"_s << QRect(6, 42, 229, 30);
        QTest::newRow("trigger kind") << u"Text2"_s << QRect(62, 78, 115, 25);
        // L19-L20: top 1700 + 100.
        QTest::newRow("folder frame") << u"Frame3"_s << QRect(613, 120, 239, 27);
        QTest::newRow("folder button") << u"Command1"_s << QRect(0, 0, 239, 27);
        // L21-L23: top 1700 + 405 + 150 = 2255, height 4100.
        QTest::newRow("list frame") << u"Frame4"_s << QRect(613, 150, 239, 273);
        QTest::newRow("list") << u"ListView1"_s << QRect(0, 0, 239, 273);
        // L25: top 8520 - 645 - 350 = 7525.
        QTest::newRow("transport") << u"sPANEL"_s << QRect(613, 502, 239, 43);
        // L26-L27: width 3685, height 430, top 7525 - 430 - 60 = 7035.
        QTest::newRow("brightness") << u"Picture9"_s << QRect(613, 469, 246, 29);
        // L28: track 3685 - 700 = 2985; knob 1492.5 + 660 - 90 = 2062.5; 明 660 + 2985 - 240.
        QTest::newRow("brightness track") << u"sWIDTH"_s << QRect(44, 15, 199, 6);
        QTest::newRow("brightness knob") << u"sSLID"_s << QRect(138, 11, 12, 14);
        QTest::newRow("bright end") << u"Label3"_s << QRect(227, 1, 16, 12);
        // L30-L31: top 7525 - 430 - 645 = 6450.
        QTest::newRow("speed") << u"Picture15"_s << QRect(613, 430, 246, 43);
        QTest::newRow("speed knob") << u"pSLID"_s << QRect(138, 23, 12, 14);
        QTest::newRow("fast end") << u"Label5"_s << QRect(227, 13, 16, 12);
        // L33: the value label takes the knob's left before the knob is centred.
        QTest::newRow("speed value") << u"Label8"_s << QRect(139, 9, 30, 14);
        // L35-L37: height 453 - 21 + 5, width × 4 / 3, left (859 - 239 - 582 - 6.67) / 2.
        QTest::newRow("frame view") << u"mTITLE"_s << QRect(16, 0, 582, 437);
        // L38-L39: top (437 + 21 - 17 - 10) × 4 / 5 = 344.8; left 241 / 2 + 16.
        QTest::newRow("progress box") << u"WORKING"_s << QRect(137, 345, 341, 17);
        QTest::newRow("frame work area") << u"Picture1"_s << QRect(5, 0, 533, 400);
    }
    void startupSteps() {
        QFETCH(QString, control);
        QFETCH(QRect, pixels);
        QCOMPARE(rectNamed(playerLayout(InnerWidth, InnerHeight, MenuBar), control), pixels);
    }

    void frameViewKeepsFourByThree_data() {
        QTest::addColumn<int>("menuBar");
        for (int m : {17, 19, 21, 24, 25, 30})
            QTest::addRow("menu bar %d", m) << m;
    }
    void frameViewKeepsFourByThree() {
        QFETCH(int, menuBar);
        const double height = (form1WidgetSize().height() - menuBar) * 15.0;
        const PlayerLayout l = playerLayout(InnerWidth, height, menuBar);
        QCOMPARE(l.mTITLE.width(), l.mTITLE.height() * 4 / 3);
        QCOMPARE(l.mTITLE.top(), 0);
        // Clear of the panel on its right and of the graph strip below.
        QVERIFY(l.mTITLE.right() < l.Picture7.left());
        QVERIFY(l.mTITLE.bottom() < l.Picture6.top());
        QVERIFY(l.WORKING.top() > 0 && l.WORKING.bottom() < l.mTITLE.bottom());
        QVERIFY(qAbs(l.WORKING.center().x() - l.mTITLE.center().x()) <= 1);
    }

    void tallerMenuBarShrinksFrameView() {
        const PlayerLayout shorter = playerLayout(InnerWidth, InnerHeight, 30);
        const PlayerLayout taller = playerLayout(InnerWidth, InnerHeight, 20);
        QCOMPARE(taller.mTITLE.height() - shorter.mTITLE.height(), 10);
        QVERIFY(shorter.mTITLE.width() < taller.mTITLE.width());
        // Narrower, it moves right to stay centred in the space left of the panel.
        QVERIFY(shorter.mTITLE.left() > taller.mTITLE.left());
        QCOMPARE(shorter.Picture6, taller.Picture6);
    }

    void rightColumnFillsTheClientArea_data() {
        QTest::addColumn<int>("menuBar");
        // Menu bars that ordinary fonts give; a much taller one pushes the sliders into the list.
        for (int m : {17, 19, 21, 25})
            QTest::addRow("menu bar %d", m) << m;
    }
    void rightColumnFillsTheClientArea() {
        QFETCH(int, menuBar);
        const QSize client(form1WidgetSize().width(), form1WidgetSize().height() - menuBar);
        const PlayerLayout l = playerLayout(client.width() * 15.0, client.height() * 15.0, menuBar);
        // The sliders reach the right edge; the transport panel keeps a margin below.
        QCOMPARE(l.Picture9.right() + 1, client.width());
        QVERIFY(l.sPANEL.bottom() < client.height());
        QVERIFY(l.Frame4.bottom() < l.Picture15.top());
        QVERIFY(l.Picture15.bottom() < l.sPANEL.top());
        // The six buttons fit inside the panel.
        for (const QRect& button :
             {l.Picture2, l.Picture3, l.Picture10, l.Picture11, l.Picture4, l.Picture19})
            QVERIFY(QRect(QPoint(0, 0), l.sPANEL.size()).contains(button));
        // Time labels run along the graph strip and end inside their frame.
        QVERIFY(l.Text9[20].right() < l.Frame2.width());
        QVERIFY(l.Frame2.top() > l.Picture6.bottom());
    }
};

QTEST_GUILESS_MAIN(TestPlayerLayout)
#include "test_player_layout.moc"
