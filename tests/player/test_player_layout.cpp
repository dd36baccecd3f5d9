#include "player/player_layout.h"
#include "rendering/twips.h"

#include <QTest>
#include <array>

using namespace movra;
using namespace Qt::StringLiterals;

namespace {

// The window's client area with a 21-pixel menu bar: 859 × 568 pixels.
constexpr double InnerWidth = 859 * 15;
constexpr double InnerHeight = 568 * 15;
constexpr int MenuBar = 21;

QRect rectNamed(const PlayerLayout& l, const QString& name) {
    const std::pair<const char*, QRect PlayerLayout::*> named[] = {
        {"graphStrip", &PlayerLayout::graphStrip},
        {"togglePanel", &PlayerLayout::togglePanel},
        {"shockMark", &PlayerLayout::shockMark},
        {"switchMark", &PlayerLayout::switchMark},
        {"scaleFrame", &PlayerLayout::scaleFrame},
        {"timeAxis", &PlayerLayout::timeAxis},
        {"infoPanel", &PlayerLayout::infoPanel},
        {"captureTime", &PlayerLayout::captureTime},
        {"elapsed", &PlayerLayout::elapsed},
        {"triggerKind", &PlayerLayout::triggerKind},
        {"folderButtonFrame", &PlayerLayout::folderButtonFrame},
        {"folderButton", &PlayerLayout::folderButton},
        {"listFrame", &PlayerLayout::listFrame},
        {"playerList", &PlayerLayout::playerList},
        {"transportPanel", &PlayerLayout::transportPanel},
        {"brightnessPanel", &PlayerLayout::brightnessPanel},
        {"brightnessTrack", &PlayerLayout::brightnessTrack},
        {"brightnessKnob", &PlayerLayout::brightnessKnob},
        {"brightEnd", &PlayerLayout::brightEnd},
        {"speedPanel", &PlayerLayout::speedPanel},
        {"speedKnob", &PlayerLayout::speedKnob},
        {"fastEnd", &PlayerLayout::fastEnd},
        {"speedReadout", &PlayerLayout::speedReadout},
        {"frameView", &PlayerLayout::frameView},
        {"progressBox", &PlayerLayout::progressBox},
    };
    for (const auto& [key, member] : named) {
        if (name == QLatin1String(key))
            return l.*member;
    }
    if (name.startsWith(u"scaleLabel "_s))
        return l.scaleLabels.at(name.mid(11).toInt());
    if (name.startsWith(u"timeLabel "_s))
        return l.timeLabels.at(name.mid(10).toInt());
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

    void windowSize() { QCOMPARE(playerWindowSize(), QSize(859, 589)); }

    // Worked by hand for a 859 × 568-pixel client area (12885 × 8520 twips), menu bar 21.
    void startupSteps_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("pixels");
        // Top 8520 - 1425 - 255 - 40 = 6800; width 12885 - 5680 = 7205.
        QTest::newRow("graph strip") << u"graphStrip"_s << QRect(53, 453, 480, 95);
        // Left 800 + 7205 + 100 = 8105.
        QTest::newRow("graph toggles") << u"togglePanel"_s << QRect(540, 453, 58, 95);
        // 20 × (7205 / 20) × 0.99 = 7132.95.
        QTest::newRow("last time label") << u"timeLabel 20"_s << QRect(476, 0, 13, 17);
        QTest::newRow("first time label") << u"timeLabel 0"_s << QRect(0, 0, 13, 17);
        // Top 6800 + 1425 + 30 = 8255; left 7205 / 20 × 12 + 800 - 120 = 5003.
        QTest::newRow("shock mark") << u"shockMark"_s << QRect(334, 550, 16, 16);
        QTest::newRow("switch mark") << u"switchMark"_s << QRect(334, 550, 16, 16);
        // Top 8520 - 255; left 800 - 35; width 7240 + 100.
        QTest::newRow("time axis") << u"timeAxis"_s << QRect(51, 551, 489, 21);
        // Top 6800 - 70 = 6730; height 1425 + 100.
        QTest::newRow("scale") << u"scaleFrame"_s << QRect(0, 449, 53, 102);
        QTest::newRow("+1G label") << u"scaleLabel 1"_s << QRect(7, 23, 43, 13);
        QTest::newRow("-2G label") << u"scaleLabel 4"_s << QRect(7, 90, 43, 13);
        // Width 12885 - 9300 = 3585; left 12885 - 3585 - 100 = 9200.
        QTest::newRow("panel") << u"infoPanel"_s << QRect(613, 0, 239, 113);
        // 3435 wide, left (3585 - 3435) / 2 = 75; the elapsed time keeps its left.
        QTest::newRow("capture date") << u"captureTime"_s << QRect(5, 8, 229, 30);
        QTest::newRow("elapsed") << u"elapsed"_s << QRect(6, 42, 229, 30);
        QTest::newRow("trigger kind") << u"triggerKind"_s << QRect(62, 78, 115, 25);
        // Top 1700 + 100.
        QTest::newRow("folder frame") << u"folderButtonFrame"_s << QRect(613, 120, 239, 27);
        QTest::newRow("folder button") << u"folderButton"_s << QRect(0, 0, 239, 27);
        // Top 1700 + 405 + 150 = 2255, height 4100.
        QTest::newRow("list frame") << u"listFrame"_s << QRect(613, 150, 239, 273);
        QTest::newRow("list") << u"playerList"_s << QRect(0, 0, 239, 273);
        // Top 8520 - 645 - 350 = 7525.
        QTest::newRow("transport") << u"transportPanel"_s << QRect(613, 502, 239, 43);
        // Width 3685, height 430, top 7525 - 430 - 60 = 7035.
        QTest::newRow("brightness") << u"brightnessPanel"_s << QRect(613, 469, 246, 29);
        // Track 3685 - 850 = 2835; knob 1417.5 + 660 - 90 = 1987.5; 明 660 + 2835 - 240.
        QTest::newRow("brightness track") << u"brightnessTrack"_s << QRect(44, 15, 189, 6);
        QTest::newRow("brightness knob") << u"brightnessKnob"_s << QRect(133, 11, 12, 14);
        QTest::newRow("bright end") << u"brightEnd"_s << QRect(217, 1, 16, 12);
        // Top 7525 - 430 - 645 = 6450.
        QTest::newRow("speed") << u"speedPanel"_s << QRect(613, 430, 246, 43);
        QTest::newRow("speed knob") << u"speedKnob"_s << QRect(133, 23, 12, 14);
        QTest::newRow("fast end") << u"fastEnd"_s << QRect(217, 13, 16, 12);
        // The read-out takes the knob's left before the knob is centred.
        QTest::newRow("speed value") << u"speedReadout"_s << QRect(139, 9, 30, 14);
        // Height 453 - 21 + 5, width × 4 / 3, left (859 - 239 - 582 - 6.67) / 2.
        QTest::newRow("frame view") << u"frameView"_s << QRect(16, 0, 582, 437);
        // Top (437 + 21 - 17 - 10) × 4 / 5 = 344.8; left 241 / 2 + 16.
        QTest::newRow("progress box") << u"progressBox"_s << QRect(137, 345, 341, 17);
    }
    void startupSteps() {
        QFETCH(QString, control);
        QFETCH(QRect, pixels);
        QCOMPARE(rectNamed(playerLayout(InnerWidth, InnerHeight, MenuBar), control), pixels);
    }

    // A knob centred on the far end of its track, and the name of that end ("速", "明"), stay
    // whole inside the window, and end no further right than the transport panel.
    void sliderEndsStayInsideTheWindow() {
        const PlayerLayout l = playerLayout(InnerWidth, InnerHeight, MenuBar);
        const int rightEdge = l.transportPanel.left() + l.transportPanel.width();
        QVERIFY(rightEdge < int(InnerWidth / 15));
        const std::array<std::array<QRect, 4>, 2> sliders{
            {{l.speedPanel, l.speedTrack, l.speedKnob, l.fastEnd},
             {l.brightnessPanel, l.brightnessTrack, l.brightnessKnob, l.brightEnd}}};
        for (const auto& [panel, track, knob, endName] : sliders) {
            const int knobRightAtTheEnd =
                panel.left() + track.left() + track.width() + (knob.width() + 1) / 2;
            QVERIFY2(knobRightAtTheEnd <= rightEdge,
                     qPrintable(QString::number(knobRightAtTheEnd)));
            QVERIFY(panel.left() + endName.left() + endName.width() <= rightEdge);
            // The panel itself holds the knob at that end.
            QVERIFY(track.left() + track.width() + (knob.width() + 1) / 2 <= panel.width());
        }
    }

    void frameViewKeepsFourByThree_data() {
        QTest::addColumn<int>("menuBar");
        for (int m : {17, 19, 21, 24, 25, 30})
            QTest::addRow("menu bar %d", m) << m;
    }
    void frameViewKeepsFourByThree() {
        QFETCH(int, menuBar);
        const double height = (playerWindowSize().height() - menuBar) * 15.0;
        const PlayerLayout l = playerLayout(InnerWidth, height, menuBar);
        QCOMPARE(l.frameView.width(), l.frameView.height() * 4 / 3);
        QCOMPARE(l.frameView.top(), 0);
        // Clear of the panel on its right and of the graph strip below.
        QVERIFY(l.frameView.right() < l.infoPanel.left());
        QVERIFY(l.frameView.bottom() < l.graphStrip.top());
        QVERIFY(l.progressBox.top() > 0 && l.progressBox.bottom() < l.frameView.bottom());
        QVERIFY(qAbs(l.progressBox.center().x() - l.frameView.center().x()) <= 1);
    }

    void tallerMenuBarShrinksFrameView() {
        const PlayerLayout shorter = playerLayout(InnerWidth, InnerHeight, 30);
        const PlayerLayout taller = playerLayout(InnerWidth, InnerHeight, 20);
        QCOMPARE(taller.frameView.height() - shorter.frameView.height(), 10);
        QVERIFY(shorter.frameView.width() < taller.frameView.width());
        // Narrower, it moves right to stay centred in the space left of the panel.
        QVERIFY(shorter.frameView.left() > taller.frameView.left());
        QCOMPARE(shorter.graphStrip, taller.graphStrip);
    }

    void rightColumnFillsTheClientArea_data() {
        QTest::addColumn<int>("menuBar");
        // Menu bars that ordinary fonts give; a much taller one pushes the sliders into the list.
        for (int m : {17, 19, 21, 25})
            QTest::addRow("menu bar %d", m) << m;
    }
    void rightColumnFillsTheClientArea() {
        QFETCH(int, menuBar);
        const QSize client(playerWindowSize().width(), playerWindowSize().height() - menuBar);
        const PlayerLayout l = playerLayout(client.width() * 15.0, client.height() * 15.0, menuBar);
        // The sliders reach the right edge; the transport panel keeps a margin below.
        QCOMPARE(l.brightnessPanel.right() + 1, client.width());
        QVERIFY(l.transportPanel.bottom() < client.height());
        QVERIFY(l.listFrame.bottom() < l.speedPanel.top());
        QVERIFY(l.speedPanel.bottom() < l.transportPanel.top());
        // The six buttons fit inside the panel.
        for (const QRect& button : l.transportButtons)
            QVERIFY(QRect(QPoint(0, 0), l.transportPanel.size()).contains(button));
        // Time labels run along the graph strip and end inside their frame.
        QVERIFY(l.timeLabels[20].right() < l.timeAxis.width());
        QVERIFY(l.timeAxis.top() > l.graphStrip.bottom());
    }

    // The window at its default size, a middle size and maximised on a 1920 × 1080 screen, each
    // with a 21-pixel menu bar: the frame view at 4:3, as large as fits left of the panel and
    // above the graph, centred there; the graph strip as wide as the window allows; the right
    // column at its default sizes against the right edge.
    void windowSizes_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("frameView");
        QTest::addColumn<int>("stripWidth");
        QTest::newRow("default") << QSize(859, 568) << QRect(16, 0, 582, 437) << 480;
        // Strip top (11685 - 1720) / 15 = 664; width (19200 - 5680) / 15 = 901.3. Frame view
        // height 664 - 21 + 5, left (1280 - 239 - 6.7 - 864) / 2 = 85.2.
        QTest::newRow("1280 x 800") << QSize(1280, 779) << QRect(85, 0, 864, 648) << 901;
        // Strip top (15885 - 1720) / 15 = 944.3; width (28800 - 5680) / 15 = 1541.3.
        QTest::newRow("1920 x 1080") << QSize(1920, 1059) << QRect(219, 0, 1237, 928) << 1541;
        // A tall window: the width binds, the frame view centred in the height.
        QTest::newRow("859 x 1000") << QSize(859, 979) << QRect(0, 194, 613, 459) << 480;
    }
    void windowSizes() {
        QFETCH(QSize, client);
        QFETCH(QRect, frameView);
        QFETCH(int, stripWidth);
        const PlayerLayout l = playerLayout(client.width() * 15.0, client.height() * 15.0, MenuBar);
        const PlayerLayout design = playerLayout(InnerWidth, InnerHeight, MenuBar);
        QCOMPARE(l.frameView, frameView);
        QCOMPARE(l.graphStrip.width(), stripWidth);
        QCOMPARE(l.graphStrip.height(), design.graphStrip.height());

        // The right column keeps its sizes, as far from the right edge as at the default size.
        const int widthGained = client.width() - 859;
        const int heightGained = client.height() - 568;
        for (const auto member : {&PlayerLayout::infoPanel, &PlayerLayout::folderButtonFrame,
                                  &PlayerLayout::listFrame}) {
            QCOMPARE((l.*member).size(), (design.*member).size());
            QVERIFY(qAbs((l.*member).left() - (design.*member).left() - widthGained) <= 1);
            QCOMPARE((l.*member).top(), (design.*member).top());
        }
        for (const auto member : {&PlayerLayout::speedPanel, &PlayerLayout::brightnessPanel,
                                  &PlayerLayout::transportPanel}) {
            QCOMPARE((l.*member).size(), (design.*member).size());
            QVERIFY(qAbs((l.*member).left() - (design.*member).left() - widthGained) <= 1);
            QVERIFY(qAbs((l.*member).top() - (design.*member).top() - heightGained) <= 1);
        }
        QCOMPARE(l.brightnessPanel.right() + 1, client.width());
        // The same scales and marks along a longer strip: the last time label near its end, the
        // trigger mark under the twelfth second.
        QVERIFY(qAbs(l.timeAxis.left() + l.timeLabels[20].left() - l.graphStrip.right()) <
                stripWidth / 50 + 3);
        QVERIFY(qAbs(l.shockMark.center().x() - l.graphStrip.left() - stripWidth * 12 / 20) <= 2);
        // The working box low in the middle of the frame view.
        QVERIFY(l.frameView.contains(l.progressBox));
        QVERIFY(qAbs(l.progressBox.center().x() - l.frameView.center().x()) <= 1);

        const QRect window(QPoint(0, 0), client);
        const QRect timeLabels(l.timeAxis.topLeft(),
                               QSize(l.timeAxis.width(), l.timeLabels[0].height()));
        const QList<std::pair<const char*, QRect>> placed{
            {"frame view", l.frameView},
            {"graph strip", l.graphStrip},
            {"scale", l.scaleFrame},
            {"time labels", timeLabels},
            {"toggles", l.togglePanel},
            {"information panel", l.infoPanel},
            {"folder button", l.folderButtonFrame},
            {"list", l.listFrame},
            {"sliders", l.speedPanel.united(l.brightnessPanel)},
            {"transport", l.transportPanel}};
        for (qsizetype i = 0; i < placed.size(); ++i) {
            QVERIFY2(window.contains(placed[i].second), placed[i].first);
            for (qsizetype j = i + 1; j < placed.size(); ++j)
                QVERIFY2(!placed[i].second.intersects(placed[j].second),
                         qPrintable(QStringLiteral("%1 / %2").arg(QLatin1String(placed[i].first),
                                                                  QLatin1String(placed[j].first))));
        }
    }

    // Full screen: the frame view is the screen; the graph and the transport panel share the bar
    // along its foot, side by side.
    void fullScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<int>("stripWidth");
        // Toggles end at 1920 - 239 - 16 = 1665; strip (24975 + 3905 - 5680) / 15 = 1546.7.
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QRect(0, 957, 1920, 123) << 1547;
        QTest::newRow("1400 x 1000") << QSize(1400, 1000) << QRect(0, 877, 1400, 123) << 1027;
    }
    void fullScreen() {
        QFETCH(QSize, screen);
        QFETCH(QRect, bar);
        QFETCH(int, stripWidth);
        const PlayerLayout l = fullScreenPlayerLayout(screen);
        const PlayerLayout design = playerLayout(InnerWidth, InnerHeight, MenuBar);
        QCOMPARE(l.frameView, QRect(QPoint(0, 0), screen));
        QCOMPARE(l.fullScreenBar, bar);
        QCOMPARE(l.graphStrip.width(), stripWidth);
        QCOMPARE(l.transportPanel.size(), design.transportPanel.size());
        QCOMPARE(l.transportPanel.right(), screen.width() - 9);
        QVERIFY(l.progressBox.top() > screen.height() / 2 && l.progressBox.bottom() < bar.top());
        QCOMPARE(l.progressText.bottom() + 1, l.progressBox.top());
        const QRect timeLabels(l.timeAxis.topLeft(),
                               QSize(l.timeAxis.width(), l.timeLabels[0].height()));
        const QList<QRect> inBar{l.graphStrip, l.scaleFrame, timeLabels, l.togglePanel,
                                 l.transportPanel};
        for (qsizetype i = 0; i < inBar.size(); ++i) {
            QVERIFY2(bar.contains(inBar[i]), qPrintable(QString::number(i)));
            for (qsizetype j = i + 1; j < inBar.size(); ++j)
                QVERIFY2(!inBar[i].intersects(inBar[j]), qPrintable(QString::number(j)));
        }
    }
};

QTEST_GUILESS_MAIN(TestPlayerLayout)
#include "test_player_layout.moc"
