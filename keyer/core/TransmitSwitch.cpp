#include "core/TransmitSwitch.h"

#include "core/CommPortSelector.h"
#include "core/KeyingPort.h"
#include "core/TransmitTimeOut.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {

// After a failed switch no line may stay raised, since the caller will not
// show the transmitter as keyed. If the lines cannot be lowered, closing the
// port makes the kernel drop them.
void LeaveLinesLow(CommPort& port) {
    try {
        if (!port.PortOpen()) return;
        port.SetDTREnable(false);
        port.SetRTSEnable(false);
    } catch (const CommPortError&) {
        try {
            port.SetPortOpen(false);
        } catch (const CommPortError&) {
        }
    }
}

// Releases the transmitter over the rig link; a release that fails is tried
// once more before the failure is reported, since a transmitter left keyed
// is the one outcome that must not pass quietly.
void ReleaseRig(PttLink& rig) {
    try {
        rig.SetPtt(false);
    } catch (const CommPortError&) {
        rig.SetPtt(false);
    }
}

}  // namespace

void ReportCommPortError(ZelvoControl& k, const CommPortError& error) {
    const std::string text = "Port error: " + error.Description + ", " +
                             std::to_string(error.Number) + ", " + error.Source +
                             ", Please verify com port settings.";
    BoxResult r =
        k.Prompts().MessageBox(text, "Comm Port Error", BoxButtons::OKCancel, BoxIcon::None);
    if (r != BoxResult::OK) return;
    k.Prompts().MessageBox("If using VOX to transmit choose VOX Mode.", "Select VOX Mode",
                           BoxButtons::OK, BoxIcon::None);
    OpenCommPortSelector(k, true);
}

bool SwitchTxRx(ZelvoControl& k, const std::string& sTxRx, bool* errorShown) {
    CommPort& port = k.Port();
    const PortBlock& settings = k.Settings().Port;
    const bool throughRig = KeysThroughRig(k);
    bool result = false;
    // Plays from now on go to the transmit output while the operator asks
    // for the transmitter (also when the port fails: a VOX radio still
    // hears them), to the monitor output once it is released.
    if (AudioDevices* devices = k.Media().Devices()) {
        if (sTxRx == "TX") devices->Keyed();
        if (sTxRx == "RX") devices->Released();
    }
    try {
        if (sTxRx == "TX") {
            if (throughRig) {
                PttLink* rig = k.Rig();
                if (rig == nullptr) throw RigUnavailableError();
                rig->SetPtt(true);
            } else if (settings.IOEnabled) {
                if (!port.PortOpen()) port.SetPortOpen(true);
                port.SetDTREnable(settings.DTREnabled);
                port.SetRTSEnable(settings.RTSEnabled);
            }
            result = true;
        } else if (sTxRx == "RX") {
            if (throughRig) {
                if (PttLink* rig = k.Rig(); rig && rig->IsOpen()) ReleaseRig(*rig);
            } else if (settings.IOEnabled && port.PortOpen()) {
                port.SetDTREnable(false);
                port.SetRTSEnable(false);
            }
        }
    } catch (const CommPortError& error) {
        if (throughRig) {
            // A keying that failed or timed out may still have reached the
            // radio: it is told to release once more, on the way out.
            if (PttLink* rig = k.Rig(); rig && sTxRx == "TX") {
                try {
                    rig->SetPtt(false);
                } catch (const CommPortError&) {
                }
            }
        } else {
            LeaveLinesLow(port);
        }
        NoteKeying(k, false);
        if (sTxRx == "TX") {
            // The lamp the caller lit for the keying tells the truth before
            // the operator reads the box.
            k.C().shpXmit->SetLit(false);
            k.Window().Repaint("shpXmit");
        }
        if (errorShown == nullptr || !*errorShown) {
            if (errorShown != nullptr) *errorShown = true;
            ReportCommPortError(k, error);
        }
        return false;
    }
    NoteKeying(k, result);
    k.Window().Repaint("shpXmit");
    k.Window().Repaint("shpPlay");
    return result;
}

}  // namespace vesk
