#include "shell/ZelvoWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <filesystem>

#include "shell/ControlWidgets.h"
#include "core/PopupMenus.h"
#include "core/Skins.h"
#include "shell/DigitDisplayHost.h"
#include "shell/SkinRegion.h"

namespace vesk {

namespace {

// A click area without a face of its own (lies over a picture).
class ClickArea : public QWidget {
public:
    using QWidget::QWidget;
};

// Reads a picture file by its content (a skin's ".skn" name says nothing of
// its format).
QImage ReadPicture(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Whether a file's header is that of a picture the reader can read.
bool IsPicture(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setDecideFormatFromContent(true);
    return reader.canRead() && reader.size().isValid();
}

// "Zelvo.skn" -> "Zelvo@2x.skn" beside it.
std::filesystem::path DoubleDensityFile(const std::filesystem::path& file) {
    return file.parent_path() / (file.stem().string() + "@2x" + file.extension().string());
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Brings a list's rows from `shown` (what they hold now) to `items`, touching
// only the rows between the common start and the common end: a list filled
// one item at a time costs one new row per item, not a rebuild of every row.
void ShowItems(QListWidget& list, std::vector<std::string>& shown,
               const std::vector<std::string>& items) {
    const size_t common = std::min(shown.size(), items.size());
    size_t front = 0;
    while (front < common && shown[front] == items[front]) ++front;
    size_t back = 0;
    while (back < common - front &&
           shown[shown.size() - 1 - back] == items[items.size() - 1 - back])
        ++back;
    if (front == 0 && back == 0) {
        list.clear();
    } else {
        for (size_t row = shown.size() - back; row-- > front;)
            delete list.takeItem(static_cast<int>(row));
    }
    for (size_t i = front; i < items.size() - back; ++i)
        list.insertItem(static_cast<int>(i), Q(items[i]));
    shown = items;
}

}  // namespace

int KeyCodeOf(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kKeyF1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Space:
            return kKeySpace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyReturn;
        case Qt::Key_Backspace:
            return kKeyBack;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        default:
            break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // the same codes as the platform's letters and digits
    return key < 128 ? key : 0;
}

int ShiftStateOf(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= kShiftMask;
    if (m & Qt::ControlModifier) s |= kCtrlMask;
    if (m & Qt::AltModifier) s |= kAltMask;
    return s;
}

int MouseButtonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return kLeftButton;
        case Qt::RightButton:
            return kRightButton;
        case Qt::MiddleButton:
            return kMiddleButton;
        default:
            return 0;
    }
}

QRegion RegionOfSkin(const QImage& skin) {
    // The picture as a 24-bit picture memory holds it: rows bottom-up, each
    // pixel blue, green, red, rows padded to 4 bytes (as Qt pads them).
    QImage bits = skin.convertToFormat(QImage::Format_BGR888).mirrored(false, true);
    std::vector<uint8_t> packed;
    const uint8_t* data = bits.constBits();
    const int stride = BytesPerScanLine(bits.width());
    if (bits.bytesPerLine() != stride) {
        packed.resize(static_cast<size_t>(stride) * bits.height());
        for (int y = 0; y < bits.height(); ++y)
            std::copy_n(bits.constScanLine(y), bits.width() * 3, packed.data() + y * stride);
        data = packed.data();
    }
    uint32_t transColor = kTransparentFromPicture;
    const std::vector<RegionRect> rects = ScanPicture(data, bits.width(), bits.height(), transColor);
    // A region takes its rectangles in bands from the top down, each band's
    // rectangles left to right; lines whose runs are the same join one band.
    std::vector<std::vector<QRect>> lines(bits.height());
    for (const RegionRect& r : rects)
        lines[r.top].emplace_back(r.left, r.top, r.right - r.left, 1);
    std::vector<QRect> bands;
    size_t bandStart = 0;  // index in bands of the first rectangle of the last band
    const std::vector<QRect>* previous = nullptr;
    for (auto& line : lines) {
        const bool same =
            previous && !line.empty() && line.size() == previous->size() &&
            std::equal(line.begin(), line.end(), previous->begin(), [](const QRect& a, const QRect& b) {
                return a.left() == b.left() && a.right() == b.right() && a.top() == b.bottom() + 1;
            });
        if (same) {
            for (size_t i = bandStart; i < bands.size(); ++i) bands[i].setBottom(line[0].top());
            for (size_t i = 0; i < line.size(); ++i) line[i] = bands[bandStart + i];
        } else if (!line.empty()) {
            bandStart = bands.size();
            bands.insert(bands.end(), line.begin(), line.end());
        }
        previous = line.empty() ? nullptr : &line;
    }
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    return region;
}

ZelvoWindow::ZelvoWindow() {
    // No frame and no caption: the skin is the whole face, and the window is
    // cut to its shape. The caption still names the window in the task bar.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(kMainWindowCaption);
    setWindowIcon(QIcon(":/faces/icon.png"));
    setFixedSize(kMainWindowWidth, kMainWindowHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Lists and boxes dark like the panel, their text light.
    setStyleSheet("QListWidget, QLineEdit { background: #0c0f16; color: #e8ecf2; border: none; }"
                  "QListWidget::item:selected { background: #3c5a8c; color: #ffffff; }");
    face_ = new QLabel(this);
    face_->setAttribute(Qt::WA_TransparentForMouseEvents);
    face_->hide();
}

ZelvoWindow::~ZelvoWindow() {
    qApp->removeEventFilter(this);
}

void ZelvoWindow::UseControlLibraries(UserPrompts& prompts, const QString& folder) {
    prompts_ = &prompts;
    controlFolder_ = folder;
}

void ZelvoWindow::Unbind() {
    if (!keyer_) return;
    keyer_->Model().RemoveObserver(observer_);
    qApp->removeEventFilter(this);
    keyer_ = nullptr;
}

QWidget* ZelvoWindow::WidgetOf(const std::string& control) const {
    auto it = widgets_.find(control);
    return it == widgets_.end() ? nullptr : it->second;
}

QWidget* ZelvoWindow::MakeWidget(const Control& c, QWidget* parent) {
    QWidget* w = nullptr;
    switch (c.Kind()) {
        case ControlKind::Button:
            if (c.Name() == "cmdOpMode")
                w = new ClickArea(parent);
            else if (c.Parent().empty())
                w = new ImageButton(parent, {});  // its face is on the skin
            else
                w = new ImageButton(parent, ButtonLabel(c.Name()));
            w->setMouseTracking(true);
            w->setCursor(Qt::PointingHandCursor);
            break;
        case ControlKind::Lamp:
            w = new LampWidget(parent, c.Color());
            // Part of the background: a press on a lamp drags the window.
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
        case ControlKind::Image: {
            auto* l = new QLabel("ON", parent);
            l->setAlignment(Qt::AlignCenter);
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, QColor(0x20c020));
            l->setPalette(pal);
            QFont f = l->font();
            f.setPixelSize(8);
            l->setFont(f);
            w = l;
            break;
        }
        case ControlKind::TextBox: {
            auto* e = new QLineEdit(parent);
            e->setReadOnly(c.Locked());
            e->setAlignment(c.Locked() ? Qt::AlignCenter : Qt::AlignLeft);
            QFont f = e->font();
            f.setPixelSize(11);
            e->setFont(f);
            e->setTextMargins(0, 0, 0, 0);
            e->setStyleSheet("QLineEdit { padding: 0px; }");
            w = e;
            break;
        }
        case ControlKind::ListBox: {
            auto* l = new QListWidget(parent);
            l->setSelectionMode(QAbstractItemView::SingleSelection);
            l->viewport()->setCursor(Qt::PointingHandCursor);
            QFont f = l->font();
            f.setPixelSize(11);
            l->setFont(f);
            names_[l->viewport()] = c.Name();
            w = l;
            break;
        }
        case ControlKind::ScrollBar: {
            auto* s = new QScrollBar(Qt::Vertical, parent);
            s->setCursor(Qt::PointingHandCursor);
            QObject::connect(s, &QScrollBar::valueChanged, this, [this, s, name = c.Name()](int v) {
                if (!applying_ && keyer_) keyer_->ScrollTo(name, v);
                // The model may refuse: show what it holds.
                if (keyer_ && s->value() != keyer_->Model()[name].Value()) {
                    applying_ = true;
                    s->setValue(keyer_->Model()[name].Value());
                    applying_ = false;
                }
            });
            w = s;
            break;
        }
        case ControlKind::Frame:
        case ControlKind::PictureBox: {
            auto* f = new QFrame(parent);
            f->setAutoFillBackground(true);
            QPalette pal = f->palette();
            pal.setColor(QPalette::Window,
                         c.Kind() == ControlKind::Frame ? QColor(0x10184a) : QColor(0x303848));
            if (c.Color() != 0) pal.setColor(QPalette::Window, ColorOf(c.Color()));
            f->setPalette(pal);
            w = f;
            break;
        }
        case ControlKind::Label: {
            // The bulletin strip's labels: bold 8.25-point "MS Sans Serif"
            // (or the system's nearest sans serif), light cyan.
            auto* l = new QLabel(parent);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, ColorOf(0x00FFFF80));
            l->setPalette(pal);
            QFont f(QStringLiteral("MS Sans Serif"));
            f.setStyleHint(QFont::SansSerif);
            f.setPointSizeF(8.25);
            f.setBold(true);
            l->setFont(f);
            w = l;
            break;
        }
        case ControlKind::OptionButton:
            w = new QRadioButton(Q(c.Text()), parent);
            break;
        case ControlKind::CheckBox:
            w = new QCheckBox(Q(c.Text()), parent);
            break;
        case ControlKind::ComboBox:
            w = new QComboBox(parent);
            break;
        case ControlKind::DigitDisplay:
            digits_ = DigitDisplayHost::Create(
                parent, prompts_,
                controlFolder_.isEmpty() ? VeskControls::DefaultControlFolder() : controlFolder_);
            w = digits_->Widget();
            break;
    }
    w->setObjectName(Q(c.Name()));
    // Its events reach eventFilter through the application-wide filter that
    // Bind installs; a filter of its own as well would hand each event that
    // the widget keeps to the logic twice.
    names_[w] = c.Name();
    return w;
}

void ZelvoWindow::Bind(ZelvoControl& keyer) {
    keyer_ = &keyer;
    for (const auto& cp : keyer.Model().Controls()) {
        QWidget* parent = this;
        if (!cp->Parent().empty()) parent = widgets_.at(cp->Parent());
        widgets_[cp->Name()] = MakeWidget(*cp, parent);
    }
    for (const auto& cp : keyer.Model().Controls()) ApplyAll(*cp);
    observer_ =
        keyer.Model().AddObserver([this](const Control& c, ControlProperty p) { Apply(c, p); });
    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);
}

void ZelvoWindow::ApplyAll(const Control& c) {
    for (ControlProperty p :
         {ControlProperty::Geometry, ControlProperty::Text, ControlProperty::ToolTip,
          ControlProperty::Lit, ControlProperty::Value, ControlProperty::Items,
          ControlProperty::Selected, ControlProperty::Enabled, ControlProperty::ZOrder,
          ControlProperty::Visible})
        Apply(c, p);
}

void ZelvoWindow::Apply(const Control& c, ControlProperty p) {
    QWidget* w = WidgetOf(c.Name());
    if (!w) return;
    applying_ = true;
    switch (p) {
        case ControlProperty::Enabled:
            w->setEnabled(c.Enabled());
            break;
        case ControlProperty::Visible:
            w->setVisible(c.Visible());
            break;
        case ControlProperty::Geometry: {
            const ControlRect& r = c.Rect();
            w->setGeometry(r.x, r.y, r.w, r.h);
            if (c.Name() == faceOf_) ShowFace(c);
            break;
        }
        case ControlProperty::Parent:
            if (QWidget* parent = WidgetOf(c.Parent())) {
                w->setParent(parent);
                const ControlRect& r = c.Rect();
                w->setGeometry(r.x, r.y, r.w, r.h);
                w->setVisible(c.Visible());
            }
            break;
        case ControlProperty::ZOrder:
            if (c.Front())
                w->raise();
            else
                w->lower();
            break;
        case ControlProperty::Text:
        case ControlProperty::Digit:
            if (digits_ && w == digits_->Widget()) {
                digits_->SetDigitFormat(c.DigitFormat());
                digits_->SetDigitColor(c.DigitColor());
                digits_->SetDigitDisplay(Q(c.Text()));
            } else if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(Q(c.Text()));
            else if (auto* l = qobject_cast<QLabel*>(w); l && c.Kind() == ControlKind::Label)
                l->setText(Q(c.Text()));
            break;
        case ControlProperty::ToolTip:
            w->setToolTip(Q(c.ToolTip()));
            break;
        case ControlProperty::Face:
            ShowFace(c);
            break;
        case ControlProperty::Lit:
            if (auto* lamp = dynamic_cast<LampWidget*>(w)) lamp->SetLit(c.Lit());
            break;
        case ControlProperty::Value:
            if (auto* s = qobject_cast<QScrollBar*>(w)) {
                s->setRange(c.Min(), c.Max());
                s->setValue(c.Value());
            }
            break;
        case ControlProperty::Items:
            if (auto* l = qobject_cast<QListWidget*>(w)) {
                ShowItems(*l, listed_[c.Name()], c.Items());
                l->setCurrentRow(c.Selected());
            }
            break;
        case ControlProperty::Selected:
            if (auto* l = qobject_cast<QListWidget*>(w)) {
                if (c.Selected() < 0) l->clearSelection();
                l->setCurrentRow(c.Selected());
            }
            break;
    }
    applying_ = false;
}

bool ZelvoWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!keyer_) return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // Only keys meant for this window.
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && (target == this || isAncestorOf(target))) return KeyPreview(event);
        return false;
    }
    auto it = names_.find(watched);
    if (it == names_.end()) return QWidget::eventFilter(watched, event);
    const std::string& name = it->second;
    const Control& c = keyer_->Model()[name];
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(event);
            const int button = MouseButtonOf(me->button());
            const int shift = ShiftStateOf(me->modifiers());
            if (c.Kind() == ControlKind::ListBox) {
                auto* list = qobject_cast<QListWidget*>(widgets_.at(name));
                const int row = list->indexAt(me->position().toPoint()).row();
                list->setFocus();
                if (type == QEvent::MouseButtonRelease && button == kLeftButton && row >= 0)
                    keyer_->ListClick(name, row);
                else if (type == QEvent::MouseButtonDblClick && row >= 0)
                    keyer_->ListDblClick(name, row);
                else if (type == QEvent::MouseButtonRelease)
                    keyer_->MouseUp(name, button, shift);
                return true;  // the model holds the selection
            }
            if (type == QEvent::MouseButtonPress)
                keyer_->MouseDown(name, button, shift);
            else if (type == QEvent::MouseButtonRelease)
                keyer_->MouseUp(name, button, shift);
            else
                keyer_->DblClick(name);
            // Text boxes and scroll bars keep their own mouse handling.
            return c.Kind() != ControlKind::TextBox && c.Kind() != ControlKind::ScrollBar;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            keyer_->MouseMove(name, MouseButtonOf(me->button()), ShiftStateOf(me->modifiers()));
            // A move over a control is not a move over the window's background.
            return c.Kind() != ControlKind::TextBox && c.Kind() != ControlKind::ScrollBar &&
                   c.Kind() != ControlKind::ListBox;
        }
        case QEvent::FocusIn:
            if (c.Kind() == ControlKind::TextBox || c.Kind() == ControlKind::ListBox)
                keyer_->SetFocus(name);
            return false;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

bool ZelvoWindow::KeyPreview(QEvent* event) {
    auto* ke = static_cast<QKeyEvent*>(event);
    const int code = KeyCodeOf(ke->key());
    const int shift = ShiftStateOf(ke->modifiers());
    if (event->type() == QEvent::KeyPress) {
        if (code != 0) keyer_->KeyDown(code, shift);
        // What the key types, unless Ctrl or Alt is held.
        const QString text = ke->text();
        if (!(shift & (kCtrlMask | kAltMask)) && text.size() == 1) {
            const QChar ch = text.at(0);
            if (ch.unicode() < 256 && (ch.unicode() >= 32 || ch.unicode() == kKeyBack ||
                                       ch.unicode() == kKeyReturn || ch.unicode() == kKeyEscape))
                keyer_->KeyPress(ch.unicode());
        }
    } else if (!ke->isAutoRepeat() && code != 0) {
        keyer_->KeyUp(code, shift);
    }
    return true;  // the logic decides what a key does, also in text boxes
}

void ZelvoWindow::closeEvent(QCloseEvent* event) {
    // Whatever closes the window runs the keyer's shutdown first.
    if (!closedByKeyer_ && keyer_ && keyer_->Running()) keyer_->CloseMainWindow();
    event->accept();
}

void ZelvoWindow::ShowFace(const Control& c) {
    if (c.Face() == 0) {
        if (faceOf_ == c.Name()) {
            face_->hide();
            faceOf_.clear();
        }
        return;
    }
    QWidget* button = WidgetOf(c.Name());
    if (!button) return;
    // Loaded by number each time it is shown; a @2x picture serves screens
    // of twice the pixel density.
    const QPixmap face(QString(":/faces/%1.png").arg(c.Face()));
    face_->setPixmap(face);
    const QSize size = face.deviceIndependentSize().toSize();
    // Centred on the button's face, under the (transparent) button, so that
    // the glow lies around the painted face and the button takes the click.
    const QRect r = button->geometry();
    face_->setGeometry(QRect(r.topLeft() + QPoint((r.width() - size.width()) / 2,
                                                  (r.height() - size.height()) / 2),
                             size));
    face_->stackUnder(button);
    face_->show();
    faceOf_ = c.Name();
}

bool ZelvoWindow::LoadSkins(const std::vector<std::filesystem::path>& files) {
    // The slots in order; loading stops at the first file that is missing
    // or that is not a picture. A picture is read, and its region built, when
    // its view first shows (a start-up reads only the view it shows); here
    // each file's header is checked.
    for (size_t slot = 0; slot < files.size() && slot < skins_.size(); ++slot) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(files[slot], ec)) return false;
        skinFiles_[slot] = files[slot];
        skins_[slot] = QImage();
        regions_[slot] = QRegion();
        if (!IsPicture(files[slot])) return false;
        skins2x_[slot] = QImage();
        skins2xFiles_[slot] = DoubleDensityFile(files[slot]);
        skins2xRead_[slot] = false;
    }
    ShowView(1);
    return ShownSkin() >= 0;
}

bool ZelvoWindow::ReadSkin(int slot) {
    if (skins_[slot].isNull() && !skinFiles_[slot].empty()) {
        skins_[slot] = ReadPicture(skinFiles_[slot]);
        // The region, from the picture in logical pixels. The window has no
        // frame: the client area is the window, so no region is shifted.
        if (!skins_[slot].isNull()) regions_[slot] = RegionOfSkin(skins_[slot]);
    }
    return !skins_[slot].isNull();
}

void ZelvoWindow::ShowView(int viewStyle) {
    const int slot = SkinSlotOf(viewStyle);
    if (!ReadSkin(slot)) return;
    shownSlot_ = slot;
    // The window takes a copy of the kept region.
    setMask(regions_[slot]);
    update();
}

void ZelvoWindow::ReleaseRegions() {
    clearMask();
    for (QRegion& r : regions_) r = QRegion();
}

void ZelvoWindow::SetMinimised(bool on) {
    if (on)
        showMinimized();
    else
        showNormal();
}

void ZelvoWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (shownSlot_ < 0) {
        p.fillRect(rect(), QColor(0x1f2533));
        return;
    }
    p.drawImage(QPoint(0, 0), SkinPicture(shownSlot_, devicePixelRatioF()));
}

const QImage& ZelvoWindow::SkinPicture(int slot, qreal ratio) {
    if (!ReadSkin(slot) || ratio < 2) return skins_.at(slot);
    if (!skins2xRead_.at(slot)) {
        skins2xRead_[slot] = true;
        std::error_code ec;
        if (std::filesystem::is_regular_file(skins2xFiles_[slot], ec))
            skins2x_[slot] = ReadPicture(skins2xFiles_[slot]);
        if (!skins2x_[slot].isNull()) skins2x_[slot].setDevicePixelRatio(2);
    }
    return skins2x_[slot].isNull() ? skins_[slot] : skins2x_[slot];
}

void ZelvoWindow::mousePressEvent(QMouseEvent* event) {
    // A left press on the background (the skin and the lamps) drags the
    // window once the pointer moves with the button held; a press that does
    // not move stays a click, so that a double click still reaches the view
    // cycle.
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        pressAt_ = event->globalPosition().toPoint();
    }
}

void ZelvoWindow::mouseReleaseEvent(QMouseEvent* event) {
    const bool dragged = selfDrag_;
    pressed_ = selfDrag_ = false;
    // A release on the background (the skin and the lamps); the end of a
    // drag is none.
    if (keyer_ && !dragged) {
        const QPoint at = event->position().toPoint();
        keyer_->FormMouseUp(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers()),
                            at.x(), at.y());
    }
}

void ZelvoWindow::AddTrayIcon() {
    // A desktop without a tray: the keyer runs without the icon.
    if (tray_ || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    tray_ = new QSystemTrayIcon(windowIcon(), this);
    tray_->setToolTip(kMainWindowCaption);
    QObject::connect(tray_, &QSystemTrayIcon::activated, this,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (!keyer_) return;
                         if (reason == QSystemTrayIcon::Context)
                             keyer_->FormMouseUp(kRightButton, 0, kTrayRightButtonUp, 0);
                         else if (reason == QSystemTrayIcon::DoubleClick)
                             keyer_->FormMouseUp(kRightButton, 0, kTrayLeftDoubleClick, 0);
                     });
    tray_->show();
}

void ZelvoWindow::RemoveTrayIcon() {
    delete tray_;
    tray_ = nullptr;
}

void ZelvoWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->globalPosition().toPoint();
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        if (selfDrag_) {
            move(at - dragOffset_);
            return;
        }
        if ((at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            pressed_ = false;
            // The window system moves the window with the pointer; one that
            // cannot (no window manager) leaves it to the window itself.
            if (!windowHandle() || !windowHandle()->startSystemMove()) {
                selfDrag_ = pressed_ = true;
                dragOffset_ = pressAt_ - pos();
                move(at - dragOffset_);
            }
            return;
        }
    }
    if (keyer_)
        keyer_->FormMouseMove(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers()));
}

void ZelvoWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (keyer_ && event->button() == Qt::LeftButton) keyer_->FormDblClick();
}

void ZelvoWindow::MoveTo(int leftTwips, int topTwips) {
    move(leftTwips / kTwipsPerPixel, topTwips / kTwipsPerPixel);
}

void ZelvoWindow::Show() {
    show();
}

int ZelvoWindow::LeftTwips() const {
    return frameGeometry().x() * kTwipsPerPixel;
}
int ZelvoWindow::TopTwips() const {
    return frameGeometry().y() * kTwipsPerPixel;
}
int ZelvoWindow::WidthTwips() const {
    return width() * kTwipsPerPixel;
}
int ZelvoWindow::HeightTwips() const {
    return height() * kTwipsPerPixel;
}

int ZelvoWindow::ScreenWidthTwips() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() * kTwipsPerPixel : 0;
}

int ZelvoWindow::ScreenHeightTwips() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() * kTwipsPerPixel : 0;
}

void ZelvoWindow::Close() {
    closedByKeyer_ = true;
    close();
}

void ZelvoWindow::SetTopmost(bool topmost) {
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (wasVisible) show();
    activateWindow();
}

}  // namespace vesk
