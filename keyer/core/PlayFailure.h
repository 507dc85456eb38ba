#pragma once
// Plays that go on the air (a message, the identification, a replay, the
// two-tone file): their file is checked before the transmitter is keyed, and
// a play that cannot start is told to the operator once. A file that cannot
// be played gets the keyer's own box; a sound device that is missing or has
// gone is told by the media layer itself, so the keyer adds nothing then.

#include <string>

#include "audio/AudioDevices.h"

namespace vesk {

class ZelvoControl;

// The failure is the file's (missing, unreadable, not a sound file), not the
// sound device's.
bool IsFileFailure(int code);

// "Playing file failed, file name was: " + the file's path, for a file
// failure; nothing for any other code.
void TellPlayFailed(ZelvoControl& k, const std::string& path, int code);

// Opens and checks the file's device (its short path, empty when the file
// does not exist) and the sound output it will play on before anything is
// keyed for it; a file that cannot be played is told (TellPlayFailed) and
// gives false (a sound output that cannot play is told by the media layer).
bool FileCanPlay(ZelvoControl& k, const std::string& path, const std::string& fileDevice,
                 OutputRole role = OutputRole::Transmit);

}  // namespace vesk
