/*
 * Paints the lamps and image buttons by hand and converts the model's rectangles and colours into
 * Qt's types. A button's look hangs on its label: ButtonLabel supplies the text, and an empty one
 * leaves the face to the skin beneath.
 */
#include "shell/ControlWidgets.h"

#include <QPainter>
#include <map>

#include "core/FormModel.h"

namespace vesk {

QRect RectOf(const Control& c) {
    const ControlRect& r = c.Rect();
    return QRect(r.x, r.y, r.w, r.h);
}

// Red sits in the lowest byte, the reverse of QColor's own 0xRRGGBB integers: 0x00FF8000 gives red
// 0, green 128, blue 255.
QColor ColorOf(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

LampWidget::LampWidget(QWidget* parent, uint32_t color) : QWidget(parent), color_(ColorOf(color)) {}

void LampWidget::SetLit(bool lit) {
    // An unchanged state costs no repaint, so callers may set it as often as they like.
    if (lit_ == lit) return;
    lit_ = lit;
    update();
}

void LampWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp
    // under antialiasing and inside the widget.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (lit_) {
        p.setPen(Qt::NoPen);
        p.setBrush(color_);
    } else {
        p.setPen(QPen(color_.darker(250), 1));
        p.setBrush(Qt::NoBrush);
    }
    p.drawRoundedRect(r, 2, 2);
}

ImageButton::ImageButton(QWidget* parent, QString label)
    : QWidget(parent), label_(std::move(label)) {}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool on = isEnabled();
    if (label_.isEmpty()) {
        // The skin paints the face: out of use, it is veiled (a close mark
        // that is out of use is simply not painted by its view's skin).
        if (!on && objectName().left(8) != "cmdClose") {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            // Alpha 150 of 255 leaves about two fifths of the skin's face showing through.
            p.setBrush(QColor(12, 15, 22, 150));
            p.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        return;
    }
    p.setPen(QColor(on ? 0x8090b0 : 0x404858));
    p.setBrush(QColor(on ? 0x26304a : 0x1c2232));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QFont f = font();
    // Text follows the height within 7 to 11 pixels: height 14 gives 8, height 30 is held at 11,
    // height 10 is raised to 7.
    f.setPixelSize(std::max(7, std::min(11, height() - 6)));
    p.setFont(f);
    p.setPen(on ? QColor(0xe0e8ff) : QColor(0x606878));
    p.drawText(rect(), Qt::AlignCenter, label_);
}

// A name not in the table gives an empty string, which makes an ImageButton the transparent kind.
QString ButtonLabel(const std::string& control) {
    static const std::map<std::string, const char*> labels = {
        {"cmdMessage(1)", "Msg 1"}, {"cmdMessage(2)", "Msg 2"},     {"cmdMessage(3)", "Msg 3"},
        {"cmdMessage(4)", "Msg 4"}, {"cmdMonitor", "Monitor"},      {"cmdMemo", "Memo"},
        {"cmdPlay", "Play"},        {"cmdRecord", "Record"},        {"cmdStop", "Stop"},
        {"cmdTune", "Tune"},        {"cmdMakeGroup", "New Group"},  {"cmdStationID", "Station ID"},
        {"cmdReset", "Reset"},      {"cmdSaveRXBuffer", "Save RX"}, {"cmdVolume(0)", "Rec Vol"},
        {"cmdVolume(1)", "Volume"}, {"cmdClose(0)", "x"},           {"cmdClose(1)", "x"},
        {"cmdNewsPlay", "Play"},    {"cmdNewsPause", "Pause"},      {"cmdNewsStop", "Stop"}};
    auto it = labels.find(control);
    return it == labels.end() ? QString() : QString::fromUtf8(it->second);
}

}  // namespace vesk
