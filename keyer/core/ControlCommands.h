#pragma once
// Commands from outside the window, for a logger's function-key macros:
// the same commands as the keys F1 to F4 ("send N"), Esc ("stop"), Alt+S
// ("id") and Alt+T ("tune"), under the same rules, and "status", which
// tells in one line what the keyer is doing.
//
// A request is answered before it is carried out: a send waits inside its
// handler until it ends, and the caller is not kept waiting for that.

#include <optional>
#include <string>

namespace vesk {

class ZelvoControl;

struct ControlRequest {
    enum class Kind { Send, Stop, Identify, Tune, Status };
    Kind kind = Kind::Status;
    int memory = 0;  // Send: 1..4
};

// "send 2", "stop", "id", "tune", "status" (blanks around are ignored);
// nothing for any other text.
std::optional<ControlRequest> ParseControlRequest(const std::string& text);
// The request's text, as ParseControlRequest reads it.
std::string ControlRequestText(const ControlRequest& request);

struct ControlAnswer {
    bool accepted = false;
    // "ok", the status line, or why the request was refused.
    std::string text;
};

// Whether the keyer takes the request now. The keys' rules decide: "send",
// "id" and "tune" are refused with "busy" while a message is sent or the
// identification plays; "send" also when the memory holds no message and no
// recording is armed. "stop" and "status" are always taken.
ControlAnswer AnswerControlRequest(ZelvoControl& k, const ControlRequest& request);

// Carries out a request that was taken, as its key does; a request that the
// keyer would refuse by now does nothing.
void CarryOutControlRequest(ZelvoControl& k, const ControlRequest& request);

// "idle", "sending 2, loops left 3", "identifying", "tuning", "bulletin",
// "recording" or "replaying".
std::string StatusLine(ZelvoControl& k);

}  // namespace vesk
