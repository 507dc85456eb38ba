#include "audio/SdlAudioBackend.h"

#include <SDL.h>

#include <chrono>
#include <cstring>

#include "audio/AudioEngine.h"

namespace vesk {

SdlAudioBackend::SdlAudioBackend(int rate, int channels)
    : rate_(rate > 0 ? rate : 44100), channels_(channels == 1 ? 1 : 2) {}

SdlAudioBackend::~SdlAudioBackend() {
    Shutdown();
}

bool SdlAudioBackend::InitSubsystem(bool capture) {
    if (subsystem_) return true;
    // The keyer handles its own signals (a signal drops the keying lines).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Events only for SDL_AUDIODEVICEREMOVED.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        openError_[capture] = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    return true;
}

SdlAudioBackend::Opened* SdlAudioBackend::Open(bool capture) {
    if (!InitSubsystem(capture)) return nullptr;
    auto o = std::make_unique<Opened>();
    o->backend = this;
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels_);
    want.samples = static_cast<Uint16>(rate_ / 100);  // 10 ms
    want.callback =
        capture ? &SdlAudioBackend::CaptureCallback : &SdlAudioBackend::PlaybackCallback;
    want.userdata = o.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware runs.
    o->id = SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, &have, 0);
    if (o->id == 0) {
        openError_[capture] = SDL_GetError();
        return nullptr;
    }
    openError_[capture].clear();
    SDL_PauseAudioDevice(o->id, 0);
    opened_.push_back(std::move(o));
    return opened_.back().get();
}

bool SdlAudioBackend::Ensure(bool capture) {
    Opened*& d = device_[capture];
    // A device that was unplugged stays open but dead (SDL reports it
    // stopped): it is let go of and the system's default device opened.
    if (d != nullptr && SDL_GetAudioDeviceStatus(d->id) == SDL_AUDIO_STOPPED) Drop(capture);
    if (d == nullptr) d = Open(capture);
    return d != nullptr;
}

bool SdlAudioBackend::EnsurePlayback() {
    return Ensure(false);
}

bool SdlAudioBackend::EnsureCapture() {
    return Ensure(true);
}

std::int64_t SdlAudioBackend::ClockMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SdlAudioBackend::TakeRemoved(bool capture) {
    if (!subsystem_) return false;
    bool removed = false;
    SDL_Event events[16];
    int n = 0;
    while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_AUDIODEVICEREMOVED,
                               SDL_AUDIODEVICEREMOVED)) > 0) {
        for (int i = 0; i < n; ++i) {
            const SDL_AudioDeviceEvent& e = events[i].adevice;
            for (int c = 0; c < 2; ++c)
                if (device_[c] != nullptr && e.which == device_[c]->id && (e.iscapture != 0) == (c == 1))
                    removedSeen_[c] = true;
        }
    }
    // Devices that come are of no interest: the default one is opened anew.
    SDL_FlushEvent(SDL_AUDIODEVICEADDED);
    Opened* d = device_[capture];
    if (d != nullptr && SDL_GetAudioDeviceStatus(d->id) == SDL_AUDIO_STOPPED)
        removedSeen_[capture] = true;
    removed = removedSeen_[capture];
    removedSeen_[capture] = false;
    return removed && d != nullptr;
}

void SdlAudioBackend::Drop(bool capture) {
    Opened*& d = device_[capture];
    if (d == nullptr) return;
    d->live.store(false);
    SDL_PauseAudioDevice(d->id, 1);
    d = nullptr;
}

std::string SdlAudioBackend::DeviceName(bool capture) const {
    const char* driver = subsystem_ ? SDL_GetCurrentAudioDriver() : nullptr;
    const char* env = SDL_getenv("SDL_AUDIODRIVER");
    std::string name = capture ? "the system's default sound input" : "the system's default sound output";
    if (driver != nullptr) {
        name += std::string(" (audio driver \"") + driver + "\")";
    } else if (env != nullptr && *env != 0) {
        name += std::string(" (audio driver \"") + env + "\" from SDL_AUDIODRIVER)";
    }
    return name;
}

void SdlAudioBackend::CloseAll() {
    // Closing a device waits for its callback thread to end.
    for (auto& o : opened_) {
        o->live.store(false);
        SDL_CloseAudioDevice(o->id);
    }
    opened_.clear();
    device_[0] = device_[1] = nullptr;
}

void SdlAudioBackend::Shutdown() {
    CloseAll();
    engine_.store(nullptr);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    subsystem_ = false;
}

void SdlAudioBackend::PlaybackCallback(void* opened, std::uint8_t* stream, int bytes) {
    auto* o = static_cast<Opened*>(opened);
    const int frames = bytes / static_cast<int>(sizeof(float) * o->backend->channels_);
    AudioEngine* engine = o->backend->engine_.load();
    if (engine == nullptr || !o->live.load()) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    engine->ProcessPlayback(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::CaptureCallback(void* opened, std::uint8_t* stream, int bytes) {
    auto* o = static_cast<Opened*>(opened);
    const int frames = bytes / static_cast<int>(sizeof(float) * o->backend->channels_);
    AudioEngine* engine = o->backend->engine_.load();
    if (engine != nullptr && o->live.load())
        engine->ProcessCapture(reinterpret_cast<const float*>(stream), frames);
}

}  // namespace vesk
