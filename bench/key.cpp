// Keys typed without starting a process: bench-key
// Stays connected to the X server in $DISPLAY and, for each line read on
// standard input naming a key ("F1", "Escape": X key symbol names; "alt+r":
// keys held together, alt, ctrl and shift standing for the left ones),
// presses and releases it through the X test extension. The key goes where
// the X server sends typed keys: the window that has the input focus.
//
// For each key it prints one line: the CLOCK_MONOTONIC time in seconds (as
// Python's time.monotonic() reads it) at which the press was sent to the
// server, just before it is written to the connection, and the milliseconds
// from then until the server answered a request sent after it (XSync's
// round trip): the server took the press within that time, and the window
// may have been given it before this program is back from the round trip,
// so the time of sending is the key's time and the round trip bounds its
// error. A key of several names is timed at its last press. An unknown key
// name prints "unknown NAME". The releases follow the printed time. Prints
// "ready" once connected; exit status 1 when there is no X server or it
// lacks the extension.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The key codes of "alt+r"; empty when a name is unknown.
std::vector<KeyCode> KeyCodes(Display* display, const std::string& text) {
    std::vector<KeyCode> codes;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find('+', from);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(from, end - from);
        if (name == "alt") name = "Alt_L";
        if (name == "ctrl") name = "Control_L";
        if (name == "shift") name = "Shift_L";
        const KeySym symbol = name.empty() ? NoSymbol : XStringToKeysym(name.c_str());
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0) return {};
        codes.push_back(code);
        from = end + 1;
    }
    return codes;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench-key: no X server\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "bench-key: the X server has no XTEST extension\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        line[std::strcspn(line, " \t\r\n")] = 0;
        if (line[0] == 0) continue;
        const std::vector<KeyCode> codes = KeyCodes(display, line);
        if (codes.empty()) {
            std::printf("unknown %s\n", line);
            std::fflush(stdout);
            continue;
        }
        for (size_t i = 0; i + 1 < codes.size(); ++i)
            XTestFakeKeyEvent(display, codes[i], True, CurrentTime);
        XSync(display, False);
        XTestFakeKeyEvent(display, codes.back(), True, CurrentTime);
        const double sent = Now();
        XSync(display, False);
        const double answered = Now();
        for (size_t i = codes.size(); i-- > 0;)
            XTestFakeKeyEvent(display, codes[i], False, CurrentTime);
        XSync(display, False);
        std::printf("%.6f %.3f\n", sent, (answered - sent) * 1000);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
