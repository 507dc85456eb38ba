/*
 * Picks the serial port or the rig link from the port settings on opening, but closes both without
 * asking the settings, so a changed choice leaves neither behind.
 */
#include "core/KeyingPort.h"

#include "core/TransmitSwitch.h"
#include "core/ZelvoControl.h"

namespace vesk {

void OpenKeyingPort(CommPort& port, int portNumber) {
    try {
        if (port.PortOpen()) port.SetPortOpen(false);
        port.SetCommPort(portNumber);
        // Both enables are lowered before the port opens, so that opening it does not key the
        // transmitter.
        port.SetDTREnable(false);
        port.SetRTSEnable(false);
        port.SetPortOpen(true);
    } catch (const CommPortError&) {
    }
}

void CloseKeyingPort(CommPort& port) {
    try {
        if (port.PortOpen()) port.SetPortOpen(false);
    } catch (const CommPortError&) {
    }
}

bool KeysThroughRig(const ZelvoControl& k) {
    const PortBlock& settings = k.Settings().Port;
    return settings.IOEnabled && settings.Method != PttMethod::Serial;
}

void OpenKeying(ZelvoControl& k) {
    const PortBlock& settings = k.Settings().Port;
    if (!settings.IOEnabled) return;
    if (settings.Method == PttMethod::Serial) {
        OpenKeyingPort(k.Port(), settings.PortNumber);
        return;
    }
    // Without a rig link nothing is opened.
    if (PttLink* rig = k.Rig()) {
        try {
            rig->Open(settings);
        } catch (const CommPortError&) {
        }
    }
}

void CloseKeying(ZelvoControl& k) {
    CloseKeyingPort(k.Port());
    if (PttLink* rig = k.Rig(); rig && rig->IsOpen()) rig->Close();
}

void ReopenKeyingPort(ZelvoControl& k) {
    // The old port or link lets go of the transmitter first, whatever comes
    // next.
    CloseKeying(k);
    OpenKeying(k);
    // Opening left the outputs low, so a lit lamp needs the transmitter keyed again, and only
    // after OpenKeying.
    if (k.C().shpXmit->Lit()) SwitchTxRx(k, "TX");
    k.StartPortNumberSequence();
}

}  // namespace vesk
