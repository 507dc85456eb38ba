#pragma once
// Opening the keying port.

#include "port/CommPort.h"

namespace vesk {

// Opens the port with both outputs low: closes it if open, sets the number,
// lowers the enables, opens. Errors are swallowed and leave the port as far
// as it got; the first switch to transmit reports a port that is missing.
void OpenKeyingPort(CommPort& port, int portNumber);

}  // namespace vesk
