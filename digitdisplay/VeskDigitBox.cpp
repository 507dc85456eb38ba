/*
 * Keeps the digit box's properties and draws them into an off-screen image that paint events copy
 * to the screen. A setter first brings its value into range and stores it, then hands over to
 * Changed, which redraws or resizes and only then emits the signals. The size follows from the
 * properties alone, so the box holds itself at that size and a resize from outside is answered by
 * fitting it again.
 */
#include "VeskDigitBox.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "CellText.h"
#include "DigitPainter.h"
#include "GlyphMetrics.h"

namespace VeskDigitDisplay {
namespace {

constexpr int kMaxPlaceHolders = 32767;

// Stored values are used as they are; where one has no row, size or format
// of its own it is read the way the setters would have replaced it.
int ColourRow(int colour) {
    return colour >= dgBlue && colour <= dgRed ? colour : dgGreen;
}
bool IsLarge(int size) {
    return size != dgSmall;
}

}  // namespace

// The opaque attribute stops Qt from clearing the background first, which fits because the image
// has the same size as the box. The first image is drawn here, before a paint event can ask for
// it.
VeskDigitBox::VeskDigitBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    SizeToContent();
}

std::string VeskDigitBox::CellText() const {
    CellTextOptions options;
    options.format = format_;
    options.placeHolders = placeHolders_;
    options.justify = justify_;
    options.error = error_;
    return MakeCellText(display_.toStdString(), options);
}

// The field must already hold its new value. Drawing comes before the signals, so a slot that
// reads Surface or sizeHint sees the new state. Signals go out even when the value written equals
// the old one.
void VeskDigitBox::Changed(const char* name, void (VeskDigitBox::*signal)(), bool resize) {
    if (resize) {
        SizeToContent();
    } else {
        Redraw();
    }
    emit(this->*signal)();
    emit PropertyChanged(QString::fromLatin1(name));
}

void VeskDigitBox::setDigitDisplay(const QString& value) {
    display_ = value;
    // The text has no part in sizeHint, so a redraw is enough.
    Changed("DigitDisplay", &VeskDigitBox::DigitDisplayChanged, false);
}

void VeskDigitBox::setDigitSize(int value) {
    size_ = value == dgSmall ? dgSmall : dgLarge;
    Changed("DigitSize", &VeskDigitBox::DigitSizeChanged, true);
}

void VeskDigitBox::setDigitPlaceHolders(int value) {
    // For example, 0 becomes 1 and 40000 becomes 32767.
    placeHolders_ = std::clamp(value, 1, kMaxPlaceHolders);
    Changed("DigitPlaceHolders", &VeskDigitBox::DigitPlaceHoldersChanged, true);
}

void VeskDigitBox::setDigitOutLine(bool value) {
    outLine_ = value;
    Changed("DigitOutLine", &VeskDigitBox::DigitOutLineChanged, true);
}

void VeskDigitBox::setDigitJustify(int value) {
    justify_ = value == dgLeft ? dgLeft : dgRight;
    Changed("DigitJustify", &VeskDigitBox::DigitJustifyChanged, false);
}

void VeskDigitBox::setDigitColor(int value) {
    color_ = ColourRow(value);
    Changed("DigitColor", &VeskDigitBox::DigitColorChanged, true);
}

void VeskDigitBox::setDigitError(bool value) {
    error_ = value;
    Changed("DigitError", &VeskDigitBox::DigitErrorChanged, false);
}

void VeskDigitBox::setDigitFormat(int value) {
    format_ = value >= dgGeneral && value <= dgDecimal ? value : dgGeneral;
    Changed("DigitFormat", &VeskDigitBox::DigitFormatChanged, true);
}

// Writes the fields directly, so no change signals are emitted, and fits the box once after the
// last of them. The text shown first is the screen's resolution, such as 96.
void VeskDigitBox::InitProperties() {
    systemDpi_ = logicalDpiX();
    pictureIndex_ = PictureIndexForDpi(systemDpi_);
    display_ = QString::number(systemDpi_);
    size_ = dgSmall;
    placeHolders_ = 4;
    outLine_ = true;
    justify_ = dgRight;
    color_ = dgRed;
    error_ = false;
    format_ = dgGeneral;
    SizeToContent();
}

QSize VeskDigitBox::sizeHint() const {
    const PixelSize s =
        ControlSize(MetricsFor(systemDpi_, IsLarge(size_)), format_, placeHolders_, outLine_);
    return {s.width, s.height};
}

void VeskDigitBox::SizeToContent() {
    const QSize content = sizeHint();
    setFixedSize(content);
    Redraw();
}

void VeskDigitBox::Redraw() {
    const QSize content = sizeHint();
    // The image is allocated anew only when the size changed; otherwise the old one is drawn over.
    if (surface_.size() != content) surface_ = QImage(content, QImage::Format_RGB32);
    const std::string cells = CellText();
    DigitDrawing drawing;
    drawing.cells = cells;
    drawing.metrics = MetricsFor(systemDpi_, IsLarge(size_));
    drawing.colour = ColourRow(color_);
    drawing.outline = outLine_;
    DrawDigits(surface_, GlyphPicture(pictureIndex_), drawing, palette());
    // Only schedules a paint event, so several property writes in a row can end in one repaint.
    update();
}

void VeskDigitBox::Refresh() {
    Redraw();
}

void VeskDigitBox::paintEvent(QPaintEvent*) {
    if (surface_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

void VeskDigitBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // This ends after one more round at most, because sizeHint does not depend on the present size
    // and fixing the same size again causes no further resize.
    SizeToContent();
}

// The image is drawn with the widget's palette, so it would keep its old look after these events
// unless drawn again.
void VeskDigitBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::EnabledChange:
            Redraw();
            break;
        default:
            break;
    }
}

}  // namespace VeskDigitDisplay
