#pragma once
// The transmit time-out: when the settings set one, no activity keeps the
// transmitter keyed longer than it. The keyed time of an activity is
// counted across its unkeyed pauses (a send's delays between loops) and
// starts again once the keyer is idle; an activity that passes the limit
// ends with the Stop command (Space held down is released), and a message
// names the limit. Bulletins have their own limit and none by default.

namespace vesk {

class ZelvoControl;

// SwitchTxRx's part: the transmitter keyed (true) or released (false) now.
void NoteKeying(ZelvoControl& k, bool keyed);
// One tick of TimerTxTimeOut.
void TxTimeOutTick(ZelvoControl& k);
void RegisterTransmitTimeOut(ZelvoControl& k);

}  // namespace vesk
