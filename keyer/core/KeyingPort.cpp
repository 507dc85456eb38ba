#include "core/KeyingPort.h"

#include "core/TransmitSwitch.h"
#include "core/ZelvoControl.h"

namespace vesk {

void OpenKeyingPort(CommPort& port, int portNumber) {
    try {
        if (port.PortOpen()) port.SetPortOpen(false);
        port.SetCommPort(portNumber);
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

void ReopenKeyingPort(ZelvoControl& k) {
    const PortBlock& settings = k.Settings().Port;
    // The old port lets go of the transmitter first, whatever comes next.
    CloseKeyingPort(k.Port());
    if (settings.IOEnabled) OpenKeyingPort(k.Port(), settings.PortNumber);
    if (k.C().shpXmit->Lit()) SwitchTxRx(k, "TX");
    k.StartPortNumberSequence();
}

}  // namespace vesk
