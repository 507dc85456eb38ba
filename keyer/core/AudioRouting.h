#pragma once
// The keyer's side of the sound cards: the devices and the PTT timing of
// the settings handed to the media layer, at start-up and after the
// settings dialog's Apply.

#include <memory>

#include "audio/AudioDevices.h"

namespace vesk {

class ZelvoControl;

void ApplyAudioSettings(ZelvoControl& k);

// The next play goes to the role's output, whatever the keying.
void PlayNextOn(ZelvoControl& k, OutputRole role);

// The media layer tells the end of each play as it happens (from a sound
// device's thread): the keyer's thread then runs the ticks that watch for
// it (a send's, an identification's) at once instead of at their next
// interval, so the transmitter is released without dead air. alive: false
// once the keyer is gone.
void WatchPlayEnds(ZelvoControl& k, std::weak_ptr<bool> alive);

}  // namespace vesk
