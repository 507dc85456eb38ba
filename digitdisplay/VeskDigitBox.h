// The digit display control: a short text of digits in the look of a
// seven-segment LED display, copied cell by cell from a glyph picture.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "VeskControlHost.h"
#include "VeskDigitBoxTypes.h"

#if defined(VESK_DIGIT_DISPLAY_LIBRARY)
#define VESK_DIGIT_DISPLAY_EXPORT Q_DECL_EXPORT
#else
#define VESK_DIGIT_DISPLAY_EXPORT Q_DECL_IMPORT
#endif

namespace VeskDigitDisplay {

class VESK_DIGIT_DISPLAY_EXPORT VeskDigitBox : public QWidget,
                                               public VeskControls::PersistentControl {
    Q_OBJECT
    Q_INTERFACES(VeskControls::PersistentControl)
    Q_CLASSINFO("ClassName", "VeskDigitDisplay.VeskDigitBox")
    Q_PROPERTY(
        QString DigitDisplay READ DigitDisplay WRITE setDigitDisplay NOTIFY DigitDisplayChanged)
    Q_PROPERTY(int DigitSize READ DigitSize WRITE setDigitSize NOTIFY DigitSizeChanged)
    Q_PROPERTY(int DigitPlaceHolders READ DigitPlaceHolders WRITE setDigitPlaceHolders NOTIFY
                   DigitPlaceHoldersChanged)
    Q_PROPERTY(bool DigitOutLine READ DigitOutLine WRITE setDigitOutLine NOTIFY DigitOutLineChanged)
    Q_PROPERTY(int DigitJustify READ DigitJustify WRITE setDigitJustify NOTIFY DigitJustifyChanged)
    Q_PROPERTY(int DigitColor READ DigitColor WRITE setDigitColor NOTIFY DigitColorChanged)
    Q_PROPERTY(bool DigitError READ DigitError WRITE setDigitError NOTIFY DigitErrorChanged)
    Q_PROPERTY(int DigitFormat READ DigitFormat WRITE setDigitFormat NOTIFY DigitFormatChanged)

public:
    // A new box holds the values a saved instance without any saved value
    // gets; hosts then call InitProperties or ReadProperties.
    explicit VeskDigitBox(QWidget* parent = nullptr);

    QString DigitDisplay() const { return display_; }
    int DigitSize() const { return size_; }
    int DigitPlaceHolders() const { return placeHolders_; }
    bool DigitOutLine() const { return outLine_; }
    int DigitJustify() const { return justify_; }
    int DigitColor() const { return color_; }
    bool DigitError() const { return error_; }
    int DigitFormat() const { return format_; }

    // Setters apply the range rules: an unknown size becomes dgLarge, an
    // unknown justification dgRight, an unknown colour dgGreen, an unknown
    // format dgGeneral, fewer than one place one place (more than a 16-bit
    // count holds, 32767).
    void setDigitDisplay(const QString& value);
    void setDigitSize(int value);
    void setDigitPlaceHolders(int value);
    void setDigitOutLine(bool value);
    void setDigitJustify(int value);
    void setDigitColor(int value);
    void setDigitError(bool value);
    void setDigitFormat(int value);

    // The values that belong to the instance but are not host properties.
    int SystemDpi() const { return systemDpi_; }
    int PictureIndex() const { return pictureIndex_; }

    // The cells shown for the present properties.
    std::string CellText() const;

    // The drawn surface (what paint events show).
    const QImage& Surface() const { return surface_; }

    void InitProperties() override;
    void ReadProperties(const VeskControls::PropertyBag& bag) override;
    void WriteProperties(VeskControls::PropertyBag& bag) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

public slots:
    // Redraws and repaints without any change (the host's ambient change).
    void Refresh();

signals:
    void DigitDisplayChanged();
    void DigitSizeChanged();
    void DigitPlaceHoldersChanged();
    void DigitOutLineChanged();
    void DigitJustifyChanged();
    void DigitColorChanged();
    void DigitErrorChanged();
    void DigitFormatChanged();
    // Every property write, by the property's name (a form designer marks
    // its form as modified).
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Changed(const char* name, void (VeskDigitBox::*signal)(), bool resize);
    void SizeToContent();
    void Redraw();

    int systemDpi_ = 96;
    int pictureIndex_ = 0;
    QString display_ = QStringLiteral("1234");
    int placeHolders_ = 4;
    int size_ = dgSmall;
    int color_ = dgRed;
    bool outLine_ = true;
    int justify_ = dgRight;
    int format_ = dgGeneral;
    bool error_ = false;
    QImage surface_;
};

}  // namespace VeskDigitDisplay
