/*
 * Stands between Qt and its message handler while the guard lives. The constructor swaps in
 * HoldOrExit, which queues ordinary messages and ends the process on a fatal one; the destructor
 * puts the former handler back and replays the queue to it in order.
 */
#include "NoDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vesk {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
    std::string file, function, category;  // the context's strings, kept alive
};

// The handler is a plain function without an object, so its data sits in globals; one guard at a
// time may be alive.
std::string g_program;
QtMessageHandler g_previous = nullptr;
std::vector<HeldMessage>* g_held = nullptr;

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NoDisplayText(g_program).c_str());
        std::fflush(stderr);
        // _Exit runs no destructors or atexit handlers and need not flush, hence the fflush before
        // it.
        std::_Exit(1);
    }
    HeldMessage m{type, text, context.file ? context.file : "",
                  context.function ? context.function : "",
                  context.category ? context.category : ""};
    g_held->push_back(std::move(m));
}

}  // namespace

std::string NoDisplayText(const std::string& program) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where;
    // An empty variable counts as unset.
    if ((!x || !*x) && (!wayland || !*wayland)) {
        where = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else {
        if (x && *x) where += std::string("DISPLAY=") + x;
        if (wayland && *wayland) where += std::string(where.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + wayland;
        where += " cannot be opened";
    }
    return program + ": the keyer needs a graphical display (X11 or Wayland): " + where + ".";
}

NoDisplayGuard::NoDisplayGuard(std::string program) {
    g_program = std::move(program);
    // Must exist before the handler is installed, which appends to it unchecked.
    g_held = new std::vector<HeldMessage>;
    g_previous = qInstallMessageHandler(HoldOrExit);
}

NoDisplayGuard::~NoDisplayGuard() {
    // Restored first, so that nothing is appended to the list while it is walked.
    qInstallMessageHandler(g_previous);
    for (const HeldMessage& m : *g_held) {
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), 0,
                                         m.function.empty() ? nullptr : m.function.c_str(),
                                         m.category.empty() ? nullptr : m.category.c_str());
        if (g_previous) {
            g_previous(m.type, context, m.text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(m.text));
        }
    }
    delete g_held;
    g_held = nullptr;
}

}  // namespace vesk
