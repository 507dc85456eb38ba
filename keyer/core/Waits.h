#pragma once
// The keyer's waits: each keeps handling events (timers, operator actions)
// until its condition holds, so other handlers run inside it.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/EventHost.h"

namespace vesk {

// What a wait may also end on: a wait that belongs to an activity returns
// early once the activity has ended meanwhile (done() holds), so that
// nothing of an ended activity is left waiting. Empty: the wait runs out.
using WaitOver = std::function<bool()>;

// Returns once the tick count has passed now + ms. The comparison survives
// the 32-bit wrap of the tick count.
void WaitMilliseconds(EventHost& host, uint32_t ms, const WaitOver& done = {});

// Waits on the seconds-of-day clock: target := clock + seconds. Up to
// 86399 it waits for the clock to reach the target; beyond, the wait crosses
// midnight: first until the clock has wrapped (fallen below 1), then until it
// reaches target - 86399.
void WaitSeconds(EventHost& host, double seconds, const WaitOver& done = {});

// A play has ended once its device's mode reads "stopped", or once the
// device no longer answers (empty mode: its play failed, or it was closed);
// waiting on a device that does not answer would never end, and a keyed
// transmitter would stay keyed.
bool PlayHasEnded(const std::string& mode);

// modeOf(device) answers the device's mode word ("playing", "stopped", ...).
// Returns false at once when the mode does not contain "playing"; otherwise
// handles events until the play has ended (PlayHasEnded) and returns true.
bool WaitWhilePlaying(EventHost& host, const std::function<std::string()>& mode,
                      const WaitOver& done = {});

}  // namespace vesk
