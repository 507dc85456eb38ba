#pragma once
// What the keyer's start-up and shutdown ask of the main window around the
// model: its place on the screen, its skins and view, the tray icon. The Qt
// shell implements it; tests and the scenario runner use a plain stand-in.
// All positions and sizes are in twips (15 per pixel).

#include "platform/WindowShell.h"

namespace vesk {

inline constexpr int kTwipsPerPixel = 15;

class MainWindowHost : public WindowShell {
public:
    // Loads the skin pictures and shapes the window; false when a skin file
    // is missing (the shell has told the operator), and start-up ends.
    virtual bool LoadSkins() = 0;
    virtual void SetViewStyle(int viewStyle) = 0;
    virtual void AddTrayIcon() = 0;
    virtual void RemoveTrayIcon() = 0;
    virtual void ReleaseRegions() = 0;

    // The window's outer top-left corner.
    virtual void MoveTo(int leftTwips, int topTwips) = 0;
    virtual void Show() = 0;
    virtual int LeftTwips() const = 0;
    virtual int TopTwips() const = 0;
    virtual int WidthTwips() const = 0;
    virtual int HeightTwips() const = 0;
    virtual int ScreenWidthTwips() const = 0;
    virtual int ScreenHeightTwips() const = 0;
    // Takes the window off the screen once the keyer has shut down.
    virtual void Close() = 0;
    // The window minimised to the task bar, or restored to normal.
    virtual bool Minimised() const { return false; }
    virtual void SetMinimised(bool) {}
};

}  // namespace vesk
