#pragma once
// A keyer started without a usable display says so in one line and exits
// with status 1, instead of the toolkit's abort.
//
// Held while the application object is made: the toolkit reports a display
// it cannot open as a fatal message, which this guard turns into the line
// and the exit. Until then the toolkit's messages are held back (they only
// explain the same failure); once the guard ends without a failure they are
// passed on as usual.

#include <QString>
#include <QtGlobal>
#include <string>

namespace vesk {

class NoDisplayGuard {
public:
    explicit NoDisplayGuard(std::string program);
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

// The line said when no display can be opened: names DISPLAY and
// WAYLAND_DISPLAY as they are set (or that neither is).
std::string NoDisplayText(const std::string& program);

}  // namespace vesk
