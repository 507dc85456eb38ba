/*
 * Turns a line of text into a request, judges it against the keyer's present state and plays it
 * out as mouse events on the main window's buttons. ParseControlRequest yields the request,
 * AnswerControlRequest tells the caller whether it is taken, and CarryOutControlRequest does the
 * work in a separate call. The last two ask the same Refusal, because the keyer's state may change
 * between them. No state is kept here; everything is read from the ZelvoControl passed in.
 */
#include "core/ControlCommands.h"

#include <sstream>
#include <vector>

#include "core/Keyboard.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {

// Splits on any run of white space, so "  send   2 " gives "send" and "2", and a blank text gives
// an empty list.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The refusal of a request the keys would not carry out now; empty when
// the keyer takes it.
std::string Refusal(ZelvoControl& k, const ControlRequest& r) {
    // Tested before the kind, so a closing keyer turns down even "stop" and "status".
    if (!k.Running()) return "the keyer is closing";
    switch (r.kind) {
        case ControlRequest::Kind::Stop:
        case ControlRequest::Kind::Status: return {};
        case ControlRequest::Kind::Send:
            if (KeyerBusy(k)) return "busy";
            // An armed recording lets an empty memory through. The memory number indexes
            // shpMessage directly, so it has to be one the form has; the parser yields only 1 to
            // 4.
            if (!k.State().RecordArmed && !k.C().shpMessage[r.memory]->Lit())
                return "memory " + std::to_string(r.memory) + " holds no message";
            return {};
        case ControlRequest::Kind::Identify:
        case ControlRequest::Kind::Tune:
            if (KeyerBusy(k)) return "busy";
            return {};
    }
    return {};
}

// A left click as the key gives it: a button out of use takes none.
void Click(ZelvoControl& k, const std::string& control) {
    if (!k.Model()[control].Enabled()) return;
    k.GiveMouseDown(control, kLeftButton);
    k.GiveMouseUp(control, kLeftButton);
}

}  // namespace

std::optional<ControlRequest> ParseControlRequest(const std::string& text) {
    const std::vector<std::string> w = Words(text);
    // Exactly one digit passes, and '2' - '0' gives memory 2. "send 0" and "send 12" fail here and
    // are then turned away by the word count below. Upper-case words do not match.
    if (w.size() == 2 && w[0] == "send" && w[1].size() == 1 && w[1][0] >= '1' && w[1][0] <= '4')
        return ControlRequest{ControlRequest::Kind::Send, w[1][0] - '0'};
    if (w.size() != 1) return std::nullopt;
    if (w[0] == "stop") return ControlRequest{ControlRequest::Kind::Stop};
    if (w[0] == "id") return ControlRequest{ControlRequest::Kind::Identify};
    if (w[0] == "tune") return ControlRequest{ControlRequest::Kind::Tune};
    if (w[0] == "status") return ControlRequest{ControlRequest::Kind::Status};
    return std::nullopt;
}

std::string ControlRequestText(const ControlRequest& r) {
    switch (r.kind) {
        case ControlRequest::Kind::Send: return "send " + std::to_string(r.memory);
        case ControlRequest::Kind::Stop: return "stop";
        case ControlRequest::Kind::Identify: return "id";
        case ControlRequest::Kind::Tune: return "tune";
        case ControlRequest::Kind::Status: break;
    }
    return "status";
}

ControlAnswer AnswerControlRequest(ZelvoControl& k, const ControlRequest& r) {
    // While the keyer runs, the status line takes the place of "ok". Once it is closing, the
    // request goes on to Refusal and gets its text instead.
    if (r.kind == ControlRequest::Kind::Status && k.Running()) return {true, StatusLine(k)};
    const std::string refusal = Refusal(k, r);
    if (!refusal.empty()) return {false, refusal};
    return {true, "ok"};
}

void CarryOutControlRequest(ZelvoControl& k, const ControlRequest& r) {
    // Asked again because the keyer may have become busy or begun to close since the answer was
    // given.
    if (!Refusal(k, r).empty()) return;
    switch (r.kind) {
        case ControlRequest::Kind::Send: {
            const std::string control = Indexed("cmdMessage", r.memory);
            k.GiveMouseDown(control, kLeftButton);
            k.GiveMouseUp(control, kLeftButton);
            break;
        }
        // Stop gives a release with no press before it, and does not go through Click's test of
        // the button's enabled state.
        case ControlRequest::Kind::Stop: k.GiveMouseUp("cmdStop", kLeftButton); break;
        case ControlRequest::Kind::Identify: Click(k, "cmdStationID"); break;
        case ControlRequest::Kind::Tune: Click(k, "cmdTune"); break;
        case ControlRequest::Kind::Status: break;
    }
}

std::string StatusLine(ZelvoControl& k) {
    const MainState& st = k.State();
    const MainTimers& t = k.Timers();
    // The first condition that holds names the state, so the order is a ranking: an identification
    // is reported even when the playback timer runs too.
    if (k.TimerRuns(t.TimerStationID) || st.SendingID) return "identifying";
    if (k.TimerRuns(t.TimerTXPlayback))
        return "sending " + std::to_string(st.SelectedSlot) + ", loops left " +
               k.C().txtLoops[0]->Text();
    if (st.TuneOn || st.TwoToneOn) return "tuning";
    if (k.Settings().News.PlayingNews) return "bulletin";
    if (k.TimerRuns(t.TimerTXMessage) || k.TimerRuns(t.TimerStnID)) return "recording";
    if (st.bRXReplay) return "replaying";
    return "idle";
}

}  // namespace vesk
