/*
 * Mirrors a model in Qt widgets. Clicks, typed characters and caret moves go to the model; its
 * changes come back through the observer to Show, which copies them into the matching widget. The
 * applying_ flag keeps such a copy from being reported back as the operator's doing. The model
 * also decides when the window goes, through its hide and unload callbacks, and it must outlive
 * the dialog.
 */
#include "shell/SaveRXBufferDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/MainState.h"
#include "shell/ControlWidgets.h"

namespace vesk {

namespace {

constexpr const char* kButtonStyle =
    "QPushButton { background-color: #c0ffc0; color: black; }"
    "QPushButton:disabled { color: gray; }";

}  // namespace

SaveRXBufferDialog::SaveRXBufferDialog(QWidget* owner, SaveRXBuffer& dialog)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dialog_(dialog) {
    setWindowTitle(QString::fromStdString(dialog.Caption()));
    setFixedSize(SaveRXBuffer::kWidth, SaveRXBuffer::kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorOf(SaveRXBuffer::kBackColor));
    setPalette(pal);

    const FormModel& m = dialog.Model();
    prompt_ = new QLabel(this);
    prompt_->setStyleSheet("color: white; font-weight: bold;");
    name_ = new QLineEdit(this);
    // The filter sees the keys before the line edit does, so the model can handle them instead.
    name_->installEventFilter(this);
    explore_ = new QPushButton(this);
    save_ = new QPushButton(this);
    close_ = new QPushButton(this);
    for (QPushButton* b : {explore_, save_, close_}) {
        b->setStyleSheet(kButtonStyle);
        // Buttons in a QDialog are auto-default otherwise, and Enter could click one of them.
        b->setAutoDefault(false);
    }
    // The first fill; from then on the observer set below keeps the widgets up to date.
    for (const auto& c : m.Controls()) Show(*c);
    name_->setCursorPosition(dialog.SelStart());

    connect(explore_, &QPushButton::clicked, this, [this] { dialog_.ClickExplore(); });
    connect(save_, &QPushButton::clicked, this, [this] { dialog_.ClickSave(); });
    connect(close_, &QPushButton::clicked, this, [this] { dialog_.ClickClose(); });
    connect(name_, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        // setText moves the caret to the end. With the model's caret at 3 in a six-letter name,
        // reporting that move would store 6 before Show could restore 3.
        if (!applying_) dialog_.SetSelStart(now);
    });
    observer_ = dialog.Model().AddObserver([this](const Control& c, ControlProperty) { Show(c); });
    dialog.OnHide([this] { hide(); });
    // Ends exec directly; going through reject would click Close on the model again.
    dialog.OnUnload([this] { done(0); });
}

// The observer and both callbacks capture this, so they must be gone before the dialog is.
SaveRXBufferDialog::~SaveRXBufferDialog() {
    dialog_.Model().RemoveObserver(observer_);
    dialog_.OnHide({});
    dialog_.OnUnload({});
}

void SaveRXBufferDialog::Run() {
    if (!dialog_.Loaded()) return;
    if (parentWidget()) {
        // Centred on the owner.
        QRect o = parentWidget()->frameGeometry();
        move(o.center() - QPoint(width() / 2, height() / 2));
    }
    // Comes after the constructor's fill, so the name box has the focus whatever the model's focus
    // was.
    name_->setFocus();
    exec();
}

// Copies the whole control whichever property changed; a control with an unknown name is ignored.
void SaveRXBufferDialog::Show(const Control& c) {
    applying_ = true;
    QWidget* w = nullptr;
    if (c.Name() == "lblPrompt") {
        prompt_->setText(QString::fromStdString(c.Text()));
        w = prompt_;
    } else if (c.Name() == "txtMCIFileName") {
        name_->setText(QString::fromStdString(c.Text()));
        name_->setCursorPosition(dialog_.SelStart());
        w = name_;
    } else {
        QPushButton* b = c.Name() == "cmdExplore"        ? explore_
                         : c.Name() == "cmdSaveRXBuffer" ? save_
                         : c.Name() == "cmdClose"        ? close_
                                                         : nullptr;
        if (b) b->setText(QString::fromStdString(c.Text()));
        w = b;
    }
    if (w) {
        w->setGeometry(RectOf(c));
        w->setEnabled(c.Enabled());
        w->setVisible(c.Visible());
        w->setToolTip(QString::fromStdString(c.ToolTip()));
        if (c.Name() == dialog_.Model().Focus()) w->setFocus();
    }
    applying_ = false;
}

bool SaveRXBufferDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != name_) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The press is swallowed, since the model gets Enter on its release, as KeyUp below.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return true;
        if (k->key() == Qt::Key_Backspace) {
            dialog_.KeyPress(kKeyBack);
            return true;
        }
        const QString text = k->text();
        // Codes 32 to 255 without Ctrl or Alt go to the model as typed characters: a arrives as
        // 97.
        if (!text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() < 256 &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            dialog_.KeyPress(text[0].unicode());
            return true;
        }
        // Cursor keys and the like move the caret in the line edit.
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            dialog_.KeyUp(kKeyReturn);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The base reject is not called, so the window stays until the model hides or unloads it.
void SaveRXBufferDialog::reject() {
    dialog_.ClickClose();
}

}  // namespace vesk
