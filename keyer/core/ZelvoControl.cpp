/*
 * Ties the keyer's main window together: it builds the control model, creates the timers and keeps
 * the tables of handlers that the feature modules fill in. Input arrives through methods such as
 * MouseUp or KeyDown, which check that the program is running and, for clicks, that the operator
 * can reach the control, then look up the handler by control name and run it. Timer ticks take a
 * similar path, looked up by timer id. Construction has to go in order: model, controls, timers,
 * then handlers, since each step uses what the one before it made.
 */
#include "core/ZelvoControl.h"

#include "audio/WaveRecording.h"
#include "core/AudioRouting.h"
#include "core/Bulletin.h"
#include "core/ButtonFaces.h"
#include "core/CommPortSelector.h"
#include "core/ExternalTools.h"
#include "core/Keyboard.h"
#include "core/MessageMemories.h"
#include "core/PopupMenus.h"
#include "core/StationID.h"
#include "core/StopCommand.h"
#include "core/TransmitTimeOut.h"
#include "core/Tune.h"
#include "core/Views.h"
#include "core/Waits.h"

#include <cmath>

#include "core/RXMonitor.h"

namespace vesk {

// The comma expression fills model_ before controls_ is built from it, so the control pointers
// find their controls already there. MakeTimers must come before RegisterOwnHandlers, because
// handlers are filed under the ids it assigns.
ZelvoControl::ZelvoControl(KeyerParts parts)
    : parts_(std::move(parts)),
      model_("ZelvoControl", kMainWindowCaption, kMainWindowWidth, kMainWindowHeight),
      controls_((BuildZelvoModel(model_), model_)) {
    MakeTimers();
    RegisterOwnHandlers();
    WatchPlayEnds(*this, alive_);
}

// Lowers the shared flag that was handed to WatchPlayEnds, then replaces the devices' play-end
// callback with an empty one, so a play ending later does not call into a destroyed window. There
// may be no devices, hence the null test.
ZelvoControl::~ZelvoControl() {
    *alive_ = false;
    if (AudioDevices* devices = Media().Devices()) devices->OnPlayEnded({});
}

// Takes ownership and destroys any dialog kept before, so a reference returned earlier is dead
// after the next call.
CommPortSelector& ZelvoControl::KeepSettingsDialog(std::unique_ptr<CommPortSelector> dialog) {
    settingsDialog_ = std::move(dialog);
    return *settingsDialog_;
}

// Created on first use, with 0 meaning not made yet. The tick tests settingsDialog_ because the
// timer exists independently of any dialog.
TimerId ZelvoControl::TimerTestPort() {
    if (timerTestPort_ == 0)
        timerTestPort_ = Host().CreateTimer(CommPortSelector::kTestIntervalMs, [this] {
            if (settingsDialog_) settingsDialog_->TestPortTick();
        });
    return timerTestPort_;
}

// Each call makes a fresh object, so one call can start a play and another stop it by device name,
// as the two-tone tuning does. Nothing that must last may be kept in the returned object itself.
WaveRecording ZelvoControl::Wave() {
    return WaveRecording(Media(), Prompts(), ProgramFolder().string());
}

std::string ZelvoControl::DeviceMode(const std::string& device) {
    return Wave().MciStatusMode(device);
}

// Returns true only if the device was playing at the start, even when done then cut the wait
// short. The settle time is added only after a play that was seen, and done can end that too.
bool ZelvoControl::WaitWhileDevicePlays(const std::string& device, uint32_t settleMs,
                                        const std::function<bool()>& done) {
    if (device.empty()) return false;
    // The name is captured by copy: events run inside the wait, and one of them may change the
    // string the caller passed in.
    if (!WaitWhilePlaying(Host(), [this, device] { return DeviceMode(device); }, done))
        return false;
    if (settleMs > 0) WaitMilliseconds(Host(), settleMs, done);
    return true;
}

void ZelvoControl::MakeTimers() {
    // The lambda keeps a reference to the id's member in timers_, not a copy, because the id is
    // assigned only after CreateTimer returns. Pass only members that live as long as this object.
    auto make = [this](TimerId& id, uint32_t interval) {
        // The handler is looked up at each tick, so modules may register it
        // after the timer exists.
        id = Host().CreateTimer(interval, [this, &id] {
            auto it = timerHandlers_.find(id);
            if (it != timerHandlers_.end() && it->second) it->second();
        });
    };
    make(timers_.TimerInitDisplay, 500);
    make(timers_.TimerPortMonitor, 500);
    make(timers_.TimerTXPlayback, 250);
    make(timers_.TimerTXMessage, 250);
    make(timers_.TimerRecordLed, 250);
    make(timers_.TimerIDClock, 1000);
    make(timers_.TimerStationID, 250);
    make(timers_.TimerStnID, 250);
    make(timers_.TimerTuneCounter, 500);
    make(timers_.TimerRecordRXLoop, 100);
    make(timers_.TimerRXPlayBack, 250);
    make(timers_.TimerRXPaused, 250);
    make(timers_.TimerMP3Status, 100);
    make(timers_.TimerScrollTagInfo, 250);
    make(timers_.TimerTxTimeOut, 250);
}

// A control holds one handler per event, so if two modules register the same event of the same
// control, the later call here wins.
void ZelvoControl::RegisterOwnHandlers() {
    RegisterKeyingHandlers(*this);
    RegisterTune(*this);
    RegisterStationID(*this);
    RegisterKeyboard(*this);
    RegisterTransmitTimeOut(*this);
    RegisterViews(*this);
    RegisterButtonFaces(*this);
    OnTimer(timers_.TimerInitDisplay, [this] { InitDisplayTick(); });
    // The two blinkers: each tick turns its lamp over.
    OnTimer(timers_.TimerRecordLed, [this] {
        // The lamp changes once per 250 ms tick, so a full blink takes half a second. It goes on
        // until other code stops the timer, and the lamp then stays as the last tick left it.
        StopTimer(timers_.TimerRecordLed);
        controls_.shpRecord->SetLit(!controls_.shpRecord->Lit());
        StartTimer(timers_.TimerRecordLed);
    });
    OnTimer(timers_.TimerRXPaused, [this] {
        StopTimer(timers_.TimerRXPaused);
        controls_.shpPlay->SetLit(!controls_.shpPlay->Lit());
        StartTimer(timers_.TimerRXPaused);
    });
    OnMouseUp("cmdOpMode", [this](int button, int) {
        if (button == kLeftButton) ToggleOperatingMode();
    });
    // Both close marks share one action. Views disables the first in styles 2 and 3, and MouseUp
    // then drops its clicks before they get here.
    for (const char* close : {"cmdClose(0)", "cmdClose(1)"}) {
        OnMouseUp(close, [this](int button, int) {
            if (button == kLeftButton) CloseMainWindow();
        });
    }
    RegisterRXMonitor(*this);
    // The memories, with their loops and delay controls.
    RegisterMessageMemories(*this);
    RegisterBulletin(*this);
    RegisterPopupMenus(*this);
    RegisterVolumeControls(*this);
}

// Creates the record on first use and returns the same one afterwards, so registering one event
// leaves the control's others in place.
ZelvoControl::ControlHandlers& ZelvoControl::HandlersOf(const std::string& control) {
    model_[control];  // an unknown name is a programming error: throws
    return handlers_[control];
}

// Looks up without creating, unlike HandlersOf: a control nobody registered for, or an empty focus
// name, simply gives null.
const ZelvoControl::ControlHandlers* ZelvoControl::FindHandlers(const std::string& control) const {
    auto it = handlers_.find(control);
    return it == handlers_.end() ? nullptr : &it->second;
}

void ZelvoControl::OnMouseDown(const std::string& c, MouseHandler h) {
    HandlersOf(c).mouseDown = std::move(h);
}
void ZelvoControl::OnMouseUp(const std::string& c, MouseHandler h) {
    HandlersOf(c).mouseUp = std::move(h);
}
void ZelvoControl::OnMouseMove(const std::string& c, MouseHandler h) {
    HandlersOf(c).mouseMove = std::move(h);
}
void ZelvoControl::OnDblClick(const std::string& c, Handler h) {
    HandlersOf(c).dblClick = std::move(h);
}
void ZelvoControl::OnListClick(const std::string& c, IndexHandler h) {
    HandlersOf(c).listClick = std::move(h);
}
void ZelvoControl::OnListDblClick(const std::string& c, IndexHandler h) {
    HandlersOf(c).listDblClick = std::move(h);
}
void ZelvoControl::OnChange(const std::string& c, Handler h) {
    HandlersOf(c).change = std::move(h);
}
void ZelvoControl::OnGotFocus(const std::string& c, Handler h) {
    HandlersOf(c).gotFocus = std::move(h);
}
void ZelvoControl::OnLostFocus(const std::string& c, Handler h) {
    HandlersOf(c).lostFocus = std::move(h);
}
void ZelvoControl::OnKeyDown(const std::string& c, KeyHandler h) {
    HandlersOf(c).keyDown = std::move(h);
}
void ZelvoControl::OnKeyPress(const std::string& c, PressHandler h) {
    HandlersOf(c).keyPress = std::move(h);
}
void ZelvoControl::OnFormKeyDown(KeyHandler h) {
    formKeyDown_ = std::move(h);
}
void ZelvoControl::OnFormKeyUp(KeyHandler h) {
    formKeyUp_ = std::move(h);
}
void ZelvoControl::OnFormKeyPress(PressHandler h) {
    formKeyPress_ = std::move(h);
}
void ZelvoControl::OnTimer(TimerId timer, Handler h) {
    timerHandlers_[timer] = std::move(h);
}

// Climbs the chain of parents, so an enabled button inside a hidden frame is out of reach. A
// parent name the model does not know ends the climb as reachable.
bool ZelvoControl::Reachable(const Control& c) const {
    if (!c.Enabled() || !c.Visible()) return false;
    if (c.Parent().empty()) return true;
    const Control* parent = model_.Find(c.Parent());
    return parent == nullptr || Reachable(*parent);
}

// An unknown name gives false here instead of throwing as it does in HandlersOf.
bool ZelvoControl::OperatorReaches(const std::string& control) const {
    const Control* c = model_.Find(control);
    return running_ && c != nullptr && Reachable(*c);
}

// Handlers are copied before they run: a handler may replace itself.
template <class Slot, class... Args>
void ZelvoControl::Invoke(const std::string& control, Slot ControlHandlers::*slot, Args... args) {
    if (auto* h = FindHandlers(control); h && h->*slot) {
        auto f = h->*slot;
        f(args...);
    }
}

// Makes no reach check, so a direct call runs the handler even on a disabled control. Operator
// clicks go through MouseUp, which checks first.
void ZelvoControl::GiveMouseUp(const std::string& control, int button, int shift) {
    Invoke(control, &ControlHandlers::mouseUp, button, shift);
}

void ZelvoControl::GiveMouseDown(const std::string& control, int button, int shift) {
    Invoke(control, &ControlHandlers::mouseDown, button, shift);
}

void ZelvoControl::MouseDown(const std::string& control, int button, int shift) {
    if (OperatorReaches(control)) GiveMouseDown(control, button, shift);
}

void ZelvoControl::MouseUp(const std::string& control, int button, int shift) {
    if (OperatorReaches(control)) GiveMouseUp(control, button, shift);
}

void ZelvoControl::MouseMove(const std::string& control, int button, int shift) {
    if (!OperatorReaches(control)) return;
    if (anyMouseMove_) {
        auto f = anyMouseMove_;
        f(control);
    }
    Invoke(control, &ControlHandlers::mouseMove, button, shift);
}

void ZelvoControl::DblClick(const std::string& control) {
    if (OperatorReaches(control)) Invoke(control, &ControlHandlers::dblClick);
}

void ZelvoControl::FormMouseMove(int button, int shift) {
    if (!running_ || !formMouseMove_) return;
    auto f = formMouseMove_;
    f(button, shift);
}

void ZelvoControl::FormMouseUp(int button, int shift, int x, int y) {
    if (!running_ || !formMouseUp_) return;
    auto f = formMouseUp_;
    f(button, shift, x, y);
}

void ZelvoControl::FormDblClick() {
    if (!running_ || !formDblClick_) return;
    auto f = formDblClick_;
    f();
}

// The selection is read back after being set, and the handler gets that stored index. If it reads
// back negative, nothing counts as chosen and no handler runs.
void ZelvoControl::SelectListEntry(const std::string& list, int index) {
    Control& c = model_[list];
    c.SetSelected(index);
    if (c.Selected() < 0) return;
    Invoke(list, &ControlHandlers::listClick, c.Selected());
}

// The reach check comes first because it also proves the name exists before model_ is indexed.
// With three entries, 0 to 2 pass.
bool ZelvoControl::OperatorReachesEntry(const std::string& list, int index) const {
    return OperatorReaches(list) && index >= 0 &&
           index < static_cast<int>(model_[list].Items().size());
}

void ZelvoControl::ListClick(const std::string& list, int index) {
    if (OperatorReachesEntry(list, index)) SelectListEntry(list, index);
}

void ZelvoControl::ListDblClick(const std::string& list, int index) {
    if (OperatorReachesEntry(list, index)) Invoke(list, &ControlHandlers::listDblClick, index);
}

// Compares the value as stored, not as requested, so the change handler runs only when the bar
// really moved.
void ZelvoControl::SetScrollValue(const std::string& control, int value) {
    Control& c = model_[control];
    int before = c.Value();
    c.SetValue(value);
    if (c.Value() == before) return;
    Invoke(control, &ControlHandlers::change);
}

void ZelvoControl::ScrollTo(const std::string& control, int value) {
    if (OperatorReaches(control)) SetScrollValue(control, value);
}

// An empty name takes the focus away from every control. The model is updated before either
// handler runs, so the lostFocus handler already sees the new focus.
void ZelvoControl::SetFocus(const std::string& control) {
    if (!running_ || model_.Focus() == control) return;
    if (!control.empty()) {
        const Control* c = model_.Find(control);
        if (!c || !Reachable(*c)) return;
    }
    std::string old = model_.Focus();
    model_.SetFocusName(control);
    if (!old.empty()) {
        if (auto* h = FindHandlers(old); h && h->lostFocus) {
            auto f = h->lostFocus;
            f();
        }
    }
    if (!control.empty()) {
        if (auto* h = FindHandlers(control); h && h->gotFocus) {
            auto f = h->gotFocus;
            f();
        }
    }
}

void ZelvoControl::KeyDown(int keyCode, int shift) {
    if (!running_) return;
    if (formKeyDown_) {
        auto f = formKeyDown_;
        f(keyCode, shift);
    }
    if (keyCode == 0) return;
    // The focus is read after the form's handler has run, so if that handler moves the focus, the
    // key goes to the newly focused control.
    if (auto* h = FindHandlers(model_.Focus()); h && h->keyDown) {
        auto f = h->keyDown;
        f(keyCode, shift);
    }
}

void ZelvoControl::KeyUp(int keyCode, int shift) {
    if (!running_) return;
    if (formKeyUp_) {
        auto f = formKeyUp_;
        f(keyCode, shift);
    }
}

void ZelvoControl::KeyPress(int ascii) {
    if (!running_) return;
    if (formKeyPress_) {
        auto f = formKeyPress_;
        f(ascii);
    }
    if (ascii == 0) return;
    // Kept for the rest of the method: if the control's handler moves the focus, the character
    // still goes into the box where it was typed.
    const std::string focus = model_.Focus();
    if (auto* h = FindHandlers(focus); h && h->keyPress) {
        auto f = h->keyPress;
        f(ascii);
    }
    if (ascii == 0) return;
    // A text box's own handling of what was typed.
    Control* box = model_.Find(focus);
    if (!box || box->Kind() != ControlKind::TextBox || box->Locked()) return;
    std::string text = box->Text();
    // With "12" in the box, kKeyBack leaves "1" and code 53 gives "125". Other control codes leave
    // the text as it was.
    if (ascii == kKeyBack) {
        if (!text.empty()) text.pop_back();
    } else if (ascii >= 32 && ascii < 256) {
        text.push_back(static_cast<char>(ascii));
    }
    box->SetText(text);
}

// Whole seconds since midnight, rounded down: 12:00:00.750 gives 43200. The count falls back to 0
// at midnight, so differences across it come out negative.
int64_t ZelvoControl::TimeOfDay() const {
    return static_cast<int64_t>(std::floor(parts_.host.SecondsOfDay()));
}

// The controls are numbered 1 to 4 but the arrays start at 0, hence n - 1.
GroupBoxes ZelvoControl::BoxesFromModel() const {
    GroupBoxes b;
    for (int n = 1; n <= 4; ++n) {
        b.DelayText[n - 1] = controls_.txtDelay[n]->Text();
        b.LoopsText[n - 1] = controls_.txtLoops[n]->Text();
    }
    return b;
}

void ZelvoControl::BoxesToModel(const GroupBoxes& b) {
    for (int n = 1; n <= 4; ++n) {
        controls_.txtDelay[n]->SetText(b.DelayText[n - 1]);
        controls_.txtLoops[n]->SetText(b.LoopsText[n - 1]);
        // The scroll bars follow the boxes: their values are the negated counts.
        try {
            // A text of "5" puts the bar at -5. Empty or non-numeric text, or a number too large
            // for int, makes stoi throw; the box then keeps its text and the bar its old position.
            SetScrollValue(Indexed("vsDelay", n), -std::stoi(b.DelayText[n - 1]));
        } catch (const std::exception&) {
        }
        // Has its own try block, so an unreadable delay does not keep the loops bar from following
        // its box.
        try {
            SetScrollValue(Indexed("vsLoops", n), -std::stoi(b.LoopsText[n - 1]));
        } catch (const std::exception&) {
        }
    }
}

}  // namespace vesk
