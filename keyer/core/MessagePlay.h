#pragma once
// Listening to a message from the file list: the file is played on the
// sound card without keying the transmitter.

#include <string>

namespace vesk {

class ZelvoControl;

// Hands the file's path to the keyer's local player (KeyerParts::playLocal),
// which sends "play " and the file's device name; the result is ignored.
void PlayMessageFile(ZelvoControl& keyer, const std::string& path);

}  // namespace vesk
