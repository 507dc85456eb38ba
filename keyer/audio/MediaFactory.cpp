/*
 * Builds the interpreter over an SDL or a virtual backend and hands it the ownership.
 */
#include "audio/MediaFactory.h"

#include "audio/SdlLibrary.h"

#include "audio/SdlAudioBackend.h"

namespace vesk {

std::unique_ptr<MediaInterpreter> MakeSdlMediaControl() {
    return std::make_unique<MediaInterpreter>(std::make_unique<SdlAudioBackend>());
}

VirtualMedia MakeVirtualMediaControl(int rate, int channels) {
    auto backend = std::make_unique<VirtualAudioBackend>(rate, channels);
    VirtualMedia media;
    // Taken before the move below empties backend; it points into what control owns.
    media.card = backend.get();
    media.control = std::make_unique<MediaInterpreter>(std::move(backend));
    return media;
}

void PreloadSoundLibrary() {
    Sdl();
}

}  // namespace vesk
