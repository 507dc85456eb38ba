/*
 * Shows the port settings model as a Qt dialog and keeps the two in step. Each model control gets
 * a widget; user actions go to the model as clicks, typing or scrolling, and Show copies the
 * model's state back. While Show runs, applying_ keeps its own changes from being taken for user
 * input. The model decides when the dialog closes: its unload callback detaches the dialog, ends
 * or hides it and schedules its deletion. From then on dialog_ is null, which is why the handlers
 * test it.
 */
#include "shell/CommPortSelectorDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "core/MainState.h"
#include "shell/ControlWidgets.h"

namespace vesk {

namespace {

// White texts on the teal; the option marks and check boxes are drawn here
// too, since a white text colour would also whiten their marks.
constexpr const char* kStyle =
    "* { font-size: 8pt; }"
    "QLabel, QRadioButton, QCheckBox { color: white; }"
    "QRadioButton::indicator { width: 10px; height: 10px; border-radius: 6px; "
    "border: 1px solid #c0c0c0; background: white; }"
    "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, "
    "radius:0.5, fx:0.5, fy:0.5, stop:0 black, stop:0.5 black, stop:0.6 white, stop:1 white); }"
    "QCheckBox::indicator { width: 10px; height: 10px; border: 1px solid #c0c0c0; "
    "background: white; }"
    "QCheckBox::indicator:checked { border: 3px solid white; background: black; "
    "width: 6px; height: 6px; outline: 1px solid #c0c0c0; }"
    "QLabel#lblPortEcho { font-size: 9.75pt; border: 1px solid white; }"
    "QComboBox, QLineEdit { color: black; }"
    "QLineEdit { background: white; border: 1px solid #c0c0c0; }"
    "QLineEdit:disabled { background: #c8c8c8; color: #505050; }"
    "QGroupBox { color: white; border: 1px solid #c0c0c0; margin-top: 7px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top center; "
    "padding: 0 3px; }"
    "QPushButton { background-color: #c0ffc0; color: black; }";

}  // namespace

// The dialog deletes itself with deleteLater when the model unloads, so it has to be created with
// new. The model is only referred to and must live until it unloads or this object is destroyed.
CommPortSelectorDialog::CommPortSelectorDialog(QWidget* owner, CommPortSelector& dialog)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dialog_(&dialog) {
    setWindowTitle(CommPortSelector::kCaption);
    setFixedSize(CommPortSelector::kWidth, CommPortSelector::kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorOf(CommPortSelector::kBackColor));
    setPalette(pal);
    setStyleSheet(kStyle);

    // Frames come before what they hold in the model's order.
    for (const auto& c : dialog.Model().Controls()) widgets_[c->Name()] = Make(*c);
    for (const auto& c : dialog.Model().Controls()) Show(*c);

    // The observer and the callbacks below capture this, so Detach has to remove them before the
    // object goes. The returned value is what RemoveObserver needs.
    observer_ = dialog.Model().AddObserver([this](const Control& c, ControlProperty) { Show(c); });
    dialog.OnBeep([] { QApplication::beep(); });
    dialog.OnDropDown([this] {
        if (auto* combo = qobject_cast<QComboBox*>(WidgetOf("cboPort"))) {
            combo->setFocus();
            combo->showPopup();
        }
    });
    dialog.OnBusyPointer([this](bool busy) {
        // Qt keeps override cursors on a stack, so each set needs exactly one restore. Comparing
        // with busy_ makes a repeated call with the same value do nothing.
        if (busy && !busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!busy && busy_) QApplication::restoreOverrideCursor();
        busy_ = busy;
    });
    dialog.OnUnload([this] {
        Detach();
        // A modal dialog is inside exec(), which done ends; a modeless one only needs hiding.
        // Deletion waits for the event loop because a handler of this dialog or of its widgets may
        // still be running.
        if (isModal())
            done(0);
        else
            hide();
        deleteLater();
    });
    // Comes last so that changes, beeps or an unload during loading already reach the widgets and
    // callbacks set above.
    dialog.Load();
}

CommPortSelectorDialog::~CommPortSelectorDialog() {
    Detach();
}

// Runs on unload and again from the destructor; the second call finds dialog_ null and stops. The
// wait cursor belongs to the whole application, so it is given back first and would otherwise
// outlast the dialog.
void CommPortSelectorDialog::Detach() {
    if (busy_) QApplication::restoreOverrideCursor();
    busy_ = false;
    if (!dialog_) return;
    dialog_->Model().RemoveObserver(observer_);
    dialog_->OnBeep({});
    dialog_->OnDropDown({});
    dialog_->OnBusyPointer({});
    dialog_->OnUnload({});
    dialog_ = nullptr;
}

QWidget* CommPortSelectorDialog::WidgetOf(const std::string& control) const {
    auto it = widgets_.find(control);
    return it == widgets_.end() ? nullptr : it->second;
}

// Creates the widget and its handlers only; text, state and position come from Show. The Qt parent
// owns the widget, and a control whose parent is unnamed or not found goes straight on the dialog.
// Handlers capture the name by value, since they run long after c has gone out of scope.
QWidget* CommPortSelectorDialog::Make(const Control& c) {
    QWidget* parent = c.Parent().empty() ? this : WidgetOf(c.Parent());
    if (!parent) parent = this;
    const std::string name = c.Name();
    switch (c.Kind()) {
        case ControlKind::Frame:
            return new QGroupBox(parent);
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            // A label given room for more than one line wraps its words.
            l->setWordWrap(c.Rect().h > 24);
            if (name == "lblPortEcho") {
                l->setObjectName("lblPortEcho");
                l->setAlignment(Qt::AlignCenter);
            }
            return l;
        }
        case ControlKind::OptionButton: {
            auto* b = new QRadioButton(parent);
            // Qt would otherwise clear the other option buttons of the same parent by itself; here
            // the model decides which are set.
            b->setAutoExclusive(false);
            connect(b, &QRadioButton::clicked, this, [this, name] {
                // Qt has already switched the mark when clicked arrives, so the model's own value
                // is shown again afterwards, even if the click changed nothing there. The second
                // test is needed because MouseUp may unload the dialog and clear dialog_.
                if (dialog_) dialog_->MouseUp(name, kLeftButton);
                if (dialog_) Show(dialog_->Model()[name]);
            });
            return b;
        }
        case ControlKind::CheckBox: {
            auto* b = new QCheckBox(parent);
            connect(b, &QCheckBox::clicked, this, [this, name] {
                if (dialog_) dialog_->MouseUp(name, kLeftButton);
                if (dialog_) Show(dialog_->Model()[name]);
            });
            return b;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            // Qt sends activated only for a choice by the user, not for setCurrentIndex, so no
            // test of applying_ is needed.
            connect(combo, &QComboBox::activated, this, [this, name](int index) {
                if (dialog_) dialog_->ListClick(name, index);
            });
            return combo;
        }
        case ControlKind::TextBox: {
            auto* e = new QLineEdit(parent);
            connect(e, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                if (!applying_ && dialog_) dialog_->TypeText(name, text.toStdString());
            });
            return e;
        }
        case ControlKind::ScrollBar: {
            auto* s = new QScrollBar(Qt::Horizontal, parent);
            // The lengths move in whole seconds, the times of the second
            // page in tens (ms or s).
            const int step = c.Max() - c.Min() <= 10000 ? 10 : 1000;
            s->setSingleStep(step);
            // A page is ten steps but at most 1000: a range of 0 to 10000 gives steps of 10 and
            // pages of 100, while 0 to 60000 gives 1000 for both.
            s->setPageStep(step * 10 > 1000 ? 1000 : step * 10);
            connect(s, &QScrollBar::valueChanged, this, [this, name](int v) {
                // valueChanged also fires when Show sets the range or value; without the applying_
                // test those changes would return to the model as scrolling.
                if (!applying_ && dialog_) dialog_->ScrollTo(name, v);
            });
            return s;
        }
        case ControlKind::Lamp:
            return new LampWidget(parent, c.Color());
        case ControlKind::Button: {
            auto* b = new QPushButton(parent);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this,
                    [this, name] {
                        if (dialog_) dialog_->MouseUp(name, kLeftButton);
                    });
            return b;
        }
        default:
            return new QWidget(parent);
    }
}

// Called for every control at the start and then for each change the model reports. It copies all
// properties whichever one changed, and ignores a control that has no widget.
void CommPortSelectorDialog::Show(const Control& c) {
    QWidget* w = WidgetOf(c.Name());
    if (!w) return;
    applying_ = true;
    const QString text = QString::fromStdString(c.Text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        // "Left|Right": two captions, spread over the frame's title.
        QString title = text;
        title.replace("|", "                              ");
        g->setTitle(title);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        r->setText(text);
        r->setChecked(c.Value() == 1);
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        b->setText(text);
        b->setChecked(c.Value() == 1);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (const auto& item : c.Items()) items << QString::fromStdString(item);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        // The list is rebuilt only when its texts differ, since clearing it resets the selection
        // and is needless for other changes.
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        // The placeholder shows only while no item is selected, that is, at index -1.
        combo->setPlaceholderText(text);
        combo->setCurrentIndex(c.Selected());
    } else if (auto* s = qobject_cast<QScrollBar*>(w)) {
        // The range has to come first because the scroll bar limits its value to it: with an old
        // range of 0 to 100, a new value of 500 would be cut to 100.
        s->setRange(c.Min(), c.Max());
        s->setValue(c.Value());
    } else if (auto* lamp = dynamic_cast<LampWidget*>(w)) {
        lamp->SetLit(c.Lit());
    } else if (auto* p = qobject_cast<QPushButton*>(w)) {
        p->setText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // setText moves the cursor to the end, so writing back an unchanged text would disturb
        // someone typing in the middle of it.
        if (e->text() != text) e->setText(text);
    }
    w->setGeometry(RectOf(c));
    w->setEnabled(c.Enabled());
    w->setVisible(c.Visible());
    w->setToolTip(QString::fromStdString(c.ToolTip()));
    applying_ = false;
}

void CommPortSelectorDialog::Run() {
    // Loading in the constructor may already have unloaded the model, and then there is nothing to
    // show.
    if (!dialog_) return;
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // A modal dialog keeps the caller here until the unload callback calls done; a modeless one
    // returns at once and lives on until it unloads.
    if (dialog_->Modal()) {
        setModal(true);
        exec();
    } else {
        show();
        raise();
        activateWindow();
    }
}

// Esc is passed to the model as a key and the base class is not called, so the dialog stays open
// unless the model unloads.
void CommPortSelectorDialog::reject() {
    if (dialog_) dialog_->KeyDown(kKeyEscape);
}

}  // namespace vesk
