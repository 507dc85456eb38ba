#pragma once
// The one switch through which every activity keys the transmitter and
// releases it, and the keying port's error messages.

#include <string>

#include "port/CommPort.h"

namespace vesk {

class ZelvoControl;

// "TX": in KEY MODE opens the port if needed and sets DTR and RTS as the
// settings say; true (in VOX MODE too). "RX": in KEY MODE, on an open port,
// lowers both; false. Any other text: false. Then repaints shpXmit and
// shpPlay. A port error is reported with the "Comm Port Error" box (and, on
// OK, the VOX hint and the program settings dialog); the result is false and
// both lines are left low.
bool SwitchTxRx(ZelvoControl& k, const std::string& sTxRx);

// The "Comm Port Error" box, then on OK the "Select VOX Mode" box and the
// program settings dialog.
void ReportCommPortError(ZelvoControl& k, const CommPortError& error);

}  // namespace vesk
