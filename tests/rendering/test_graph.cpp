#include "recording/frame_info.h"
#include "recording/frame_table.h"
#include "recording/numbers.h"
#include "rendering/graph.h"
#include "rendering/picture_box.h"
#include "state/player_state.h"

#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

namespace {

// A strip 7240 units across whose height is 1400 units (twips): one pixel is 10 units.
struct GraphFixture {
    PictureBox strip{724, 140};
    LoadedRecording frames;
    PlayerState player;
    RecordingParams params;
    GraphToggles toggles;
    Graph graph{strip, frames, player, params, toggles};
    ScaleLabels labels;

    GraphFixture() {
        strip.setBackColor(QColor(0, 0, 64));
        strip.setScale(0, 0, GraphScaleWidth, 1400);
        graph.setLabelListener([this](const ScaleLabels& l) { labels = l; });
        frames.recreate(193);
        params.triggerOffset = 0;
    }

    // Frames 1 .. count, each with these readings.
    void fill(int count, const QString& x, const QString& y, const QString& z, double composite) {
        for (int k = 1; k <= count; ++k) {
            frames.frames[k].path = u"frame%1"_s.arg(k);
            frames.frames[k].g = {leadingNumber(x), leadingNumber(y), leadingNumber(z), composite};
        }
        frames.frameCount = static_cast<std::int16_t>(count);
        ++frames.revision;
    }

    QRgb at(double x, double y) const {
        const QPointF p = strip.toPixels({x, y});
        return strip.image().pixel(static_cast<int>(p.x()), static_cast<int>(p.y())) & 0xffffff;
    }

    // The pixel column of unit x holds this colour somewhere.
    bool columnHas(double x, QRgb colour) const {
        const int px = static_cast<int>(strip.toPixels({x, 0}).x());
        for (int y = 0; y < strip.heightPixels(); ++y) {
            if ((strip.image().pixel(px, y) & 0xffffff) == (colour & 0xffffff))
                return true;
        }
        return false;
    }
};

constexpr QRgb Red = 0xff0000;
constexpr QRgb Yellow = 0xffff00;
constexpr QRgb Cyan = 0x00ffff;
constexpr QRgb Green = 0x00ff00;

} // namespace

class TestGraph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scale_data() {
        QTest::addColumn<double>("peak");
        QTest::addColumn<int>("fullScale");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("half");
        QTest::newRow("0.99") << 0.99 << 1 << u"+1.000G"_s << u"+0.500G"_s;
        QTest::newRow("exactly 1") << 1.0 << 2 << u"+2.000G"_s << u"+1.000G"_s;
        QTest::newRow("1.99") << 1.99 << 2 << u"+2.000G"_s << u"+1.000G"_s;
        QTest::newRow("exactly 2") << 2.0 << 4 << u"+4.000G"_s << u"+2.000G"_s;
        QTest::newRow("nothing loaded") << 0.0 << 1 << u"+1.000G"_s << u"+0.500G"_s;
    }
    void scale() {
        QFETCH(double, peak);
        GraphFixture f;
        f.frames.peakG = peak;
        f.graph.draw();
        QTEST(f.graph.fullScale(), "fullScale");
        QTEST(f.labels[0], "top");
        QTEST(f.labels[1], "half");
        QCOMPARE(f.labels[2], u" 0.000G"_s);
        QCOMPARE(f.labels[4], QLatin1Char('-') + f.labels[0].mid(1));
    }

    void gridAndLines() {
        GraphFixture f;
        f.graph.drawGrid();
        QCOMPARE(f.at(4338, 100), Red);      // the trigger line
        QCOMPARE(f.at(362, 100), 0x323232u); // a one-second line
        QCOMPARE(f.at(100, 700), 0x808080u); // the zero line
        QCOMPARE(f.at(100, 100), 0x000040u); // the background
    }

    // Scale 2, height 1400: 1.00 G lies at y = 350, -2.00 G at the bottom edge.
    void curvePositions() {
        GraphFixture f;
        f.fill(150, u"01.00"_s, u"00.00"_s, u"00.00"_s, 1.0);
        f.frames.peakG = 1.5;
        f.toggles = {true, true, false, false};
        f.player.frameIndex = 0;
        f.graph.draw();
        QCOMPARE(f.at(50 * SlotWidth, 350), Cyan); // the composite is drawn over the up-down curve
        QVERIFY(f.columnHas(50 * SlotWidth, Cyan));
        // The cursor of frame 0 stands at slot triggerOffset.
        QCOMPARE(f.at(0, 1200), Yellow);
    }

    // A strip that took another size (a wider window) gets again what it showed: the full graph,
    // or the empty one.
    void redrawAfterResizeRepeatsTheLastDrawing() {
        GraphFixture f;
        f.fill(150, u"01.00"_s, u"00.00"_s, u"00.00"_s, 1.0);
        f.frames.peakG = 1.5;
        f.toggles = {true, true, false, false};
        f.graph.draw();
        f.strip.resize(1448, 140);
        f.strip.setScale(0, 0, GraphScaleWidth, 1400);
        f.graph.redraw();
        QCOMPARE(f.at(50 * SlotWidth, 350), Cyan);

        f.graph.drawGrid();
        f.strip.resize(900, 140);
        f.strip.setScale(0, 0, GraphScaleWidth, 1400);
        f.graph.redraw();
        QVERIFY(!f.columnHas(50 * SlotWidth, Cyan));
        QCOMPARE(f.at(4338, 100), Red);
    }

    void cursorNextToTheTriggerLine() {
        GraphFixture f;
        f.strip.resize(1448, 140); // five units to a pixel: the two lines one pixel apart
        f.params.triggerOffset = 30;
        f.fill(150, u"00.10"_s, u"00.00"_s, u"00.00"_s, 0.1);
        f.player.frameIndex = 85;
        f.graph.draw();
        QVERIFY(f.columnHas(4330.46875, Yellow));
        QVERIFY(f.columnHas(4338, Red));
    }

    // The curves stop where the frames stop, and start again after a gap.
    void curvesBreakAtEmptyEntries() {
        GraphFixture f;
        f.fill(100, u"00.00"_s, u"00.00"_s, u"00.00"_s, 1.0);
        f.frames.frames[40].path = QString();
        f.frames.frameCount = 150;
        f.frames.peakG = 1.5;
        f.player.frameIndex = 1;
        f.graph.draw();
        const double y = 350; // 1.0 G on scale 2
        QCOMPARE(f.at(20.5 * SlotWidth, y), Cyan);
        QVERIFY(f.at(40 * SlotWidth, y) != Cyan);   // no segment into the gap
        QVERIFY(f.at(40.6 * SlotWidth, y) != Cyan); // nor out of it
        QCOMPARE(f.at(60.5 * SlotWidth, y), Cyan);
        QVERIFY(f.at(120.5 * SlotWidth, y) != Cyan);
    }

    void allTogglesOff() {
        GraphFixture f;
        f.fill(100, u"01.00"_s, u"01.00"_s, u"01.00"_s, 1.73);
        f.toggles = {false, false, false, false};
        f.frames.peakG = 1.73;
        f.graph.draw();
        for (int x = 1; x < 7230; x += 37) {
            QVERIFY(!f.columnHas(x, Cyan));
            QVERIFY(!f.columnHas(x, Green));
        }
    }

    // Redrawing after a change of any input draws again; the same inputs keep the picture.
    void redrawFollowsItsInputs() {
        GraphFixture f;
        f.fill(100, u"00.00"_s, u"00.00"_s, u"00.00"_s, 0.5);
        f.player.frameIndex = 10;
        f.graph.draw();
        const std::uint64_t drawn = f.strip.revision();
        f.graph.draw();
        QCOMPARE(f.strip.revision(), drawn);
        f.player.frameIndex = 11;
        f.graph.draw();
        QVERIFY(f.strip.revision() != drawn);
        QVERIFY(f.columnHas(11 * SlotWidth, Yellow));
        f.graph.drawGrid();
        f.graph.draw();
        QVERIFY(f.columnHas(11 * SlotWidth, Yellow));
    }
};

QTEST_MAIN(TestGraph)
#include "test_graph.moc"
