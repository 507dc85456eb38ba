#include "core/Keyboard.h"

#include "core/MessageMemories.h"
#include "core/TransmitSwitch.h"
#include "core/Views.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {

void ApplyViewStyle(ZelvoControl& k) {
    SetViewStyle(k, k.Settings().Window.ViewStyle);
}

// A left or right click on a button as the operator gives it with the mouse:
// the press, then the release. A button out of use takes no click, so its
// key does nothing either (Station ID during the port number sequence, Play
// before anything was recorded).
void Click(ZelvoControl& k, const std::string& control, int button) {
    if (!k.Model()[control].Enabled()) return;
    k.GiveMouseDown(control, button);
    k.GiveMouseUp(control, button);
}

// A memory key: the memory's own press and release handling, also when its
// button is out of use (two-memory mode): the memory decides what a press on
// it does.
void PressMemory(ZelvoControl& k, int n) {
    const std::string control = Indexed("cmdMessage", n);
    k.GiveMouseDown(control, kLeftButton);
    k.GiveMouseUp(control, kLeftButton);
}

// The rows of the key table that wait while the keyer is busy.
void CarryOutCommand(ZelvoControl& k, int keyCode) {
    const MainState& st = k.State();
    if (st.AltDown) {
        switch (keyCode) {
            case 'O':
                k.ToggleOperatingMode();
                return;
            case 'P':
                Click(k, "cmdPlay", kLeftButton);
                return;
            case 'R':
                Click(k, "cmdRecord", kLeftButton);
                return;
            case 'S':
                Click(k, "cmdStationID", kLeftButton);
                return;
            case 'T':
                Click(k, "cmdTune", kLeftButton);
                return;
            default:
                return;  // Alt with an F key only re-applied the view
        }
    }
    if (st.CtrlDown) {
        switch (keyCode) {
            case 'P':
                Click(k, "cmdPlay", kRightButton);
                return;
            case 'S':
                Click(k, "cmdStationID", kRightButton);
                return;
            case 'T':
                Click(k, "cmdTune", kRightButton);
                return;
            default:
                break;  // Ctrl with an F key sends, as the key alone does
        }
    }
    if (keyCode >= kKeyF1 && keyCode <= kKeyF4) PressMemory(k, keyCode - kKeyF1 + 1);
}

// True while the operator types a name: a name box that shows has the focus.
bool TypingAName(ZelvoControl& k) {
    const std::string& focus = k.Model().Focus();
    for (const Control* box : {k.C().txtDVKPath, k.C().txtFileName})
        if (focus == box->Name() && box->Visible()) return true;
    return false;
}

}  // namespace

bool KeyerBusy(ZelvoControl& k) {
    return SendRunning(k) || k.TimerRuns(k.Timers().TimerStationID);
}

void FormKeyDown(ZelvoControl& k, int keyCode, int shift) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    // Unless a name is being typed, the keys leave the focus on a box that
    // takes no typing.
    if (!c.txtDVKPath->Visible() && !c.txtFileName->Visible()) k.SetFocus("txtLoops(1)");
    if (keyCode == kKeyEscape) k.GiveMouseUp("cmdStop", kLeftButton);
    if (keyCode == kKeySpace) {
        // In a name box Space is a blank in the name and nothing else: typing
        // never keys the transmitter. Everywhere else it is push-to-talk, and
        // a push-to-talk already held stays that, wherever the focus went
        // meanwhile (the key's repeats only repeat "TX").
        if (!st.SpaceKeyed && TypingAName(k)) return;
        // Released by the transmit time-out: nothing until the key comes up.
        if (st.SpaceTimedOut) return;
        st.SpaceKeyed = true;
        // The lamp shows what the switch did: dark when the port failed.
        const bool keyed = SwitchTxRx(k, "TX");
        c.shpXmit->SetLit(keyed);
        return;
    }
    st.AltDown = shift == kAltMask;
    st.CtrlDown = shift == kCtrlMask;
    if (st.AltDown) {
        WindowBlock& w = k.Settings().Window;
        switch (keyCode) {
            case 'N':
                w.ViewStyle = 1;
                break;
            case 'W':
                w.ViewStyle = 2;
                break;
            case 'H':
                w.ViewStyle = 3;
                break;
            case 'V':
                w.ViewStyle = 4;
                break;
            default:
                break;
        }
        ApplyViewStyle(k);
    }
    if (!KeyerBusy(k)) CarryOutCommand(k, keyCode);
    st.AltDown = false;
    st.CtrlDown = false;
}

void FormKeyUp(ZelvoControl& k, int keyCode, int) {
    if (keyCode != kKeySpace) return;
    // The release of a blank typed into a name box leaves the transmitter as
    // it is; the release of push-to-talk always unkeys, wherever the focus is.
    MainState& st = k.State();
    if (st.SpaceTimedOut) {
        st.SpaceTimedOut = false;
        return;
    }
    if (!st.SpaceKeyed && TypingAName(k)) return;
    st.SpaceKeyed = false;
    SwitchTxRx(k, "RX");
    k.C().shpXmit->SetLit(false);
}

void RegisterKeyboard(ZelvoControl& k) {
    k.OnFormKeyDown([&k](int& keyCode, int shift) { FormKeyDown(k, keyCode, shift); });
    k.OnFormKeyUp([&k](int& keyCode, int shift) { FormKeyUp(k, keyCode, shift); });
}

}  // namespace vesk
