#include "core/KeyingPort.h"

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

}  // namespace vesk
