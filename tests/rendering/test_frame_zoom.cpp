/*
 * Checks the arithmetic that fits, zooms and drags a frame on a view, using numbers alone and
 * drawing nothing. Each test builds its own FrameZoom, gives it a view and usually a picture size,
 * feeds it requests, then reads back the zoom, scale and rectangle or the mapping between view and
 * picture points. Tests with a _data partner run once per row. No state passes between tests or
 * rows, so a row must list every request it depends on.
 */
#include "rendering/frame_zoom.h"

#include <QTest>

using namespace movra;

namespace {

using Kind = FrameZoomRequest::Kind;
using Requests = QList<FrameZoomRequest>;

// The camera's frame on the player's default frame view and on a full 1920 × 1080 screen.
const QSizeF Frame(640, 480);
// Slightly taller than 4:3, so the 640 × 480 frame meets the sides and leaves its margin above and
// below. The full screen is wider than 4:3, so there the height binds and the margins fall at the
// sides.
const QSizeF DefaultView(582, 437);
const QSizeF FullScreen(1920, 1080);

// Gives back a zoom with both sizes set before any request, since the fit scale depends on the two
// together.
FrameZoom zoomOn(QSizeF view, const Requests& requests = {}) {
    FrameZoom zoom;
    zoom.setView(view);
    zoom.setPicture(Frame);
    // Order matters: every request starts from the state the one before left, limits included.
    for (const FrameZoomRequest& request : requests)
        zoom.apply(request);
    return zoom;
}

// The tolerance is absolute because many expected edges are exactly 0, where a relative comparison
// would allow no rounding error at all.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

bool near(QPointF a, QPointF b) {
    return near(a.x(), b.x()) && near(a.y(), b.y());
}

bool near(const QRectF& a, const QRectF& b) {
    return near(a.topLeft(), b.topLeft()) && near(a.width(), b.width()) &&
           near(a.height(), b.height());
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, after the unnamed
// namespace closes. The Requests columns below pass through Qt's meta-type system.
Q_DECLARE_METATYPE(Requests)

class TestFrameZoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a sequence of requests leaves: the zoom (1 = the whole frame), the screen pixels to a
    // frame pixel, and where the frame lies on the view.
    void requests_data() {
        // Each row must stream its values in this column order and with these exact types, and the
        // names must match those in QFETCH.
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<Requests>("requests");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("picture");
        const double fit = 582.0 / 640; // the width binds: 437 / 480 is larger
        const QPointF middle(291, 218.5);
        QTest::newRow("fit: whole, centred, a quarter-pixel margin above and below")
            << DefaultView << Requests{} << 1.0 << fit << QRectF(0, 0.25, 582, 436.5);
        // A notch multiplies the zoom by the fourth root of 2. Doubling about (291, 218.5) takes
        // the left edge from 0 to -291 and the top from 0.25 to -218.
        QTest::newRow("four notches double it about the middle")
            << DefaultView << Requests{FrameZoomRequest::wheel(4, middle)} << 2.0 << 2 * fit
            << QRectF(-291, -218, 1164, 873);
        QTest::newRow("a step in is two notches")
            << DefaultView << Requests{FrameZoomRequest::of(Kind::StepIn)} << std::sqrt(2.0)
            << std::sqrt(2.0) * fit
            << QRectF(291 - 320 * std::sqrt(2.0) * fit, 218.5 - 240 * std::sqrt(2.0) * fit,
                      640 * std::sqrt(2.0) * fit, 480 * std::sqrt(2.0) * fit);
        // Thirty notches alone would be 2^7.5, about 181 times, so the limit decides.
        QTest::newRow("no further than 8 times")
            << DefaultView << Requests{FrameZoomRequest::wheel(30, middle)} << 8.0 << 8 * fit
            << QRectF(291 - 2560 * fit, 218.5 - 1920 * fit, 5120 * fit, 3840 * fit);
        // Unlimited, the two would leave 2^(-5/4), about 0.42. The limit also brings the frame
        // back to its centred place.
        QTest::newRow("no smaller than the whole frame")
            << DefaultView
            << Requests{FrameZoomRequest::wheel(4, middle), FrameZoomRequest::wheel(-9, middle)}
            << 1.0 << fit << QRectF(0, 0.25, 582, 436.5);
        QTest::newRow("a step out from the fit stays")
            << DefaultView << Requests{FrameZoomRequest::of(Kind::StepOut)} << 1.0 << fit
            << QRectF(0, 0.25, 582, 436.5);
        QTest::newRow("fit after a zoom and a drag")
            << DefaultView
            << Requests{FrameZoomRequest::wheel(6, {10, 10}), FrameZoomRequest::pan({40, -30}),
                        FrameZoomRequest::of(Kind::Fit)}
            << 1.0 << fit << QRectF(0, 0.25, 582, 436.5);
        // The frame is larger than the view here, so the centred edges are negative: (582 - 640) /
        // 2 = -29 and (437 - 480) / 2 = -21.5.
        QTest::newRow("1:1 on the default view, about the middle")
            << DefaultView << Requests{FrameZoomRequest::of(Kind::OneToOne)} << 1 / fit << 1.0
            << QRectF(-29, -21.5, 640, 480);
        QTest::newRow("fit on a full screen: 2.25 times, side margins")
            << FullScreen << Requests{} << 1.0 << 2.25 << QRectF(240, 0, 1440, 1080);
        QTest::newRow("1:1 on a full screen is smaller than the fit, centred")
            << FullScreen << Requests{FrameZoomRequest::of(Kind::OneToOne)} << 1 / 2.25 << 1.0
            << QRectF(640, 300, 640, 480);
        // 1:1 starts below the usual lower limit of 1, at 0.444. Zooming out must neither shrink
        // it further nor jump it up to the fit, and the pointer at the corner must not shift it.
        QTest::newRow("from 1:1 below the fit the wheel goes no smaller")
            << FullScreen
            << Requests{FrameZoomRequest::of(Kind::OneToOne), FrameZoomRequest::wheel(-4, {0, 0})}
            << 1 / 2.25 << 1.0 << QRectF(640, 300, 640, 480);
        QTest::newRow("a drag at the fit moves nothing")
            << DefaultView << Requests{FrameZoomRequest::pan({50, 40})} << 1.0 << fit
            << QRectF(0, 0.25, 582, 436.5);
        QTest::newRow("a drag moves the zoomed frame with the pointer")
            << DefaultView
            << Requests{FrameZoomRequest::wheel(4, middle), FrameZoomRequest::pan({50, -40})} << 2.0
            << 2 * fit << QRectF(-241, -258, 1164, 873);
        // The left edge would go from -291 to 609 but stops at 0. The top would go from -218 to
        // -1118 but stops at -436, where the frame's bottom meets the view's.
        QTest::newRow("a drag stops where the frame's edge meets the view's")
            << DefaultView
            << Requests{FrameZoomRequest::wheel(4, middle), FrameZoomRequest::pan({900, -900})}
            << 2.0 << 2 * fit << QRectF(0, 437 - 873, 1164, 873);
        // Doubled, the frame is 2880 × 2160 with its corner at (-480, -540). The drag stops at x =
        // 1920 - 2880 = -960, and y keeps its -540.
        QTest::newRow("on a full screen at 2 times the height covers, the width drags")
            << FullScreen
            << Requests{FrameZoomRequest::wheel(4, {960, 540}), FrameZoomRequest::pan({-5000, 0})}
            << 2.0 << 4.5 << QRectF(1920 - 2880, 0, 2880, 2160).translated(0, -540);
    }
    void requests() {
        QFETCH(QSizeF, view);
        QFETCH(Requests, requests);
        QFETCH(double, zoom);
        QFETCH(double, scale);
        QFETCH(QRectF, picture);
        const FrameZoom result = zoomOn(view, requests);
        // A failed check ends the row, so a rectangle reported wrong below comes with a zoom and
        // scale that were right.
        QVERIFY2(near(result.zoom(), zoom), qPrintable(QString::number(result.zoom())));
        QVERIFY2(near(result.scale(), scale), qPrintable(QString::number(result.scale())));
        const QRectF shown = result.pictureRect();
        QVERIFY2(near(shown, picture), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(shown.width())
                                                      .arg(shown.height())));
    }

    // On a screen at 200 %, 1:1 is one frame pixel to one device pixel: half a view pixel.
    void oneToOneOnDevicePixels() {
        FrameZoom zoom;
        zoom.setPixelRatio(2);
        zoom.setView(QSizeF(960, 540));
        zoom.setPicture(Frame);
        // The fit is 540 / 480 = 1.125 view pixels to a frame pixel, or 2.25 device pixels, so it
        // must not count as 1:1.
        QVERIFY(!zoom.oneToOne());
        zoom.apply(FrameZoomRequest::of(Kind::OneToOne));
        QVERIFY(zoom.oneToOne());
        QVERIFY(near(zoom.scale(), 0.5));
        QVERIFY(near(zoom.pictureRect(), QRectF(320, 150, 320, 240)));
    }

    // The wheel keeps the frame pixel under the pointer where it is, but where that would pull
    // an edge of the frame into the view.
    void wheelKeepsThePixelUnderThePointer_data() {
        // Rows must keep the zoom within 1 to 8 and the frame's edges outside the view, or a limit
        // would break the exact equalities checked below.
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<Requests>("before");
        QTest::addColumn<double>("notches");
        QTest::addColumn<QPointF>("pointer");
        QTest::newRow("in at the car ahead")
            << DefaultView << Requests{} << 8.0 << QPointF(300, 260);
        QTest::newRow("one notch near a corner")
            << DefaultView << Requests{} << 1.0 << QPointF(5, 5);
        QTest::newRow("a part of a notch") << DefaultView << Requests{} << 0.25 << QPointF(400, 90);
        QTest::newRow("out again, zoomed")
            << DefaultView << Requests{FrameZoomRequest::wheel(8, {291, 218.5})} << -2.0
            << QPointF(200, 150);
        QTest::newRow("in on a full screen")
            << FullScreen << Requests{} << 4.0 << QPointF(1000, 700);
    }
    void wheelKeepsThePixelUnderThePointer() {
        QFETCH(QSizeF, view);
        QFETCH(Requests, before);
        QFETCH(double, notches);
        QFETCH(QPointF, pointer);
        FrameZoom zoom = zoomOn(view, before);
        // Taken before the wheel turns, as the request changes both the mapping and the scale.
        const QPointF pixel = zoom.toPicture(pointer);
        const double scale = zoom.scale();
        zoom.apply(FrameZoomRequest::wheel(notches, pointer));
        QVERIFY(near(zoom.scale(), scale * std::pow(2.0, notches / 4)));
        QVERIFY2(
            near(zoom.toView(pixel), pointer),
            qPrintable(
                QStringLiteral("%1,%2").arg(zoom.toView(pixel).x()).arg(zoom.toView(pixel).y())));
    }

    // Doubling about y = 0 would carry the frame's top from 0.25 to 0.5 and widen the gap, so the
    // edge is held at 0. At the other corner the bottom would go from 436.75 to 436.5 and is held
    // at 437.
    void wheelAtAnEdgeKeepsTheFrameOverTheView() {
        // The pointer in the quarter-pixel margin above the frame, and below it.
        FrameZoom zoom = zoomOn(DefaultView, {FrameZoomRequest::wheel(4, {0, 0})});
        QVERIFY(near(zoom.pictureRect().topLeft(), QPointF(0, 0)));
        zoom = zoomOn(DefaultView, {FrameZoomRequest::wheel(4, {582, 437})});
        QVERIFY(near(zoom.pictureRect().bottomRight(), QPointF(582, 437)));
    }

    // Playing on, the frames keep the zoom and the place; a resized view keeps them too, and a
    // frame of another size keeps the same part of the picture in the middle.
    void sizesKeepTheZoomAndThePlace() {
        // Zooming about an off-middle point moves the centre away from the frame's middle, so a
        // lost place would show.
        FrameZoom zoom = zoomOn(DefaultView, {FrameZoomRequest::wheel(8, {100, 100})});
        const QPointF centre = zoom.centre();
        zoom.setPicture(Frame);
        QCOMPARE(zoom.centre(), centre);
        QCOMPARE(zoom.zoom(), 4.0);

        // Twice the default view each way: the fit scale doubles, and the same part of the frame
        // stays in sight.
        zoom.setView(QSizeF(1164, 874));
        QCOMPARE(zoom.zoom(), 4.0);
        QVERIFY(near(zoom.centre(), centre));

        // The centre is counted in picture pixels, so at half the size the same place has half the
        // coordinates.
        zoom.setPicture(QSizeF(320, 240));
        QVERIFY(near(zoom.centre(), centre / 2));
        zoom.reset();
        QCOMPARE(zoom.zoom(), 1.0);
        QVERIFY(near(zoom.centre(), QPointF(160, 120)));
    }

    // With no view or picture set, a fit scale worked out from empty sizes could divide by zero.
    // The results must stay finite through each kind of request that uses the scale.
    void nothingToShowIsHarmless() {
        FrameZoom zoom;
        zoom.apply(FrameZoomRequest::wheel(4, {10, 10}));
        zoom.apply(FrameZoomRequest::pan({10, 10}));
        zoom.apply(FrameZoomRequest::of(Kind::OneToOne));
        QVERIFY(std::isfinite(zoom.scale()));
        QVERIFY(std::isfinite(zoom.centre().x()));
    }
};

// The tests use only value types such as QSizeF and QRectF, so a core application without a
// display is enough.
QTEST_GUILESS_MAIN(TestFrameZoom)
#include "test_frame_zoom.moc"
