#pragma once
// What the keyer's start-up and shutdown ask of the main window around the
// model: its place on the screen, its skins and view, the tray icon. The Qt
// shell implements it; tests and the scenario runner use a plain stand-in.
// All positions and sizes are in twips (15 per pixel).

#include <filesystem>
#include <vector>

#include "platform/WindowShell.h"

namespace vesk {

inline constexpr int kTwipsPerPixel = 15;

class MainWindowHost : public WindowShell {
public:
    // Loads the skin pictures of slots 0 to 3 from these files, builds the
    // window region of each, and puts the Normal skin (slot 1) and its region
    // on the window. False when a file is missing or cannot be read as a
    // picture (loading stops at the first); the logic tells the operator.
    virtual bool LoadSkins(const std::vector<std::filesystem::path>& files) = 0;
    // Puts the skin picture and the window region of a view on the window:
    // 1 Normal, 2 Extended, 3 Horizontal toolbar, 4 Vertical toolbar. The
    // view routines of the logic call it and place the controls themselves.
    virtual void ShowView(int viewStyle) = 0;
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
    // The window minimised to the task bar, or (false) brought to its
    // normal state, from minimised or maximised.
    virtual bool Minimised() const { return false; }
    virtual void SetMinimised(bool) {}
    virtual bool Maximised() const { return false; }
};

}  // namespace vesk
