#pragma once
// The Stop command: the main window's one way to end whatever runs, and the
// keying port's watch on CTS and DSR during a send.

namespace vesk {

class ZelvoControl;

// The action of cmdStop for the given mouse button. With the left button it
// ends the first of: a bulletin on the air, carrier tuning, two-tone tuning,
// a send, an identification or a replay; when none of those runs (or a
// monitored play runs) it goes on to a recording and the Record-lamp
// blinker. Other buttons only set the tool tip and clear MonitorOnly.
void StopCommand(ZelvoControl& k, int button);

// The Stop that a send gives at its own end (its last loop, or a play that
// failed): the send's part of the Stop command and nothing else. It darkens
// the lamps and, for a keyed send, releases the transmitter, stops the
// message and gives the Station ID button back; a monitored play's end
// clears MonitorOnly. It never goes on to a bulletin, tuning, a recording
// or the receive loop, which the operator's Stop would find next.
void SendEndStop(ZelvoControl& k);

// One tick of TimerPortMonitor: gives the Stop command when an enabled
// input (IO-DSR-ENABLED and DSR, IO-CTS-ENABLED and CTS) is raised.
void PortMonitorTick(ZelvoControl& k);

// The txtLoops(0) box over memory n's loops box (n 1..4) or at its own
// place (n 0), in front of or behind its neighbours.
void ShowLoopsRemaining(ZelvoControl& k, int memory, bool front);

// cmdStop (left and right button), cmdMonitor and TimerPortMonitor.
void RegisterKeyingHandlers(ZelvoControl& k);

}  // namespace vesk
