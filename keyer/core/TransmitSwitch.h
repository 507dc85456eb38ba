#pragma once
// The one switch through which every activity keys the transmitter and
// releases it, and the keying port's error messages.

#include <string>

#include "port/CommPort.h"

namespace vesk {

class ZelvoControl;

// "TX": in KEY MODE opens the port if needed and sets DTR and RTS as the
// settings say; true (in VOX MODE too): the result tells whether the
// transmitter is keyed. "RX": in KEY MODE, on an open port, lowers both;
// false. Any other text: false. Then repaints shpXmit and shpPlay.
// A port error leaves both lines low and the result false; a "TX" that
// failed darkens shpXmit (nothing is keyed) before the error is reported
// with the "Comm Port Error" box (and, on OK, the VOX hint and the program
// settings dialog). errorShown, when given, belongs to one activity (a send,
// an identification): the box is shown only while it is false, and the
// report sets it, so the activity shows the box once however often it keys.
bool SwitchTxRx(ZelvoControl& k, const std::string& sTxRx, bool* errorShown = nullptr);

// The "Comm Port Error" box, then on OK the "Select VOX Mode" box and the
// program settings dialog.
void ReportCommPortError(ZelvoControl& k, const CommPortError& error);

}  // namespace vesk
