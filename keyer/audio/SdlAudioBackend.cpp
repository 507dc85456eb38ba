#include "audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cstring>

#include "audio/AudioEngine.h"

namespace vesk {

SdlAudioBackend::SdlAudioBackend(int rate, int channels)
    : rate_(rate > 0 ? rate : 44100), channels_(channels == 1 ? 1 : 2) {}

SdlAudioBackend::~SdlAudioBackend() {
    Shutdown();
}

bool SdlAudioBackend::InitSubsystem() {
    if (subsystem_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    return true;
}

std::uint32_t SdlAudioBackend::Open(bool capture) {
    if (!InitSubsystem()) return 0;
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels_);
    want.samples = static_cast<Uint16>(rate_ / 100);  // 10 ms
    want.callback =
        capture ? &SdlAudioBackend::CaptureCallback : &SdlAudioBackend::PlaybackCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware runs.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, &have, 0);
    if (id == 0) return 0;
    SDL_PauseAudioDevice(id, 0);
    return id;
}

// A device that was unplugged stays open but dead (SDL reports it stopped):
// it is closed and the system's default device opened in its place.
bool SdlAudioBackend::EnsurePlayback() {
    if (playback_ != 0 && SDL_GetAudioDeviceStatus(playback_) == SDL_AUDIO_STOPPED) {
        SDL_CloseAudioDevice(playback_);
        playback_ = 0;
    }
    if (playback_ == 0) playback_ = Open(false);
    return playback_ != 0;
}

bool SdlAudioBackend::EnsureCapture() {
    if (capture_ != 0 && SDL_GetAudioDeviceStatus(capture_) == SDL_AUDIO_STOPPED) {
        SDL_CloseAudioDevice(capture_);
        capture_ = 0;
    }
    if (capture_ == 0) capture_ = Open(true);
    return capture_ != 0;
}

void SdlAudioBackend::Shutdown() {
    // Closing a device waits for its callback thread to end.
    if (playback_ != 0) SDL_CloseAudioDevice(playback_);
    if (capture_ != 0) SDL_CloseAudioDevice(capture_);
    playback_ = capture_ = 0;
    engine_.store(nullptr);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudioBackend::PlaybackCallback(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * backend->channels_);
    AudioEngine* engine = backend->engine_.load();
    if (engine == nullptr) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    engine->ProcessPlayback(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::CaptureCallback(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * backend->channels_);
    if (AudioEngine* engine = backend->engine_.load())
        engine->ProcessCapture(reinterpret_cast<const float*>(stream), frames);
}

}  // namespace vesk
