#pragma once
// The keyer's main window: a frameless window cut to the shape of its skin.
// The skin picture of the view shown is its background; the image buttons
// are transparent click areas over the faces the skin paints, lit by a hover
// face while the pointer is over them; lamps, lists, boxes and the digit
// display are widgets at the model's places. Turns the operator's mouse,
// keys, list clicks and typing into the logic's events; every model change is
// applied to its widget as it happens.

#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QString>
#include <QSystemTrayIcon>
#include <QWidget>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MainWindowHost.h"
#include "core/ZelvoControl.h"

namespace vesk {

class DigitDisplayHost;
class UserPrompts;

class ZelvoWindow : public QWidget, public MainWindowHost {
public:
    ZelvoWindow();
    ~ZelvoWindow() override;

    // Where Bind finds the control libraries (the digit display dbxIDTimer)
    // and whom it tells when one is missing. Without this call: the program's
    // plugin folder, and no message.
    void UseControlLibraries(UserPrompts& prompts, const QString& folder = {});

    // Binds the window to the keyer's logic: builds the widgets from its
    // model and starts forwarding events. Call before the keyer starts up.
    void Bind(ZelvoControl& keyer);
    // Stops showing the keyer (for a window that goes before its keyer; a
    // keyer that goes first takes its observers with it).
    void Unbind();
    // The widget that shows a control (null for an unknown name).
    QWidget* WidgetOf(const std::string& control) const;

    // MainWindowHost
    bool LoadSkins(const std::vector<std::filesystem::path>& files) override;
    void ShowView(int viewStyle) override;
    // The tray icon, where the desktop has a tray: its tip the caption, its
    // mouse events handed to the logic as the window's right-button
    // releases at (event code, 0).
    void AddTrayIcon() override;
    void RemoveTrayIcon() override;
    // The tray icon (null while there is none).
    QSystemTrayIcon* TrayIcon() const { return tray_; }
    void ReleaseRegions() override;
    bool Minimised() const override { return isMinimized(); }
    bool Maximised() const override { return isMaximized(); }
    void SetMinimised(bool on) override;

    // The window region of a skin slot (empty until its view first shows).
    const QRegion& SkinRegion(int slot) const { return regions_.at(slot); }
    // The skin slot on the window, -1 before the skins are loaded.
    int ShownSkin() const { return shownSlot_; }
    // The picture a skin slot is painted with at a device pixel ratio: the
    // one for twice the density where the screen has it and the skin brings
    // one, read from its file the first time it is needed (most screens
    // never need it, and it is four times the size).
    const QImage& SkinPicture(int slot, qreal ratio);
    bool DenseSkinRead(int slot) const { return skins2xRead_.at(slot); }
    // The hover face's picture on the window (null while none shows).
    const QLabel* HoverFace() const { return face_; }
    void MoveTo(int leftTwips, int topTwips) override;
    void Show() override;
    int LeftTwips() const override;
    int TopTwips() const override;
    int WidthTwips() const override;
    int HeightTwips() const override;
    int ScreenWidthTwips() const override;
    int ScreenHeightTwips() const override;
    void Close() override;
    void SetTopmost(bool topmost) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* MakeWidget(const Control& c, QWidget* parent);
    void Apply(const Control& c, ControlProperty p);
    void ApplyAll(const Control& c);
    bool KeyPreview(QEvent* event);
    void ShowFace(const Control& c);

    ZelvoControl* keyer_ = nullptr;
    std::map<std::string, QWidget*> widgets_;
    std::map<QObject*, std::string> names_;  // widget (or list viewport) -> control
    std::map<std::string, std::vector<std::string>> listed_;  // list -> the rows it shows
    int observer_ = 0;
    bool applying_ = false;  // a model change is being shown: not the operator's doing
    bool closedByKeyer_ = false;
    UserPrompts* prompts_ = nullptr;
    QString controlFolder_;
    std::unique_ptr<DigitDisplayHost> digits_;  // dbxIDTimer
    // Reads a skin slot's picture and builds its region, the first time its
    // view shows; false when it cannot be read.
    bool ReadSkin(int slot);

    // Skin slots 0 to 3: the picture (null until its view first shows) and
    // its file, the picture for screens of twice the pixel density (null
    // until read, and where there is none), its file and whether it was
    // read, the region built from the picture.
    std::array<QImage, 4> skins_, skins2x_;
    std::array<std::filesystem::path, 4> skinFiles_;
    std::array<std::filesystem::path, 4> skins2xFiles_;
    std::array<bool, 4> skins2xRead_{};
    std::array<QRegion, 4> regions_;
    int shownSlot_ = -1;
    QLabel* face_ = nullptr;       // the hover face, under the button it lights
    std::string faceOf_;           // the control it lights
    QPoint pressAt_;               // a left press on the background, for a drag
    bool pressed_ = false;
    QPoint dragOffset_;            // a drag the window moves itself
    bool selfDrag_ = false;
    QSystemTrayIcon* tray_ = nullptr;
};

// The window region of a skin picture: one rectangle per run of pixels that
// differ from the colour of its bottom-left pixel, per line.
QRegion RegionOfSkin(const QImage& skin);

// Key codes and shift state of the logic, from Qt's.
int KeyCodeOf(int qtKey);
int ShiftStateOf(Qt::KeyboardModifiers m);
int MouseButtonOf(Qt::MouseButton b);

}  // namespace vesk
