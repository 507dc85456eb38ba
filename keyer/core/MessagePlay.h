#pragma once
// Listening to a message from the file list: the file is played on the
// sound card without keying the transmitter.

#include <string>

namespace vesk {

class ZelvoControl;

// Sends "play " and the file's device name through the media layer; the
// result is ignored. A file that does not exist has no device name, so the
// command names none and fails.
void PlayMessageFile(ZelvoControl& keyer, const std::string& path);

}  // namespace vesk
