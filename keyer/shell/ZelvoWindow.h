#pragma once
// The keyer's main window: draws the presentation model of ZelvoControl with
// plain widgets at the model's places and turns the operator's mouse, keys,
// list clicks and typing into the logic's events. Every model change is
// applied to its widget as it happens.

#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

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
    bool LoadSkins() override { return true; }  // drawn without skins so far
    void SetViewStyle(int) override {}          // one placement so far
    void AddTrayIcon() override {}
    void RemoveTrayIcon() override {}
    void ReleaseRegions() override {}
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
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* MakeWidget(const Control& c, QWidget* parent);
    void Apply(const Control& c, ControlProperty p);
    void ApplyAll(const Control& c);
    bool KeyPreview(QEvent* event);

    ZelvoControl* keyer_ = nullptr;
    std::map<std::string, QWidget*> widgets_;
    std::map<QObject*, std::string> names_;  // widget (or list viewport) -> control
    int observer_ = 0;
    bool applying_ = false;  // a model change is being shown: not the operator's doing
    bool closedByKeyer_ = false;
    UserPrompts* prompts_ = nullptr;
    QString controlFolder_;
    std::unique_ptr<DigitDisplayHost> digits_;  // dbxIDTimer
};

// Key codes and shift state of the logic, from Qt's.
int KeyCodeOf(int qtKey);
int ShiftStateOf(Qt::KeyboardModifiers m);
int MouseButtonOf(Qt::MouseButton b);

}  // namespace vesk
