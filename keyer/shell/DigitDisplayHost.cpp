/*
 * Puts the countdown display in the window, either as the loaded control or as a plain label,
 * behind one interface so callers need not know which they got. Create tries the control first and
 * falls back to the label. Both start from the same saved values. The control's wrapper keeps no
 * copy of the properties, while the label's keeps them in fields and pushes them out again after
 * each change.
 */
#include "DigitDisplayHost.h"

#include <QLabel>
#include <QVariant>

#include "VeskDigitBoxTypes.h"

namespace vesk {
namespace {

using namespace VeskDigitDisplay;

// The real control, reached through its properties only.
class ControlDisplay : public DigitDisplayHost {
public:
    // The control must be non-null and outlive this wrapper, which neither checks nor deletes it.
    explicit ControlDisplay(QWidget* control) : control_(control) {}
    QWidget* Widget() const override { return control_; }
    bool IsControl() const override { return true; }
    void SetDigitDisplay(const QString& text) override {
        // Going through Qt's property system by name means this code needs no compile-time
        // knowledge of the control's class.
        control_->setProperty(PropertyNameForId(kIdDigitDisplay), text);
    }
    QString DigitDisplay() const override {
        return control_->property(PropertyNameForId(kIdDigitDisplay)).toString();
    }
    void SetDigitColor(int colour) override {
        control_->setProperty(PropertyNameForId(kIdDigitColor), colour);
    }
    int DigitColor() const override {
        return control_->property(PropertyNameForId(kIdDigitColor)).toInt();
    }
    void SetDigitFormat(int format) override {
        control_->setProperty(PropertyNameForId(kIdDigitFormat), format);
    }
    int DigitFormat() const override {
        return control_->property(PropertyNameForId(kIdDigitFormat)).toInt();
    }

private:
    QWidget* control_;  // owned by its parent window
};

// Plain text in the display's place and size, coloured like the control.
class TextDisplay : public DigitDisplayHost {
public:
    explicit TextDisplay(QWidget* parent) : label_(new QLabel(parent)) {
        label_->setObjectName(QStringLiteral("dbxIDTimer"));
        label_->setFixedSize(57, 21);
        label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label_->setAutoFillBackground(true);
        QFont font = label_->font();
        font.setStyleHint(QFont::Monospace);
        font.setFamily(QStringLiteral("monospace"));
        font.setBold(true);
        label_->setFont(font);
        const auto saved = IdTimerSavedValues();
        // Fields are set directly, not through the setters, so the label is drawn once at the end.
        // DigitOutLine has no counterpart here and is passed over.
        for (const auto& [name, value] : saved) {
            if (name == QLatin1String("DigitDisplay")) text_ = value.toString();
            if (name == QLatin1String("DigitColor")) colour_ = value.toInt();
            if (name == QLatin1String("DigitFormat")) format_ = value.toInt();
        }
        Show();
    }
    QWidget* Widget() const override { return label_; }
    bool IsControl() const override { return false; }
    void SetDigitDisplay(const QString& text) override {
        text_ = text;
        Show();
    }
    QString DigitDisplay() const override { return text_; }
    // The same range rules as the control, so reads answer alike.
    void SetDigitColor(int colour) override {
        // A colour outside dgBlue to dgRed becomes dgGreen rather than being refused or clamped to
        // the nearer end.
        colour_ = colour >= dgBlue && colour <= dgRed ? colour : dgGreen;
        Show();
    }
    int DigitColor() const override { return colour_; }
    void SetDigitFormat(int format) override {
        // An unknown format falls back to dgGeneral in the same way.
        format_ = format >= dgGeneral && format <= dgDecimal ? format : dgGeneral;
        Show();
    }
    int DigitFormat() const override { return format_; }

private:
    // Brings the label in line with the fields; every setter must end here, or the picture and the
    // named properties go stale. The label shows the text trimmed, while the property keeps it
    // whole: " 96" is drawn as "96" but reads back with its space.
    void Show() {
        static const QColor kColours[3] = {QColor(0, 255, 255), QColor(0, 255, 0),
                                           QColor(255, 0, 0)};
        QPalette palette = label_->palette();
        palette.setColor(QPalette::Window, Qt::black);
        // The index is checked again because the saved values reach colour_ without passing the
        // setter; anything outside 0 to 2 takes the green entry.
        palette.setColor(QPalette::WindowText,
                         kColours[colour_ >= 0 && colour_ <= 2 ? colour_ : 1]);
        label_->setPalette(palette);
        label_->setText(text_.trimmed());
        // Readable by name like the control's properties.
        label_->setProperty("DigitDisplay", text_);
        label_->setProperty("DigitColor", colour_);
        label_->setProperty("DigitFormat", format_);
    }

    QLabel* label_;  // owned by its parent window
    QString text_;
    int colour_ = dgRed;
    int format_ = dgGeneral;
};

}  // namespace

VeskControls::PropertyBag DigitDisplayHost::IdTimerSavedValues() {
    return {{QStringLiteral("DigitDisplay"), QStringLiteral("96")},
            {QStringLiteral("DigitColor"), dgBlue},
            {QStringLiteral("DigitOutLine"), false},
            {QStringLiteral("DigitFormat"), dgShortTime}};
}

std::string DigitDisplayMissingText(const QString& why) {
    // Both texts go into one arg call, so a "%1" inside the reason is left as it is and not
    // replaced.
    return QStringLiteral(
               "The digit display control %1 could not be loaded, so the countdown is shown as "
               "plain text.\n\n%2")
        .arg(QString::fromLatin1(kClassName), why)
        .toStdString();
}

// The returned object is only a handle: the widget belongs to parent, so the handle must not be
// used after the parent is gone. The result is never null, since a failed load still yields the
// label.
std::unique_ptr<DigitDisplayHost> DigitDisplayHost::Create(QWidget* parent, UserPrompts* prompts,
                                                           const QString& folder) {
    const VeskControls::PropertyBag saved = IdTimerSavedValues();
    QString why;
    if (QWidget* control = VeskControls::CreateControl(QString::fromLatin1(kClassName), parent,
                                                       &saved, &why, folder)) {
        control->setObjectName(QStringLiteral("dbxIDTimer"));
        return std::make_unique<ControlDisplay>(control);
    }
    if (prompts) {
        prompts->MessageBox(DigitDisplayMissingText(why), {}, BoxButtons::OK, BoxIcon::Exclamation);
    }
    return std::make_unique<TextDisplay>(parent);
}

}  // namespace vesk
