#pragma once
// What the logic asks of the main window itself.

namespace vesk {

class WindowShell {
public:
    virtual ~WindowShell() = default;
    // Keeps the main window above other programs' windows (or stops doing so)
    // without moving or resizing it; the window is activated.
    virtual void SetTopmost(bool topmost) = 0;
};

}  // namespace vesk
