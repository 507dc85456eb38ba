#pragma once
// Ready-made media controls: the real one on the sound card through SDL2,
// and one on a virtual sound card that the caller drives with its clock.

#include <memory>

#include "audio/MediaInterpreter.h"
#include "audio/VirtualAudioBackend.h"

namespace vesk {

// The media control of the keyer: default output and input devices through
// SDL2, opened on first use (44100 Hz stereo engine format).
// Loads the sound library (SDL2) now, if it is not loaded yet; the keyer
// does it on a thread of its own once its window is up, so that neither the
// start-up nor the first sound waits for it. Safe from any thread.
void PreloadSoundLibrary();

std::unique_ptr<MediaInterpreter> MakeSdlMediaControl();

struct VirtualMedia {
    std::unique_ptr<MediaInterpreter> control;
    VirtualAudioBackend* card = nullptr;  // owned by control
};

// A media control on a virtual sound card of the given rate and channels.
// Nothing plays or records until the card's time is advanced
// (card->Advance(ms) or card->AdvanceTo(totalMs)).
VirtualMedia MakeVirtualMediaControl(int rate = 44100, int channels = 2);

}  // namespace vesk
