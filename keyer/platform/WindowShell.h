#pragma once
// What the logic asks of the main window itself.

#include <string>

namespace vesk {

class WindowShell {
public:
    virtual ~WindowShell() = default;
    // Keeps the main window above other programs' windows (or stops doing so)
    // without moving or resizing it; the window is activated.
    virtual void SetTopmost(bool topmost) = 0;
    // Draws a control of the model now rather than with the next paint, so
    // that a change shows even when the logic then waits. A window that draws
    // every model change at once needs nothing here.
    virtual void Repaint(const std::string& /*control*/) {}
};

}  // namespace vesk
