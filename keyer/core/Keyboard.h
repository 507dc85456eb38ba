#pragma once
// The keyboard: every main command of the keyer has a key. The main window
// sees each key before the control with the focus (key preview), so the keys
// work wherever the focus is.
//
//   Esc              the Stop command                       always
//   Space down / up  "TX" and shpXmit lit / "RX" and dark   always (push-to-talk),
//                    except while a name is typed: there it is only a blank
//   Alt+N/W/H/V      view style 1/2/3/4, then applied       always
//   Alt+other key    the present view style applied again  always
//   Alt+O            the operating mode toggled             not busy
//   Alt+P / Ctrl+P   cmdPlay left / right click, if enabled not busy
//   Alt+R            cmdRecord left click                   not busy
//   Alt+S / Ctrl+S   cmdStationID left / right click        not busy
//   Alt+T / Ctrl+T   cmdTune left / right click             not busy
//   F1..F4           press and release on cmdMessage(1..4)  not busy, unless Alt alone
//
// The keyer is busy while a message is sent (TimerTXPlayback) or the
// identification plays (TimerStationID). Alt and Ctrl count only alone: with
// any other modifier the key is taken as having neither.

namespace vesk {

class ZelvoControl;

// The window's key down and key up handling.
void FormKeyDown(ZelvoControl& k, int keyCode, int shift);
void FormKeyUp(ZelvoControl& k, int keyCode, int shift);

// True while a message is sent or the identification plays.
bool KeyerBusy(ZelvoControl& k);

// Installs both as the window's key preview handlers.
void RegisterKeyboard(ZelvoControl& k);

}  // namespace vesk
