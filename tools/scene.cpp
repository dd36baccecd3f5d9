/*
 * Paints the frames of a synthetic drive: a road through a windscreen, with a car ahead, roadside
 * things, a bonnet and camera noise. The RoadScene constructor does all the random drawing once,
 * filling a table of motion per frame, a backdrop image, a car colour, a noise buffer and two
 * shading tables. After that, frame() only reads these, looks up its row of the table, builds a
 * View from it and lets the draw functions paint from back to front before applyGrain finishes the
 * bytes. Positions are in metres on a flat road and become pixels through View, while roadside
 * things come from hashes instead of the random engine, so a frame needs no knowledge of the ones
 * before it.
 */
#include "scene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace movra::samplecard {

double SeededRandom::normal() {
    // Box–Muller; 1 - u keeps the logarithm's argument above zero.
    const double u = 1.0 - uniform();
    // A statement of its own, so that u is drawn before v with every compiler; inside one
    // expression the order would be open.
    const double v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

// Each step can be undone, so different inputs give different outputs. The multiplications wrap at
// 64 bits, which is well defined for unsigned values.
std::uint64_t mixBits(std::uint64_t value) {
    // splitmix64's finaliser
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

double hashUnit(std::uint64_t value) {
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the divisor is 2^53.
    // The largest result is therefore just under 1 and never rounds up to it.
    return static_cast<double>(mixBits(value) >> 11) / 9007199254740992.0;
}

namespace {

constexpr int BaseHorizon = 212;
constexpr double Focal = 470.0;      // pixels per metre at one metre
constexpr double CameraHeight = 1.2; // metres above the road
// Ground positions are divided by z, so nothing may be projected at z = 0. At 1 m the road lies at
// row 212 + 564 = 776, well below the picture's last row, so the cut is not seen.
constexpr double NearZ = 1.0;
// At this distance the road ends about 0.14 pixels below the horizon, so it seems to reach it.
constexpr double FarZ = 4000.0;
constexpr double SightZ = 260.0; // farther away everything is too small to be worth drawing
// Spare noise bytes past one picture's worth, which let frame() start reading at different places.
// The largest start, 4092, must stay within this.
constexpr int GrainSlack = 4096;
constexpr int ShakeMargin = 12; // the backdrop's spare rows for the camera's jolt

struct Look {
    QRgb skyTop, skyHorizon, hills, groundFar, groundNear, road, marking, foliage, trunk, pole,
        bonnet;
    double sunX;  // fraction of the width; negative: no sun in the picture
    double sunUp; // pixels above the horizon
    QRgb sunGlow;
    bool night;
};

// The position in this table is the variant number, so reordering the rows changes the picture for
// existing settings, and adding one changes what the modulo in the constructor yields.
constexpr std::array<Look, 6> Looks{{
    // clear afternoon
    {0xff3c76c4, 0xffc6dcef, 0xff7d988e, 0xff819656, 0xff4d7a2b, 0xff595a5f, 0xffecece6, 0xff3f6c2b,
     0xff5b4432, 0xff77726b, 0xff283242, -1, 0, 0, false},
    // early morning, sun low on the left
    {0xff5f8fc8, 0xfff6dcb4, 0xff8c8f97, 0xff8e8e5a, 0xff556f2f, 0xff5f5e61, 0xffe8e4da, 0xff41602d,
     0xff4e3b2c, 0xff6e6860, 0xff5a1e20, 0.2, 38, 0xfffff0c0, false},
    // dusk
    {0xff1f2c5c, 0xffef9a5a, 0xff3d3a4c, 0xff4d4a35, 0xff2c311d, 0xff3d3b40, 0xffd0c8bc, 0xff26351e,
     0xff33261d, 0xff4a4540, 0xff1c1c22, 0.66, 14, 0xffffb060, false},
    // winter morning, snow on the verges
    {0xff8fadca, 0xffe6edf2, 0xffb5c0c8, 0xffd6dcdc, 0xffc3cac6, 0xff505258, 0xfff2f2ee, 0xff36503f,
     0xff4b3d33, 0xff6a6865, 0xffb8bcc2, 0.82, 95, 0xfffffaf0, false},
    // overcast noon
    {0xff8e959c, 0xffd3d6d8, 0xff8b9690, 0xff7a8762, 0xff56693a, 0xff5b5c5e, 0xffdedfda, 0xff46603a,
     0xff56473a, 0xff6f6d69, 0xff3a3f36, -1, 0, 0, false},
    // night
    {0xff04060e, 0xff1a2235, 0xff0b0f18, 0xff10150f, 0xff0d110b, 0xff1c1c20, 0xff8c8a84, 0xff0d150c,
     0xff120e0b, 0xff1a1a1c, 0xff0a0a0c, -1, 0, 0, true},
}};

constexpr std::array<QRgb, 6> CarColours{0xffd8d8d4, 0xff9a1c1c, 0xff1f3b6e,
                                         0xff2b2b2e, 0xffb7b9bd, 0xff3f5f3c};

// Blends channel by channel from a (t = 0) to b (t = 1), with t clamped. Alpha is dropped and the
// result is opaque. For example, a red of 89 mixed 0.15 towards black gives 75.65, rounded to 76.
QColor mixed(QRgb a, QRgb b, double t) {
    const auto channel = [t](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
    };
    return QColor(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                  channel(qBlue(a), qBlue(b)));
}

// Eases from 0 to 1 with no slope at either end, so motion starts and stops gently: 0.25 gives
// about 0.156 and 0.5 gives 0.5.
double smoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// Perspective of a flat road seen from the driver's eye.
struct View {
    double horizon;
    double cameraX;

    // Needs z above 0. With the horizon at 212 and the camera at 0, the point x = 0, z = 10 lands
    // at column 320, row 212 + 56.4 = 268.4. Moving the camera right shifts the ground left, and
    // near things more than far ones.
    QPointF ground(double x, double z) const {
        return {RoadScene::Width / 2.0 + Focal * (x - cameraX) / z,
                horizon + Focal * CameraHeight / z};
    }
    // Pixels per metre at depth z. It shares Focal with ground(), so a thing's size matches its
    // position: 47 pixels per metre at 10 m.
    static double scale(double z) { return Focal / z; }
};

// Distant things fade into the sky's horizon colour.
QColor hazed(const Look& look, QRgb colour, double z) {
    // Half faded at 150 m and held at 0.75 from 225 m on, so the farthest things keep a quarter of
    // their own colour.
    return mixed(colour, look.skyHorizon, std::min(0.75, z / 300.0));
}

// The hills are given relative to the horizon, with negative y upwards. The order matters: the
// hills cover a low sun, and the ground then covers the foot of the hills, which reaches two
// pixels below the horizon.
void drawSkyAndGround(QPainter& p, const Look& look, const View& view, const QPolygonF& hills) {
    QLinearGradient sky(0, 0, 0, view.horizon);
    sky.setColorAt(0, QColor::fromRgb(look.skyTop));
    sky.setColorAt(1, QColor::fromRgb(look.skyHorizon));
    p.fillRect(QRectF(0, 0, RoadScene::Width, view.horizon + 1), sky);

    if (look.sunX >= 0) {
        const QPointF sun(look.sunX * RoadScene::Width, view.horizon - look.sunUp);
        QRadialGradient glow(sun, 150);
        QColor core = QColor::fromRgb(look.sunGlow);
        // The first two stops make a solid disc of 0.08 * 150 = 12 pixels. The glow then drops to
        // alpha 90 at 30 pixels and to nothing at 150, where the filled square touches the circle.
        glow.setColorAt(0, core);
        glow.setColorAt(0.08, core);
        core.setAlpha(90);
        glow.setColorAt(0.2, core);
        core.setAlpha(0);
        glow.setColorAt(1, core);
        p.fillRect(QRectF(sun.x() - 150, sun.y() - 150, 300, 300), glow);
    }

    p.save();
    p.translate(0, view.horizon);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(look.hills));
    p.drawPolygon(hills);
    p.restore();

    QLinearGradient ground(0, view.horizon, 0, RoadScene::Height);
    ground.setColorAt(0, QColor::fromRgb(look.groundFar));
    ground.setColorAt(1, QColor::fromRgb(look.groundNear));
    p.fillRect(QRectF(0, view.horizon, RoadScene::Width, RoadScene::Height - view.horizon + 20),
               ground);
}

// The corners run around the outline, near side first, so that the polygon does not cross itself.
// Both depths must be above 0.
QPolygonF groundQuad(const View& view, double x0, double x1, double z0, double z1) {
    return QPolygonF{view.ground(x0, z0), view.ground(x1, z0), view.ground(x1, z1),
                     view.ground(x0, z1)};
}

// The camera's lane lies around x = 0, between the solid line ending at -1.75 and the dashes
// starting at 1.72; the other lane is to its right. The markings are painted last so that the
// seams do not cut through them.
void drawRoad(QPainter& p, const Look& look, const View& view, double travelled) {
    constexpr double LeftEdge = -2.1;
    constexpr double RightEdge = 5.7;
    p.setPen(Qt::NoPen);
    QLinearGradient asphalt(0, view.horizon, 0, RoadScene::Height);
    asphalt.setColorAt(0, mixed(look.road, look.skyHorizon, 0.45));
    asphalt.setColorAt(0.25, QColor::fromRgb(look.road));
    asphalt.setColorAt(1, mixed(look.road, 0xff000000, 0.15));
    p.setBrush(asphalt);
    p.drawPolygon(groundQuad(view, LeftEdge, RightEdge, NearZ, FarZ));

    // Tar seams across the road: the easiest thing for the eye to follow.
    constexpr double SeamPeriod = 23.0;
    p.setBrush(mixed(look.road, 0xff000000, 0.35));
    // Seams are fixed in the world and slide closer as travelled grows. At 100 m the loop starts
    // with j = 4, whose seam is at 99 - 100 = -1 and is skipped; the next one lies at 22. The
    // break is the only way out, and z grows by 23 each turn.
    for (double j = std::floor(travelled / SeamPeriod);; j += 1) {
        const double z = j * SeamPeriod + 7.0 - travelled;
        if (z > SightZ)
            break;
        if (z > NearZ)
            p.drawPolygon(groundQuad(view, LeftEdge, RightEdge, z, z + 0.35));
    }

    p.setBrush(QColor::fromRgb(look.marking));
    p.drawPolygon(groundQuad(view, -1.9, -1.75, NearZ, FarZ));
    p.drawPolygon(groundQuad(view, 5.35, 5.5, NearZ, FarZ));
    constexpr double DashPeriod = 12.0;
    constexpr double DashLength = 5.0;
    for (double j = std::floor(travelled / DashPeriod);; j += 1) {
        const double z0 = j * DashPeriod - travelled;
        if (z0 > SightZ)
            break;
        const double z1 = z0 + DashLength;
        // A dash partly behind the near limit is cut, not dropped, so it slides out of view
        // smoothly. At 98 m travelled, dash 8 runs from -2 to 3 and is drawn from 1 to 3.
        if (z1 > NearZ)
            p.drawPolygon(groundQuad(view, 1.72, 1.86, std::max(z0, NearZ), z1));
    }
}

enum class Kind { Pole, Tree, Sign };

struct Roadside {
    Kind kind;
    double x;
    double z;
    std::uint64_t id;
};

// Things along the road stand at fixed places in the world; their place and look come from a hash
// of their number, so they stay put as the car passes them.
void collectRow(std::vector<Roadside>& out, Kind kind, std::uint64_t row, double spacing,
                double presence, double x, double xSpread, double travelled) {
    // The hash moves a thing by less than 0.6 of the spacing, so successive ones are still more
    // than 0.4 of it apart and z always rises. That is why the loop may stop at the first one
    // beyond sight.
    for (double j = std::floor(travelled / spacing) - 1;; j += 1) {
        // The first j can be -1, and converting a negative double to an unsigned integer is
        // undefined; the added million keeps the value positive.
        const auto id = mixBits(row ^ static_cast<std::uint64_t>(j + 1e6));
        const double z = j * spacing + hashUnit(id) * spacing * 0.6 - travelled;
        if (z > SightZ)
            break;
        // Each property hashes its own number: id for the depth, id + 1 for presence, id + 2 for
        // the sideways place, and drawTree takes id + 3 and id + 4. Reusing one would tie two
        // properties together.
        if (z > 1.5 && hashUnit(id + 1) < presence)
            out.push_back({kind, x + hashUnit(id + 2) * xSpread, z, id});
    }
}

// Like the other roadside painters, it takes base as the foot on the ground and s as pixels per
// metre, and relies on drawRoadside having switched the pen off.
void drawPole(QPainter& p, const Look& look, QPointF base, double s, double z) {
    p.setBrush(hazed(look, look.pole, z));
    p.drawRect(QRectF(base.x() - 0.13 * s, base.y() - 8.0 * s, 0.26 * s, 8.0 * s));
    p.drawRect(QRectF(base.x() - 0.9 * s, base.y() - 7.4 * s, 1.8 * s, 0.14 * s));
}

void drawTree(QPainter& p, const Look& look, QPointF base, double s, const Roadside& tree) {
    // A factor from 0.8 up to 1.3 for the whole tree except the trunk's width. The crown's lower
    // edge is at 4.0 - 2.1 = 1.9 times it and the trunk's top at 2.4 times, so the two overlap
    // without a gap.
    const double height = 0.8 + hashUnit(tree.id + 3) * 0.5;
    p.setBrush(hazed(look, look.trunk, tree.z));
    p.drawRect(
        QRectF(base.x() - 0.17 * s, base.y() - 2.4 * s * height, 0.34 * s, 2.4 * s * height));
    // Darkens the leaves by up to 30 percent per tree. Haze comes afterwards, so far trees still
    // fade to the same sky colour.
    const QRgb leaf = mixed(look.foliage, 0xff000000, hashUnit(tree.id + 4) * 0.3).rgb();
    const QPointF crown(base.x(), base.y() - 4.0 * s * height);
    p.setBrush(hazed(look, leaf, tree.z));
    p.drawEllipse(crown, 1.9 * s * height, 2.1 * s * height);
    p.setBrush(hazed(look, mixed(leaf, look.skyHorizon, 0.18).rgb(), tree.z));
    p.drawEllipse(crown + QPointF(-0.5 * s, -0.6 * s) * height, 1.1 * s * height, 1.2 * s * height);
}

void drawSign(QPainter& p, const Look& look, QPointF base, double s, double z) {
    p.setBrush(hazed(look, look.pole, z));
    p.drawRect(QRectF(base.x() - 0.05 * s, base.y() - 2.6 * s, 0.1 * s, 2.6 * s));
    // The board spans 2.5 to 3.4 m above the ground and covers the top 0.1 m of the post.
    const QRectF board(base.x() - 0.7 * s, base.y() - 3.4 * s, 1.4 * s, 0.9 * s);
    p.setBrush(hazed(look, look.night ? 0xff30343c : 0xfff0f0f0, z));
    p.drawRect(board);
    p.setBrush(hazed(look, look.night ? 0xff10204a : 0xff1f4fa8, z));
    p.drawRect(board.adjusted(0.06 * s, 0.06 * s, -0.06 * s, -0.06 * s));
}

void drawRoadside(QPainter& p, const Look& look, const View& view, double travelled,
                  std::uint64_t seed) {
    std::vector<Roadside> things;
    // The number XORed into the seed tells the rows apart, so that two rows of trees do not share
    // one sequence of ids. Changing a tag or a spacing moves everything in that row.
    collectRow(things, Kind::Pole, seed ^ 1, 32.0, 0.95, -3.6, 0.2, travelled);
    collectRow(things, Kind::Tree, seed ^ 2, 13.0, 0.7, -9.5, 4.0, travelled);
    collectRow(things, Kind::Tree, seed ^ 3, 11.0, 0.8, 8.0, 6.0, travelled);
    collectRow(things, Kind::Sign, seed ^ 4, 95.0, 0.7, -2.8, 0.0, travelled);
    // Farthest first, so that nearer things paint over those behind them.
    std::sort(things.begin(), things.end(),
              [](const Roadside& a, const Roadside& b) { return a.z > b.z; });

    p.setPen(Qt::NoPen);
    for (const Roadside& thing : things) {
        const QPointF base = view.ground(thing.x, thing.z);
        const double s = View::scale(thing.z);
        switch (thing.kind) {
        case Kind::Pole:
            drawPole(p, look, base, s, thing.z);
            break;
        case Kind::Tree:
            drawTree(p, look, base, s, thing);
            break;
        case Kind::Sign:
            drawSign(p, look, base, s, thing.z);
            break;
        }
    }
}

// Only the alpha falls towards the rim, so the light fades out without an edge. The caller chooses
// the composition mode, and the brush is left changed.
void drawLightGlow(QPainter& p, QPointF centre, double radius, QColor colour) {
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, colour);
    colour.setAlpha(0);
    glow.setColorAt(1, colour);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

// The car stands at x = 0 in the lane, so it shifts in the picture only through the camera's own
// movement. Its parts are given in metres from the point on the road below it, and gap must be
// above 0; the motion table keeps it at 4.4 or more.
void drawCarAhead(QPainter& p, const Look& look, const View& view, double gap, QRgb paint,
                  bool braking) {
    const QPointF b = view.ground(0.0, gap);
    const double s = View::scale(gap);
    const auto at = [&](double x, double up) { return QPointF(b.x() + x * s, b.y() - up * s); };
    // Takes the lower left and upper right corners with heights counted upwards, and swaps them
    // into the top-left and bottom-right that QRectF expects. up0 must be the lower height.
    const auto box = [&](double x0, double up0, double x1, double up1) {
        return QRectF(at(x0, up1), at(x1, up0));
    };

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(QPointF(b.x(), b.y() - 0.02 * s), 1.05 * s, 0.16 * s);
    p.setBrush(QColor(18, 18, 20));
    // The wheels come before the body, which starts at 0.2 m and hides their upper part.
    p.drawRect(box(-0.8, 0.0, -0.5, 0.45));
    p.drawRect(box(0.5, 0.0, 0.8, 0.45));

    p.setBrush(hazed(look, paint, gap));
    p.drawRoundedRect(box(-0.86, 0.2, 0.86, 1.0), 0.08 * s, 0.08 * s);
    p.setBrush(hazed(look, mixed(paint, 0xff000000, 0.2).rgb(), gap));
    p.drawPolygon(QPolygonF{at(-0.8, 0.98), at(0.8, 0.98), at(0.62, 1.45), at(-0.62, 1.45)});
    QLinearGradient glass(at(0, 1.4), at(0, 1.02));
    glass.setColorAt(0, mixed(0xff15191e, look.skyHorizon, 0.35));
    glass.setColorAt(1, QColor(12, 14, 18));
    p.setBrush(glass);
    p.drawPolygon(QPolygonF{at(-0.7, 1.03), at(0.7, 1.03), at(0.56, 1.39), at(-0.56, 1.39)});

    p.setBrush(QColor(30, 30, 32));
    p.drawRect(box(-0.88, 0.18, 0.88, 0.36));
    p.setBrush(look.night ? QColor(150, 150, 140) : QColor(236, 236, 226));
    p.drawRect(box(-0.17, 0.45, 0.17, 0.62));

    // Braking wins over night: bright red when braking, a weaker red at night, and a dull unlit
    // lamp by day, which gets no glow.
    const bool lit = braking || look.night;
    const QColor lamp = braking ? QColor(255, 40, 30)
                        : lit   ? QColor(200, 20, 20)
                                : QColor(140, 20, 24);
    p.setBrush(lamp);
    p.drawRect(box(-0.84, 0.72, -0.58, 0.88));
    p.drawRect(box(0.58, 0.72, 0.84, 0.88));
    if (lit) {
        // Adds the light to what is already painted, so it can only brighten.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        // A lamp glows wider in the dark than against the daylight.
        const double reach = (look.night ? 0.5 : 0.3) * s;
        const QColor glow(braking ? 170 : 110, 10, 5);
        drawLightGlow(p, at(-0.71, 0.8), reach, glow);
        drawLightGlow(p, at(0.71, 0.8), reach, glow);
        // Has to be set back, or the bonnet painted later would be added to the road instead of
        // covering it.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void drawHeadlights(QPainter& p, const View& view) {
    p.save();
    p.setClipRect(QRectF(0, view.horizon, RoadScene::Width, RoadScene::Height));
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    // The centre lies at row 620, below the picture, and the radius reaches up to row 200, so the
    // light has almost faded out at the horizon. Being additive, it also brightens the car ahead,
    // which is already painted.
    QRadialGradient beam(QPointF(RoadScene::Width / 2.0, RoadScene::Height + 140), 420);
    beam.setColorAt(0, QColor(120, 112, 92));
    beam.setColorAt(0.55, QColor(60, 56, 44));
    beam.setColorAt(1, QColor(0, 0, 0));
    p.setBrush(beam);
    p.drawRect(QRectF(0, view.horizon, RoadScene::Width, RoadScene::Height));
    p.restore();
}

// Takes no View, so the bonnet stays still while the road jolts behind it. The curve's middle lies
// halfway between its ends and its control point, at H - 38, and the outline runs past the picture
// so that no side edge shows.
void drawBonnet(QPainter& p, const Look& look) {
    constexpr double W = RoadScene::Width;
    constexpr double H = RoadScene::Height;
    QPainterPath bonnet;
    bonnet.moveTo(-10, H + 5);
    bonnet.lineTo(-10, H - 18);
    bonnet.quadTo(W / 2, H - 58, W + 10, H - 18);
    bonnet.lineTo(W + 10, H + 5);
    bonnet.closeSubpath();
    QLinearGradient paint(0, H - 40, 0, H);
    paint.setColorAt(0, mixed(look.bonnet, look.skyHorizon, 0.35));
    paint.setColorAt(0.3, QColor::fromRgb(look.bonnet));
    paint.setColorAt(1, mixed(look.bonnet, 0xff000000, 0.4));
    p.setPen(Qt::NoPen);
    p.setBrush(paint);
    p.drawPath(bonnet);
}

// Runs over the picture's bytes in 16-bit steps with tables that stay in the first-level cache; the
// pointers do not overlap, which lets the compiler use vector instructions.
void applyGrain(QImage& image, const std::int8_t* __restrict noise,
                const std::uint8_t* __restrict columnShade, const std::uint8_t* rowShade) {
    constexpr int RowBytes = RoadScene::Width * 4;
    std::array<std::uint8_t, RowBytes> shade;
    for (int y = 0; y < RoadScene::Height; ++y) {
        // The product is at most 255 * 255 = 65025, which fits 16 bits. Shifting by 8 makes the
        // full shade 254, so a byte of 255 becomes 253 in the middle of the picture; in the top
        // left corner, with both shades at 222, it becomes 191.
        const std::uint16_t row = rowShade[y];
        for (int i = 0; i < RowBytes; ++i)
            shade[i] = static_cast<std::uint8_t>((row * columnShade[i]) >> 8);
        std::uint8_t* __restrict line = image.scanLine(y);
        for (int i = 0; i < RowBytes; ++i) {
            const auto darker = static_cast<std::int16_t>((line[i] * shade[i]) >> 8);
            // Noise of -3 to 3 can push the sum to -3 or 256, so it is clamped before narrowing;
            // otherwise black would wrap to near white.
            line[i] = static_cast<std::uint8_t>(
                std::clamp<std::int16_t>(static_cast<std::int16_t>(darker + noise[i]), 0, 255));
        }
        // Format_RGB32 wants its fourth byte 0xff.
        auto* pixels = reinterpret_cast<QRgb*>(line);
        for (int x = 0; x < RoadScene::Width; ++x)
            pixels[x] |= 0xff000000u;
        // Moves on by one line, so the caller must supply Width * Height * 4 bytes from the
        // pointer it passes.
        noise += RowBytes;
    }
}

} // namespace

int RoadScene::lookCount() {
    return static_cast<int>(Looks.size());
}

// The double modulo handles negative variants: with six looks, -1 gives 5 and 7 gives 1. The table
// has one entry more than there are frames because index 0 is not a frame, and a frame count below
// 1 counts as 1.
RoadScene::RoadScene(const SceneSettings& settings)
    : look_(((settings.variant % lookCount()) + lookCount()) % lookCount())
    , seed_(settings.seed)
    , motion_(static_cast<std::size_t>(std::max(settings.frameCount, 1)) + 1) {
    // One engine serves everything below in a fixed order: speed, phases, hills, car colour,
    // noise. An extra draw changes all that follows it for every seed.
    SeededRandom random(settings.seed);
    const double impact = std::clamp(settings.impact, 0.0, 1.0);
    const double t = settings.triggerFrame;
    const double speed = random.uniform(11.0, 18.0) / 10.0; // metres per frame
    const double brakeFrom = t - 14.0;
    // Braced initialisers are evaluated from left to right, so the four phases get the same draws
    // everywhere.
    const std::array<double, 4> phase{random.uniform(0, 6.3), random.uniform(0, 6.3),
                                      random.uniform(0, 6.3), random.uniform(0, 6.3)};
    // From 9 m for the slightest shock down to 4.4 m at full impact.
    const double nearGap = 9.0 - 4.6 * impact;

    double travelled = 0;
    for (std::size_t i = 1; i < motion_.size(); ++i) {
        const double k = static_cast<double>(i);
        Motion& m = motion_[i];
        double v = speed * (1.0 + 0.07 * std::sin(k * 0.031 + phase[0]));
        if (impact > 0 && k >= brakeFrom) {
            // Slows over the 14 frames before the trigger: full speed at first, 0.675 of it
            // halfway and 0.35 at the trigger. The decay on the next line starts from the same
            // 0.35, so the speed does not jump there. The curve depends only on impact being above
            // 0, not on its size.
            const double slowed = 1.0 - 0.65 * smoothStep((k - brakeFrom) / (t - brakeFrom));
            v = k <= t ? speed * slowed : speed * 0.35 * std::exp(-(k - t) / 6.0);
            m.braking = true;
        }
        // Adds nothing for frame 1, which is the origin of the distance.
        travelled += i > 1 ? v : 0;
        m.travelled = travelled;
        const double cruising = 18.0 + 5.0 * std::sin(k * 0.017 + phase[1]);
        // The gap closes over the 40 frames up to the trigger: still cruising at t - 40, halfway
        // at t - 20 and exactly nearGap at t.
        m.gap = impact > 0 ? cruising + (nearGap - cruising) * smoothStep((k - t + 40.0) / 40.0)
                           : cruising;
        // Holds the gap reached at the trigger by copying the previous entry, so the table must be
        // filled in ascending order. With a trigger before frame 1, the copy starts from entry 0
        // and its default of 20.
        if (impact > 0 && k > t)
            m.gap = motion_[i - 1].gap;
        m.cameraX = 0.22 * std::sin(k * 0.023 + phase[2]) + 0.07 * std::sin(k * 0.061 + phase[3]);
        // A damped swing around the trigger. At full impact, the frames from t - 1 to t + 2 get
        // -6, 5, 1 and -4 pixels, which stays within ShakeMargin. Rounding lets the backdrop move
        // by whole pixels, so it needs no resampling.
        if (k >= t - 1)
            m.shake = std::round(9.0 * impact * std::exp(-std::abs(k - t) / 2.5) *
                                 std::sin((k - t) * 2.3 + 0.6));
    }

    QPolygonF hills;
    hills << QPointF(-20, 2);
    double height = random.uniform(10, 40);
    for (double x = -20; x <= Width + 20; x += 16) {
        // A random walk kept between 4 and 48 pixels above the horizon, so the ridge never sinks
        // into the ground.
        height = std::clamp(height + random.uniform(-7, 7), 4.0, 48.0);
        hills << QPointF(x, -height);
    }
    hills << QPointF(Width + 20, 2);
    // Sky and fields do not move with the car: drawn once, copied into every frame.
    backdrop_ = QImage(Width, Height + 2 * ShakeMargin, QImage::Format_RGB32);
    {
        // The surrounding block ends the painter before the image is used as a source in frame().
        QPainter p(&backdrop_);
        p.setRenderHint(QPainter::Antialiasing);
        drawSkyAndGround(p, Looks[static_cast<std::size_t>(look_)],
                         View{BaseHorizon + ShakeMargin, 0.0}, hills);
    }

    // uniform() stays below 1, so the truncated index is at most 5.
    carColour_ = CarColours[static_cast<std::size_t>(random.uniform() * CarColours.size())];

    // Sensor noise and a darker rim, as a small camera lens gives.
    grain_.resize(static_cast<std::size_t>(Width * Height * 4 + GrainSlack));
    for (auto& g : grain_) {
        // Two four-bit draws summed: a triangular spread of -3 .. 3, cheap for a million bytes.
        const auto bits = static_cast<int>(random.bits() & 0xff);
        // Division truncates towards zero: 0xff gives 15 / 4 = 3, 0x00 gives -15 / 4 = -3, and
        // sums from -3 to 3 all give 0.
        g = static_cast<std::int8_t>(((bits & 15) + (bits >> 4) - 15) / 4);
    }
    // Falls with the square of the distance from the middle: 255 there and 222 at index 0.
    // applyGrain multiplies the column and row values, so the corners are darkest.
    const auto rim = [](int i, int n) {
        const double d = (2.0 * i - n) / n;
        return static_cast<std::uint8_t>(std::lround(255 * (1.0 - 0.13 * d * d)));
    };
    for (int x = 0; x < Width; ++x)
        std::fill_n(columnShade_.begin() + x * 4, 4, rim(x, Width));
    for (int y = 0; y < Height; ++y)
        rowShade_[static_cast<std::size_t>(y)] = rim(y, Height);
}

// Changes no member. A k outside the range is clamped, so 0 gives frame 1 and too large a number
// repeats the last frame.
QImage RoadScene::frame(int k) const {
    const auto index =
        static_cast<std::size_t>(std::clamp(k, 1, static_cast<int>(motion_.size()) - 1));
    const Motion& m = motion_[index];
    const Look& look = Looks[static_cast<std::size_t>(look_)];
    const View view{BaseHorizon + m.shake, m.cameraX};

    QImage image(Width, Height, QImage::Format_RGB32);
    {
        QPainter p(&image);
        // The new image starts with undefined contents, and this copy has to cover all of it. The
        // backdrop's horizon is at row 224, so the offset of shake - 12 puts it at 212 + shake,
        // exactly where view has it.
        p.drawImage(QPointF(0, m.shake - ShakeMargin), backdrop_);
        p.setRenderHint(QPainter::Antialiasing);
        drawRoad(p, look, view, m.travelled);
        drawRoadside(p, look, view, m.travelled, seed_);
        drawCarAhead(p, look, view, m.gap, carColour_, m.braking);
        if (look.night)
            drawHeadlights(p, view);
        // Painted after the headlights, so their light does not fall on it.
        drawBonnet(p, look);
    }
    // Picks one of 1024 starting points in the noise from the seed and the frame number, so the
    // grain changes between frames without new random draws, and a repeated call gives the same
    // pixels. Two frames may happen to share a start.
    const auto offset =
        static_cast<std::size_t>(mixBits(seed_ * 7919ULL + index) % (GrainSlack / 4) * 4);
    applyGrain(image, grain_.data() + offset, columnShade_.data(), rowShade_.data());
    return image;
}

} // namespace movra::samplecard
