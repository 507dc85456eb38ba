#pragma once
// Opening the keying port, and opening it again when its settings change.
// The keying port is the serial port (RTS/DTR) or, when the settings choose
// another push-to-talk method, the rig control link.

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

// The keyer's keying as the settings say, never keyed: in KEY MODE the
// serial port with both outputs low (OpenKeyingPort on IO-PORT) or the rig
// link opened for its method; in VOX MODE nothing. Errors are swallowed.
void OpenKeying(ZelvoControl& k);

// Closes the serial port and the rig link (which releases the transmitter
// first), whichever is open; errors are swallowed.
void CloseKeying(ZelvoControl& k);

// Whether the settings key through the rig link rather than the serial
// port's lines (KEY MODE with a method other than Serial).
bool KeysThroughRig(const ZelvoControl& k);

// The keying port settings were chosen again while the keyer runs (IO-PORT
// or IO-ENABLED changed: the settings dialog, the port menu): the port is
// closed and, in KEY MODE, opened on IO-PORT with both outputs low; the port
// number display sequence replays. An activity that holds the transmitter
// keyed (shpXmit lit) keeps it keyed, now through the new port, so the line
// always agrees with the lamp and the activity's own "RX" releases it. The
// settings are not saved here.
void ReopenKeyingPort(ZelvoControl& k);

}  // namespace vesk
