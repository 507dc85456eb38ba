#pragma once
// Opening the keying port, and opening it again when its settings change.

#include "port/CommPort.h"

namespace vesk {

class ZelvoControl;

// Opens the port with both outputs low: closes it if open, sets the number,
// lowers the enables, opens. Errors are swallowed and leave the port as far
// as it got; the first switch to transmit reports a port that is missing.
void OpenKeyingPort(CommPort& port, int portNumber);

// Closes the port if it is open (which drops both outputs); errors are
// swallowed.
void CloseKeyingPort(CommPort& port);

// The keying port settings were chosen again while the keyer runs (IO-PORT
// or IO-ENABLED changed: the settings dialog, the port menu): the port is
// closed and, in KEY MODE, opened on IO-PORT with both outputs low; the port
// number display sequence replays. An activity that holds the transmitter
// keyed (shpXmit lit) keeps it keyed, now through the new port, so the line
// always agrees with the lamp and the activity's own "RX" releases it. The
// settings are not saved here.
void ReopenKeyingPort(ZelvoControl& k);

}  // namespace vesk
