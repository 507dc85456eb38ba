/*
 * Builds a modal dialog from the About box model and hands its clicks back. The constructor turns
 * the model's labels and buttons into widgets once; later changes to the model are not followed.
 * The mail label and the mail button both call ClickSendEMail, and the dialog then closes only if
 * the model is no longer loaded. Other ways of closing pass through reject, which tells the model
 * first.
 */
#include "shell/AboutDialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/MainWindowHost.h"
#include "shell/ControlWidgets.h"

namespace vesk {

namespace {

void Place(QWidget* w, const Control& c) {
    w->setGeometry(RectOf(c));
}

}  // namespace

AboutDialog::AboutDialog(QWidget* owner, AboutBox& box) : QDialog(owner), box_(box) {
    const FormModel& m = box.Model();
    // A fixed border, no minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromStdString(m.Caption()));
    setFixedSize(m.Width(), m.Height());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorOf(AboutBox::kBackColor));
    pal.setColor(QPalette::WindowText, ColorOf(AboutBox::kTextColor));
    setPalette(pal);
    for (const auto& cp : m.Controls()) {
        const Control& c = *cp;
        if (c.Kind() == ControlKind::Label) {
            auto* l = new QLabel(QString::fromStdString(c.Text()), this);
            // White on the box's teal, in the box's small dialog font.
            l->setStyleSheet("QLabel { color: white; background: transparent; }");
            QFont small = l->font();
            small.setPointSizeF(8.25);
            l->setFont(small);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setToolTip(QString::fromStdString(c.ToolTip()));
            Place(l, c);
            if (c.Name() == "lblEMail") {
                QFont f("MS Sans Serif");
                f.setPointSizeF(8.25);
                f.setUnderline(true);
                l->setFont(f);
                l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                l->setCursor(Qt::PointingHandCursor);
                // A QLabel has no clicked signal, so its mouse events are caught in eventFilter,
                // which knows the label by mail_.
                l->installEventFilter(this);
                mail_ = l;
            }
        } else if (c.Kind() == ControlKind::Button) {
            auto* b = new QPushButton(QString::fromStdString(c.Text()), this);
            b->setToolTip(QString::fromStdString(c.ToolTip()));
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet("QPushButton { background: white; color: black; }");
            // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter
            // would then press one.
            b->setAutoDefault(false);
            Place(b, c);
            if (c.Name() == "cmdSendEMail")
                connect(b, &QPushButton::clicked, this, [this] {
                    box_.ClickSendEMail();
                    // The model has already closed itself here, so accept ends the dialog without
                    // the ClickClose that reject would send.
                    if (!box_.Loaded()) accept();
                });
            else
                connect(b, &QPushButton::clicked, this, [this] { reject(); });
        }
    }
}

void AboutDialog::Run() {
    // The model's position is in twips, while Qt moves windows in pixels.
    move(AboutBox::kLeftTwips / kTwipsPerPixel, AboutBox::kTopTwips / kTwipsPerPixel);
    exec();
}

// Acts on the release of the left button. Returning true ends the event here; everything else goes
// on to the base class.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mail_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        box_.ClickSendEMail();
        if (!box_.Loaded()) accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::reject() {
    // The model is told before the modal loop ends, so it has handled the close by the time Run
    // returns.
    box_.ClickClose();
    QDialog::reject();
}

}  // namespace vesk
