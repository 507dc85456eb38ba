/*
 * Opens SDL devices on demand and lets their callbacks pass buffers to the attached engine.
 * device_ holds the device in use for each output and, last, the input, while opened_ owns every
 * Opened until it is closed, including those already dropped. Ensure fills a slot, Drop and Rest
 * empty it, and Shutdown closes what is left. The callbacks run on SDL's threads, so what they
 * share with the other methods is either atomic (engine_, live, calledAtMs) or set before the
 * device starts.
 */
#include "audio/SdlAudioBackend.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "audio/AudioEngine.h"
#include "audio/SdlLibrary.h"

namespace vesk {

// A rate of 0 or less becomes 44100, and channel counts other than 1 become 2.
SdlAudioBackend::SdlAudioBackend(int rate, int channels)
    : rate_(rate > 0 ? rate : 44100), channels_(channels == 1 ? 1 : 2) {}

SdlAudioBackend::~SdlAudioBackend() {
    Shutdown();
}

bool SdlAudioBackend::InitSubsystem(bool capture) {
    // A failure leaves subsystem_ false, so the next call tries again.
    if (subsystem_) return true;
    std::string why;
    sdl_ = Sdl(&why);
    if (sdl_ == nullptr) {
        openError_[capture ? kOutputs : 0] = why;
        return false;
    }
    // The keyer handles its own signals (a signal drops the keying lines).
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Events only for SDL_AUDIODEVICEREMOVED.
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        openError_[capture ? kOutputs : 0] = sdl_->GetError();
        return false;
    }
    subsystem_ = true;
    return true;
}

std::vector<std::string> SdlAudioBackend::DeviceNames(bool capture) {
    std::vector<std::string> names;
    if (!InitSubsystem(capture)) return names;
    const int n = sdl_->GetNumAudioDevices(capture ? 1 : 0);
    for (int i = 0; i < n; ++i)
        if (const char* name = sdl_->GetAudioDeviceName(i, capture ? 1 : 0); name && *name)
            names.emplace_back(name);
    return names;
}

SdlAudioBackend::Opened* SdlAudioBackend::Open(bool capture, int output,
                                               const std::string& device) {
    if (!InitSubsystem(capture)) return nullptr;
    const int index = Index(capture, output);
    auto o = std::make_unique<Opened>();
    o->backend = this;
    o->output = output;
    o->device = device;
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels_);
    // At 44100 Hz this asks for 441 frames out and 2205 in.
    want.samples = static_cast<Uint16>(rate_ * (capture ? kCaptureMs : kPlaybackMs) / 1000);
    want.callback =
        capture ? &SdlAudioBackend::CaptureCallback : &SdlAudioBackend::PlaybackCallback;
    // The callback gets this address; it stays valid when the unique_ptr moves into opened_, since
    // only the pointer moves.
    want.userdata = o.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware runs.
    o->id = sdl_->OpenAudioDevice(device.empty() ? nullptr : device.c_str(), capture ? 1 : 0, &want,
                                &have, 0);
    if (o->id == 0) {
        openError_[index] = sdl_->GetError();
        return nullptr;
    }
    openError_[index].clear();
    // What the device holds: the buffer SDL fills and the one the sound
    // system plays from.
    o->bufferFrames = 2 * static_cast<std::int64_t>(have.samples);
    // SDL opens a device paused; its callback runs from here on.
    sdl_->PauseAudioDevice(o->id, 0);
    opened_.push_back(std::move(o));
    return opened_.back().get();
}

bool SdlAudioBackend::Ensure(bool capture, int output, const std::string& device) {
    // d refers to the slot itself, so a Drop below leaves it null and leads on to Open.
    Opened*& d = device_[Index(capture, output)];
    // A device that was unplugged stays open but dead (SDL reports it
    // stopped): it is let go of and a device opened anew.
    if (d != nullptr && sdl_->GetAudioDeviceStatus(d->id) == SDL_AUDIO_STOPPED) Drop(capture, output);
    // Another device chosen: the stream moves to it.
    if (d != nullptr && d->device != device) Drop(capture, output);
    if (d == nullptr) d = Open(capture, output, device);
    return d != nullptr;
}

bool SdlAudioBackend::EnsurePlayback(int output, const std::string& device) {
    if (output < 0 || output >= kOutputs) return false;
    return Ensure(false, output, device);
}

bool SdlAudioBackend::EnsureCapture(const std::string& device) {
    return Ensure(true, 0, device);
}

// Empty both for a closed slot and for the default device, whose name is empty.
std::string SdlAudioBackend::OpenDevice(bool capture, int output) const {
    const Opened* d = device_[Index(capture, output)];
    return d != nullptr ? d->device : std::string();
}

std::int64_t SdlAudioBackend::BufferFrames(int output) const {
    const Opened* d = device_[Index(false, output)];
    return d != nullptr ? d->bufferFrames : 0;
}

std::int64_t SdlAudioBackend::ClockMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The events of all devices come from one queue, so a call for one slot also takes those of the
// others and keeps them in removedSeen_ until their own call. An event whose id fits no slot, such
// as that of a dropped device, is discarded.
bool SdlAudioBackend::TakeRemoved(bool capture, int output) {
    if (!subsystem_) return false;
    const int index = Index(capture, output);
    bool removed = false;
    SDL_Event events[16];
    int n = 0;
    while ((n = sdl_->PeepEvents(events, 16, SDL_GETEVENT, SDL_AUDIODEVICEREMOVED,
                               SDL_AUDIODEVICEREMOVED)) > 0) {
        for (int i = 0; i < n; ++i) {
            const SDL_AudioDeviceEvent& e = events[i].adevice;
            for (int c = 0; c <= kOutputs; ++c)
                if (device_[c] != nullptr && e.which == device_[c]->id &&
                    (e.iscapture != 0) == (c == kOutputs))
                    removedSeen_[c] = true;
        }
    }
    // Devices that come are looked for at the next open.
    sdl_->FlushEvent(SDL_AUDIODEVICEADDED);
    Opened* d = device_[index];
    // A stopped device counts as removed even without an event, and does so again at each call
    // until it is let go of.
    if (d != nullptr && sdl_->GetAudioDeviceStatus(d->id) == SDL_AUDIO_STOPPED)
        removedSeen_[index] = true;
    removed = removedSeen_[index];
    removedSeen_[index] = false;
    return removed && d != nullptr;
}

void SdlAudioBackend::Drop(bool capture, int output) {
    Opened*& d = device_[Index(capture, output)];
    if (d == nullptr) return;
    // The callback turns to silence before the slot is emptied. The Opened stays in opened_,
    // because a callback may still use it, and is freed at Shutdown.
    d->live.store(false);
    sdl_->PauseAudioDevice(d->id, 1);
    d = nullptr;
}

void SdlAudioBackend::Rest(bool capture, int output) {
    const int index = Index(capture, output);
    Opened* o = device_[index];
    if (o == nullptr) return;
    device_[index] = nullptr;
    removedSeen_[index] = false;
    o->live.store(false);
    // Closing waits for the device's thread to end. A device that has not
    // called back lately may hang there: it is only paused, and closed at
    // Shutdown, as one that was let go of.
    if (sdl_->GetAudioDeviceStatus(o->id) != SDL_AUDIO_PLAYING ||
        ClockMs() - o->calledAtMs.load() > kWorkingMs) {
        sdl_->PauseAudioDevice(o->id, 1);
        return;
    }
    // Closed first, erased second: the callback reads the Opened until its thread has ended.
    sdl_->CloseAudioDevice(o->id);
    std::erase_if(opened_, [o](const std::unique_ptr<Opened>& p) { return p.get() == o; });
}

std::string SdlAudioBackend::DeviceName(bool capture, int output) const {
    const Opened* d = device_[Index(capture, output)];
    if (d != nullptr && !d->device.empty())
        return std::string("the sound ") + (capture ? "input" : "output") + " \"" + d->device + "\"";
    // The driver in use is asked for only while SDL runs; before that the environment variable, if
    // set, stands in for it.
    const char* driver = subsystem_ ? sdl_->GetCurrentAudioDriver() : nullptr;
    const char* env = std::getenv("SDL_AUDIODRIVER");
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
        sdl_->CloseAudioDevice(o->id);
    }
    opened_.clear();
    for (Opened*& d : device_) d = nullptr;
}

// The devices go first, so no callback is running when the engine is detached and SDL's audio is
// shut down. A second call finds nothing to close, so the destructor may follow an explicit
// Shutdown. To sound again, the engine has to be attached anew.
void SdlAudioBackend::Shutdown() {
    CloseAll();
    engine_.store(nullptr);
    if (subsystem_) sdl_->QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    subsystem_ = false;
}

void SdlAudioBackend::PlaybackCallback(void* opened, std::uint8_t* stream, int bytes) {
    auto* o = static_cast<Opened*>(opened);
    // Rest reads this to tell whether the device's thread still runs.
    o->calledAtMs.store(o->backend->ClockMs(), std::memory_order_relaxed);
    // With two channels a frame is 8 bytes, so 3528 bytes are 441 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * o->backend->channels_);
    AudioEngine* engine = o->backend->engine_.load();
    if (engine == nullptr || !o->live.load()) {
        // The buffer must be filled either way; zero is silence in float.
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    engine->ProcessPlayback(o->output, reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::CaptureCallback(void* opened, std::uint8_t* stream, int bytes) {
    auto* o = static_cast<Opened*>(opened);
    o->calledAtMs.store(o->backend->ClockMs(), std::memory_order_relaxed);
    const int frames = bytes / static_cast<int>(sizeof(float) * o->backend->channels_);
    AudioEngine* engine = o->backend->engine_.load();
    if (engine != nullptr && o->live.load())
        engine->ProcessCapture(reinterpret_cast<const float*>(stream), frames);
}

}  // namespace vesk
