#pragma once
// The plain widgets of the model's lamps and image buttons.

#include <QLabel>
#include <QRect>
#include <QWidget>
#include <cstdint>

namespace vesk {

class Control;

// A control's place on its form, in pixels.
QRect RectOf(const Control& c);

// A colour written &H00BBGGRR& as a QColor.
QColor ColorOf(uint32_t bgr);

// A small rounded rectangle: filled with its colour when lit, an outline
// when dark.
class LampWidget : public QWidget {
public:
    LampWidget(QWidget* parent, uint32_t color);
    void SetLit(bool lit);
    bool Lit() const { return lit_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_;
    bool lit_ = false;
};

// An image button. With a label: a flat face of its own (the bulletin bar's
// images). Without: a transparent click area over the face the skin paints,
// veiled while out of use.
class ImageButton : public QWidget {
public:
    ImageButton(QWidget* parent, QString label);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString label_;
};

// The short label of an image button.
QString ButtonLabel(const std::string& control);

}  // namespace vesk
