/*
 * Plays a message file on the local output, handing the media layer its path in short form.
 */
#include "core/MessagePlay.h"

#include "audio/ShortPath.h"
#include "audio/WaveRecording.h"
#include "core/ZelvoControl.h"

namespace vesk {

void PlayMessageFile(ZelvoControl& keyer, const std::string& path) {
    MCICommands(keyer.Media()).MciPlayLocal(GetShortPath(path));
}

}  // namespace vesk
