#include "SkinPainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <map>
#include <string>

#include "core/FormModel.h"
#include "core/ZelvoLayout.h"

namespace VeskSkins {
namespace {

using vesk::Control;
using vesk::ControlKind;
using vesk::FormModel;

// The colour outside the shape. Nothing inside the shape uses it.
const QColor kTransparent(255, 0, 255);

// A calm dark panel; light text on it and on the button faces (contrast well
// above 4.5 : 1); one accent colour, for what concerns the air.
const QColor kBody(0x1f, 0x25, 0x33);
const QColor kBodyEdge(0x55, 0x60, 0x78);
const QColor kBodyShadow(0x11, 0x15, 0x1e);
const QColor kWell(0x0c, 0x0f, 0x16);
const QColor kFaceTop(0x4a, 0x55, 0x6e);
const QColor kFaceBottom(0x34, 0x3d, 0x52);
const QColor kFaceEdge(0x7d, 0x8a, 0xa6);
const QColor kLabel(0xf2, 0xf4, 0xf8);
const QColor kCaption(0xb4, 0xbe, 0xd2);
const QColor kAccent(0xff, 0x6b, 0x5b);

// 8 pt at 96 dots per inch is 10.7 pixels: no text is smaller than 11.
constexpr int kCaptionPx = 11;

QFont Font(int px, bool bold = false, bool condensed = false) {
    QFont f(condensed ? "DejaVu Sans Condensed" : "DejaVu Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    f.setStretch(condensed ? QFont::SemiCondensed : QFont::Unstretched);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QSize SizeOf(int viewStyle) {
    switch (viewStyle) {
        case 2:
            return {520, 346};
        case 3:
            return {800, 80};
        case 4:
            return {110, 520};
        default:
            return {520, 346};
    }
}

// The outline of each view. Normal: the panel without the bulletin row at
// its bottom, a foot at the right keeping the volume buttons. Extended: the
// whole panel. Horizontal toolbar: one row. Vertical toolbar: one column, a
// head wide enough for its close mark; the group button, which it does not
// carry, lies outside.
QPainterPath Outline(int viewStyle) {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    switch (viewStyle) {
        case 2:
            p.addRoundedRect(QRectF(0, 0, 520, 346), 16, 16);
            break;
        case 3:
            p.addRoundedRect(QRectF(0, 0, 800, 80), 14, 14);
            break;
        case 4:
            p.addRoundedRect(QRectF(0, 0, 110, 60), 14, 14);
            p.addRoundedRect(QRectF(0, 8, 98, 512), 14, 14);
            break;
        default:
            p.addRoundedRect(QRectF(0, 0, 520, 316), 16, 16);
            p.addRoundedRect(QRectF(410, 200, 110, 146), 16, 16);
            p.addRect(QRectF(410, 200, 40, 116));
            break;
    }
    return p.simplified();
}

// The short label painted on an image button; empty for buttons the skin
// does not paint.
QString LabelOf(const std::string& control, int viewStyle) {
    const bool toolbar = viewStyle >= 3;
    static const std::map<std::string, const char*> labels = {
        {"cmdMessage(1)", "Msg 1"}, {"cmdMessage(2)", "Msg 2"},     {"cmdMessage(3)", "Msg 3"},
        {"cmdMessage(4)", "Msg 4"}, {"cmdMonitor", "Monitor"},      {"cmdMemo", "Memo"},
        {"cmdPlay", "Play"},        {"cmdRecord", "Record"},        {"cmdStop", "STOP"},
        {"cmdTune", "Tune"},        {"cmdMakeGroup", "New Group"},  {"cmdStationID", "Station ID"},
        {"cmdReset", "Reset"},      {"cmdSaveRXBuffer", "Save RX"}, {"cmdVolume(0)", "Rec Lvl"},
        {"cmdVolume(1)", "Volume"}};
    if (toolbar && control == "cmdStationID") return "Stn ID";
    auto it = labels.find(control);
    return it == labels.end() ? QString() : QString::fromUtf8(it->second);
}

QRectF Absolute(const FormModel& form, const Control& c) {
    vesk::ControlRect r = c.Rect();
    if (!c.Parent().empty()) {
        const vesk::ControlRect& pr = form[c.Parent()].Rect();
        r.x += pr.x;
        r.y += pr.y;
    }
    return QRectF(r.x, r.y, r.w, r.h);
}

void ButtonFace(QPainter& p, const QRectF& r, const QString& label, bool strong) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kFaceTop);
    g.setColorAt(1, kFaceBottom);
    p.setPen(QPen(kBodyShadow, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(-0.5, 0.5, 0.5, 1.5), 4, 4);  // drop shadow
    p.setPen(QPen(kFaceEdge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(kLabel);
    const int px = r.height() >= 24 ? 13 : kCaptionPx;
    const bool narrow = r.width() < 54;
    p.setFont(Font(px, strong || r.height() >= 24, narrow));
    p.drawText(r, Qt::AlignCenter, label);
}

void CloseMark(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kCaption, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center();
    const double h = std::min(r.width(), r.height()) / 2 - 1;
    p.drawLine(c + QPointF(-h, -h), c + QPointF(h, h));
    p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
}

void Well(QPainter& p, const QRectF& r, double grow, double radius) {
    p.setPen(QPen(kBodyShadow, 1));
    p.setBrush(kWell);
    p.drawRoundedRect(r.adjusted(-grow, -grow, grow, grow), radius, radius);
}

void Caption(QPainter& p, const QRectF& r, const QString& text, int align,
             const QColor& colour = kCaption, bool bold = false) {
    p.setPen(colour);
    p.setFont(Font(kCaptionPx, bold, true));
    p.drawText(r, align, text);
}

// The panel: body with a bevelled edge, clipped to the outline.
void Body(QPainter& p, const QPainterPath& outline, const QSize& size) {
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, kBody.lighter(118));
    g.setColorAt(1, kBody);
    p.fillPath(outline, g);
    p.setPen(QPen(kBodyEdge, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

// Grip dots where the vertical toolbar is best taken to drag it.
void Grip(QPainter& p, const QPointF& at) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBodyEdge);
    for (int i = 0; i < 6; ++i) {
        p.drawEllipse(at + QPointF(i * 6, 0), 1.3, 1.3);
        p.drawEllipse(at + QPointF(i * 6, 4), 1.3, 1.3);
    }
}

void PaintControls(QPainter& p, const FormModel& form, int viewStyle) {
    const QPainterPath outline = Outline(viewStyle);
    for (const auto& cp : form.Controls()) {
        const Control& c = *cp;
        const QRectF r = Absolute(form, c);
        // What the view cuts away (wholly or in part) gets no face.
        if (!outline.contains(r)) continue;
        const std::string& n = c.Name();
        if (c.Parent() == "pbxNews(0)" || c.Parent() == "pbxNews(1)") continue;
        switch (c.Kind()) {
            case ControlKind::Button:
                if (n == "cmdClose(0)" || n == "cmdClose(1)") {
                    // The first close mark is painted in the Normal view only: it
                    // is out of use in the Extended view, lies on the third
                    // memory button in the horizontal toolbar and outside the
                    // vertical one.
                    if (n == "cmdClose(1)" || viewStyle == 1) CloseMark(p, r);
                } else if (n == "cmdOpMode") {
                    // The memory-mode switch: its picture shows "ON" for four
                    // memories.
                    Well(p, r, 1.5, 2);
                    Caption(p, QRectF(r.right() + 4, r.top() - 2, 32, 14), "4 / 2",
                            Qt::AlignLeft | Qt::AlignVCenter);
                } else if (!LabelOf(n, viewStyle).isEmpty()) {
                    ButtonFace(p, r, LabelOf(n, viewStyle), n == "cmdStop");
                }
                break;
            case ControlKind::Lamp:
                Well(p, r, 2, 3);
                break;
            case ControlKind::ListBox:
            case ControlKind::TextBox:
                if (c.Parent().empty()) Well(p, r, 1, 2);
                break;
            case ControlKind::Frame:
                Well(p, r, 3, 4);
                break;
            case ControlKind::PictureBox:
                Well(p, r, 2, 3);
                break;
            case ControlKind::DigitDisplay:
                Well(p, r, viewStyle >= 3 ? 2 : 3, 4);
                break;
            default:
                break;
        }
    }
}

// Captions for what has no label of its own: the three lamps of the top
// bar, the loops and delay columns, the countdown, the bulletin row.
void PaintCaptions(QPainter& p, const FormModel& form, int viewStyle) {
    const QRectF play = Absolute(form, form["shpPlay"]);
    const QRectF rec = Absolute(form, form["shpRecord"]);
    const QRectF tx = Absolute(form, form["shpXmit"]);
    struct Lamp {
        QRectF r;
        const char* text;
        QColor colour;
    };
    const Lamp lamps[] = {{play, "PLAY", kCaption}, {rec, "REC", kCaption}, {tx, "TX", kAccent}};
    for (const Lamp& l : lamps) {
        if (viewStyle == 3)  // stacked: captions at the left
            Caption(p, QRectF(l.r.left() - 36, l.r.center().y() - 6, 32, 12), l.text,
                    Qt::AlignRight | Qt::AlignVCenter, l.colour, true);
        else if (viewStyle == 4)  // in a row at the bottom: captions above
            Caption(p, QRectF(l.r.center().x() - 16, l.r.top() - 14, 32, 12), l.text,
                    Qt::AlignCenter, l.colour, true);
        else  // below, clear of the close mark above the transmit lamp
            Caption(p, QRectF(l.r.center().x() - 16, l.r.bottom() + 2, 32, 12), l.text,
                    Qt::AlignCenter, l.colour, true);
    }
    const QRectF id = Absolute(form, form["dbxIDTimer"]);
    if (viewStyle <= 2) {
        Caption(p, QRectF(id.left(), id.bottom() + 4, id.width(), 12), "NEXT ID", Qt::AlignCenter);
        // Loops and delay columns, under the second frame.
        const QRectF f1 = Absolute(form, form["FrameControls(1)"]);
        Caption(p, QRectF(f1.left(), f1.bottom() + 3, 40, 12), "Loops",
                Qt::AlignLeft | Qt::AlignVCenter);
        Caption(p, QRectF(f1.right() - 40, f1.bottom() + 3, 40, 12), "Delay",
                Qt::AlignRight | Qt::AlignVCenter);
        // The name of the keyer.
        p.setPen(kCaption);
        p.setFont(Font(13, true));
        p.drawText(QRectF(236, 12, 170, 18), Qt::AlignLeft | Qt::AlignVCenter, "VESK-2");
        p.setFont(Font(kCaptionPx, false, true));
        p.drawText(QRectF(300, 12, 110, 18), Qt::AlignLeft | Qt::AlignVCenter, "Voice Keyer");
        if (viewStyle == 2)
            Caption(p, QRectF(16, 320, 76, 15), "Bulletin", Qt::AlignRight | Qt::AlignVCenter);
    }
}

}  // namespace

QSize SkinSize(int viewStyle) {
    return SizeOf(viewStyle);
}

QImage DrawSkin(int viewStyle, int scale) {
    const QSize size = SizeOf(viewStyle);
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(kTransparent);
    image.setDevicePixelRatio(scale);

    FormModel form("ZelvoControl", vesk::kMainWindowCaption, vesk::kMainWindowWidth,
                   vesk::kMainWindowHeight);
    vesk::BuildZelvoModel(form);
    vesk::PlaceControls(form, viewStyle == 3 ? 2 : viewStyle == 4 ? 3 : 1);

    QPainter p(&image);
    const QPainterPath outline = Outline(viewStyle);
    // The shape's own edge is drawn without smoothing, so that every pixel
    // is either inside (panel colour) or outside (the transparent colour).
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(outline, kBody);
    p.setClipPath(outline);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Body(p, outline, size);
    if (viewStyle == 4) Grip(p, QPointF(20, 6));
    PaintControls(p, form, viewStyle);
    PaintCaptions(p, form, viewStyle);
    p.end();

    // The shape is exactly the outline filled without smoothing: a pixel that
    // smoothing at the edge blended with the outside colour goes outside.
    QImage shape(size * scale, QImage::Format_RGB32);
    shape.fill(Qt::black);
    QPainter sp(&shape);
    sp.scale(scale, scale);
    sp.setRenderHint(QPainter::Antialiasing, false);
    sp.fillPath(outline, Qt::white);
    sp.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(in[x]) == 0) row[x] = kTransparent.rgb();
    }
    image.setPixelColor(0, image.height() - 1, kTransparent);
    return image;
}

QImage DrawHoverFace(int number, int scale) {
    const QSize size = number == 101 ? QSize(53, 21) : number == 102 ? QSize(92, 29) : QSize(118, 30);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    // A rounded bar lit from its centre: bright enough to see at a glance,
    // thin enough to read the painted label through it.
    QRadialGradient g(r.center(), size.width() / 2.0);
    g.setColorAt(0, QColor(150, 200, 255, 120));
    g.setColorAt(0.6, QColor(110, 170, 255, 60));
    g.setColorAt(1, QColor(90, 150, 255, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 200, 255, 200), 1));
    p.drawRoundedRect(r, size.height() / 2.5, size.height() / 2.5);
    return image;
}

// The icon on a 64 x 64 grid: a rounded tile, a waveform and an on-air lamp.
// DrawIcon paints it, IconSvg writes the same shapes as a scalable picture.
namespace icon {
const QRectF kTile(3, 3, 58, 58);
constexpr double kTileRadius = 12;
constexpr double kTileEdge = 2;
constexpr double kWaveX0 = 10, kWaveStep = 5.5, kWaveWidth = 3.5;
constexpr double kWaveY[] = {38, 30, 44, 22, 50, 28, 42, 34, 38};
const QRectF kLamp(40, 10, 14, 7);
constexpr double kLampRadius = 3;
QColor TileTop() { return kBody.lighter(140); }
}  // namespace icon

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 64.0;
    p.scale(s, s);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, icon::TileTop());
    g.setColorAt(1, kBody);
    p.setBrush(g);
    p.setPen(QPen(kBodyEdge, icon::kTileEdge));
    p.drawRoundedRect(icon::kTile, icon::kTileRadius, icon::kTileRadius);
    QPainterPath wave;
    wave.moveTo(icon::kWaveX0, icon::kWaveY[0]);
    for (int i = 1; i < 9; ++i) wave.lineTo(icon::kWaveX0 + i * icon::kWaveStep, icon::kWaveY[i]);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kLabel, icon::kWaveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wave);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(icon::kLamp, icon::kLampRadius, icon::kLampRadius);
    return image;
}

QString IconSvg() {
    auto n = [](double v) { return QString::number(v); };
    QString points;
    for (int i = 0; i < 9; ++i) {
        if (i) points += ' ';
        points += n(icon::kWaveX0 + i * icon::kWaveStep) + ',' + n(icon::kWaveY[i]);
    }
    const QRectF& t = icon::kTile;
    const QRectF& l = icon::kLamp;
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
               "viewBox=\"0 0 64 64\">\n"
               "  <defs>\n"
               "    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"64\" "
               "gradientUnits=\"userSpaceOnUse\">\n"
               "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
               "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
               "    </linearGradient>\n"
               "  </defs>\n"
               "  <rect x=\"%3\" y=\"%4\" width=\"%5\" height=\"%6\" rx=\"%7\" "
               "fill=\"url(#tile)\" stroke=\"%8\" stroke-width=\"%9\"/>\n")
               .arg(icon::TileTop().name(), kBody.name(), n(t.x()), n(t.y()), n(t.width()),
                    n(t.height()), n(icon::kTileRadius), kBodyEdge.name(), n(icon::kTileEdge)) +
           QStringLiteral(
               "  <polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
               "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
               "  <rect x=\"%4\" y=\"%5\" width=\"%6\" height=\"%7\" rx=\"%8\" "
               "fill=\"%9\"/>\n"
               "</svg>\n")
               .arg(points, kLabel.name(), n(icon::kWaveWidth), n(l.x()), n(l.y()), n(l.width()),
                    n(l.height()), n(icon::kLampRadius), kAccent.name());
}

}  // namespace VeskSkins
