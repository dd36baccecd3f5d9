#include "player/player_layout.h"

#include "player/twips.h"

namespace movra {

namespace {

// A control's place in twips, as the window design gives it and the start-up steps change it.
struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

QRect pixels(const Box& box) {
    return {twipsToPixels(box.left), twipsToPixels(box.top), twipsToPixels(box.width),
            twipsToPixels(box.height)};
}

int roundedPixels(double pixels) {
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

// The design places, in twips. Controls that the start-up steps move keep their design
// values here too, because some steps read a size the design gave.
struct Design {
    Box mTITLE{210, 180, 3195, 2445};
    Box Picture1{3480, 1860, 1710, 630};
    Box Picture17{8280, 3420, 675, 525};
    Box WORKING{3870, 3000, 5115, 255};
    Box Picture7{3510, -30, 3435, 1785};
    Box Text1{60, 120, 3255, 450};
    Box Text10{90, 630, 3255, 450};
    Box Text2{180, 1170, 1725, 375};
    Box Text3{2760, 1260, 585, 375};
    Box Frame3{5670, 6210, 2505, 405};
    Box Command1{840, 0, 675, 405};
    Box Frame4{7110, 30, 1875, 1515};
    Box ListView1{90, 60, 1605, 1365};
    Box sPANEL{240, 3870, 3690, 645};
    std::array<Box, 6> transport{{{120, 90, 495, 495},
                                  {690, 90, 495, 495},
                                  {1260, 90, 495, 495},
                                  {1830, 90, 495, 495},
                                  {2400, 90, 495, 495},
                                  {2970, 90, 495, 495}}};
    // The slider panels: a name on the left, the track to its right with the end names above
    // its ends, the knob centred on the track.
    Box Picture9{5670, 2520, 3825, 615};
    Box Label1{60, 105, 540, 330};
    Box sWIDTH{660, 225, 3045, 90};
    Box sSLID{2085, 165, 180, 210};
    Box Label2{660, 15, 240, 180};
    Box Label3{3465, 15, 240, 180};
    Box Picture15{5640, 1710, 3825, 800};
    Box Label4{60, 285, 540, 330};
    Box pWIDTH{660, 405, 3045, 90};
    Box pSLID{2085, 345, 180, 210};
    Box Label6{660, 195, 240, 180};
    Box Label5{3465, 195, 240, 180};
    Box Label8{2010, 135, 450, 210};
    Box Picture6{-30, 4740, 6345, 1425};
    Box Frame1{7410, 3390, 795, 1275};
    Box scaleLabel{0, 0, 645, 195};
    Box Frame2{210, 6330, 4995, 315};
    Box timeLabel{0, 0, 195, 255};
    Box Picture16{6420, 4710, 875, 1455};
    std::array<Box, 4> toggles{
        {{90, 0, 675, 330}, {90, 360, 675, 330}, {90, 720, 675, 330}, {90, 1080, 675, 330}}};
    Box mark{0, 0, 240, 240};
    Box workArea{0, 0, 1305, 1065};
};

struct GraphArea {
    Box Picture6, Picture16, Picture8, Frame1, Frame2;
    std::array<Box, 5> scaleLabels;
    std::array<Box, 21> timeLabels;
};

// L1 to L14: the graph strip along the bottom with its scale, time labels and trigger mark.
GraphArea layoutGraphArea(const Design& d, double w, double h) {
    GraphArea g{d.Picture6, d.Picture16, d.mark, d.Frame1, d.Frame2, {}, {}};
    g.timeLabels.fill(d.timeLabel);
    g.scaleLabels.fill(d.scaleLabel);

    g.Picture6.top = h - g.Picture6.height - g.timeLabels[0].height - 40;
    g.Picture6.left = 800;
    g.Picture6.width = w - 5680;
    g.Picture16.top = g.Picture6.top;
    g.Picture16.left = g.Picture6.left + g.Picture6.width + 100;
    g.Picture16.height = g.Picture6.height;
    for (int i = 0; i < 21; ++i) {
        g.timeLabels[i].top = 0;
        g.timeLabels[i].left = i * (g.Picture6.width / 20) * 0.99;
    }
    g.Picture8.top = g.Picture6.top + g.Picture6.height + 30;
    g.Picture8.left = g.Picture6.width / 20 * 12 + g.Picture6.left - g.Picture8.width / 2;
    g.Frame2.top = h - g.timeLabels[0].height;
    g.Frame2.left = g.Picture6.left - 35;
    g.Frame2.width = GraphScaleWidth + 100;
    g.Frame1.top = g.Picture6.top - 70;
    g.Frame1.height = g.Picture6.height + 100;
    g.Frame1.left = 0;
    g.scaleLabels[0].top = 0;
    g.scaleLabels[0].left = 100;
    const std::array<double, 4> below{350, 680, 1020, 1350};
    for (int i = 0; i < 4; ++i) {
        g.scaleLabels[i + 1].top = g.scaleLabels[0].top + below[i];
        g.scaleLabels[i + 1].left = g.scaleLabels[0].left;
    }
    return g;
}

struct RightColumn {
    Box Picture7, Text1, Text10, Text2, Frame3, Command1, Frame4, ListView1, sPANEL;
    Box Picture9, sWIDTH, sSLID, Label3, Picture15, pWIDTH, pSLID, Label5, Label8;
};

// L15 to L25: the information panel, the folder button, the list and the transport panel.
void layoutPanelAndList(RightColumn& r, double w, double h) {
    r.Text1.width = r.Picture7.width;
    r.Text10.width = r.Picture7.width;
    r.Picture7.top = 0;
    r.Picture7.height = 1700;
    r.Picture7.width = w - 9300;
    r.Picture7.left = w - r.Picture7.width - 100;
    r.Text1.left = (r.Picture7.width - r.Text1.width) / 2;
    r.Text2.left = (r.Picture7.width - r.Text2.width) / 2;
    r.Frame3.top = r.Picture7.height + 100;
    r.Frame3.left = r.Picture7.left;
    r.Frame3.width = r.Picture7.width;
    r.Command1.top = 0;
    r.Command1.left = 0;
    r.Command1.width = r.Picture7.width;
    r.Frame4.top = r.Picture7.height + r.Command1.height + 150;
    r.Frame4.height = 4100;
    r.Frame4.width = r.Picture7.width;
    r.Frame4.left = r.Picture7.left;
    r.ListView1 = {0, 0, r.Frame4.width, r.Frame4.height};
    r.sPANEL.left = r.Picture7.left;
    r.sPANEL.width = r.Picture7.width;
    r.sPANEL.top = h - r.sPANEL.height - 350;
}

// L26 to L33: the brightness and speed sliders stacked above the transport panel. The panels
// have no border, so their scale width is their width.
void layoutSliders(RightColumn& r) {
    r.Picture9.left = r.sPANEL.left;
    r.Picture9.width = r.sPANEL.width + 100;
    r.Picture9.height = r.sPANEL.height * 2 / 3;
    r.Picture9.top = r.sPANEL.top - r.Picture9.height - 60;
    r.sWIDTH.width = r.Picture9.width - 700;
    r.Label3.left = r.sWIDTH.left + r.sWIDTH.width - r.Label3.width;
    r.sSLID.left = r.sWIDTH.width / 2 + r.sWIDTH.left - r.sSLID.width / 2;

    r.Picture15.left = r.sPANEL.left;
    r.Picture15.width = r.sPANEL.width + 100;
    r.Picture15.height = r.sPANEL.height;
    r.Picture15.top = r.sPANEL.top - r.Picture9.height - r.Picture15.height;
    r.pWIDTH.width = r.Picture15.width - 700;
    r.Label5.left = r.pWIDTH.left + r.pWIDTH.width - r.Label5.width;
    r.Label8.top = r.pSLID.top - r.Label8.height;
    r.Label8.left = r.pSLID.left;
    r.pSLID.left = r.pWIDTH.width / 2 + r.pWIDTH.left - r.pSLID.width / 2;
}

RightColumn layoutRightColumn(const Design& d, double w, double h) {
    RightColumn r{d.Picture7, d.Text1,     d.Text10, d.Text2,    d.Frame3, d.Command1,
                  d.Frame4,   d.ListView1, d.sPANEL, d.Picture9, d.sWIDTH, d.sSLID,
                  d.Label3,   d.Picture15, d.pWIDTH, d.pSLID,    d.Label5, d.Label8};
    layoutPanelAndList(r, w, h);
    layoutSliders(r);
    return r;
}

// L34 to L41, in pixels: the frame view fills the space left of the panel above the graph
// strip at 4:3, and the progress box sits low in its middle.
void layoutFrameView(PlayerLayout& out, const Design& d, double w, int menuBarPixels) {
    QRect& title = out.mTITLE;
    title.setHeight(out.Picture6.top() - menuBarPixels + 5);
    title.setWidth(title.height() * 4 / 3);
    title.moveTop(0);
    const double panelWidth = out.Picture7.width();
    title.moveLeft(roundedPixels(
        (w / TwipsPerPixel - panelWidth - title.width() - 100.0 / TwipsPerPixel) / 2));

    QRect& working = out.WORKING;
    working = pixels(d.WORKING);
    working.moveTop(
        roundedPixels((title.height() + menuBarPixels - working.height() - 10) * 4.0 / 5.0));
    working.moveLeft(roundedPixels((title.width() - working.width()) / 2.0 + title.left()));
    out.Label7 = QRect(0, 0, working.width(), working.height());

    out.Picture1 = QRect(5, 0, 400 * 4 / 3, 400);
}

void copyGraphArea(PlayerLayout& out, const Design& d, const GraphArea& g) {
    out.Picture6 = pixels(g.Picture6);
    out.Picture16 = pixels(g.Picture16);
    out.Picture8 = pixels(g.Picture8);
    out.Picture14 = out.Picture8;
    out.Frame1 = pixels(g.Frame1);
    out.Frame2 = pixels(g.Frame2);
    QRect* scale[] = {&out.Text4, &out.Text5, &out.Text6, &out.Text7, &out.Text8};
    for (int i = 0; i < 5; ++i)
        *scale[i] = pixels(g.scaleLabels[i]);
    for (int i = 0; i < 21; ++i)
        out.Text9[i] = pixels(g.timeLabels[i]);
    QRect* images[] = {&out.Image17, &out.Image18, &out.Image19, &out.Image20};
    QRect* checks[] = {&out.Check4, &out.Check1, &out.Check2, &out.Check3};
    for (int i = 0; i < 4; ++i) {
        *images[i] = pixels(d.toggles[i]);
        *checks[i] = *images[i];
    }
}

void copyRightColumn(PlayerLayout& out, const Design& d, const RightColumn& r) {
    out.Picture7 = pixels(r.Picture7);
    out.Text1 = pixels(r.Text1);
    out.Text10 = pixels(r.Text10);
    out.Text2 = pixels(r.Text2);
    out.Text3 = pixels(d.Text3);
    out.Frame3 = pixels(r.Frame3);
    out.Command1 = pixels(r.Command1);
    out.Frame4 = pixels(r.Frame4);
    out.ListView1 = pixels(r.ListView1);
    out.sPANEL = pixels(r.sPANEL);
    QRect* buttons[] = {&out.Picture2,  &out.Picture3, &out.Picture10,
                        &out.Picture11, &out.Picture4, &out.Picture19};
    for (int i = 0; i < 6; ++i)
        *buttons[i] = pixels(d.transport[i]);
    out.Picture9 = pixels(r.Picture9);
    out.Label1 = pixels(d.Label1);
    out.sWIDTH = pixels(r.sWIDTH);
    out.sSLID = pixels(r.sSLID);
    out.Label2 = pixels(d.Label2);
    out.Label3 = pixels(r.Label3);
    out.Picture15 = pixels(r.Picture15);
    out.Label4 = pixels(d.Label4);
    out.pWIDTH = pixels(r.pWIDTH);
    out.pSLID = pixels(r.pSLID);
    out.Label6 = pixels(d.Label6);
    out.Label5 = pixels(r.Label5);
    out.Label8 = pixels(r.Label8);
}

} // namespace

QSize form1WidgetSize() {
    return {twipsToPixels(Form1OuterWidthTwips) - 2 * ClassicBorderPixels,
            twipsToPixels(Form1OuterHeightTwips) - 2 * ClassicBorderPixels - ClassicCaptionPixels};
}

PlayerLayout playerLayout(double innerWidthTwips, double innerHeightTwips, int menuBarPixels) {
    const Design d;
    PlayerLayout out;
    copyGraphArea(out, d, layoutGraphArea(d, innerWidthTwips, innerHeightTwips));
    copyRightColumn(out, d, layoutRightColumn(d, innerWidthTwips, innerHeightTwips));
    out.Picture17 = pixels(d.Picture17);
    out.Picture12 = pixels(d.workArea);
    out.Picture13 = pixels(d.workArea);
    layoutFrameView(out, d, innerWidthTwips, menuBarPixels);
    return out;
}

} // namespace movra
