#pragma once
// The real sound card through SDL2: the default output and input devices,
// opened on first use in the engine format (32-bit float, Channels() at
// Rate() Hz) with device buffers of about 10 ms. SDL converts between that
// format and the hardware's. The device callbacks only hand their buffers to
// the engine: no allocation, no lock, no wait.
//
// When no device can be opened, Ensure* return false (and try again on the
// next call), so the media commands that need one fail with their codes.
// A device that SDL reports removed (SDL_AUDIODEVICEREMOVED, or its status
// stopped) is told through TakeRemoved; one that was let go of (Drop) is
// replaced by a newly opened default device at the next Ensure.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"

namespace vesk {

class SdlAudioBackend : public AudioBackend {
public:
    explicit SdlAudioBackend(int rate = 44100, int channels = 2);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Attach(AudioEngine* engine) override { engine_.store(engine); }
    int Rate() const override { return rate_; }
    int Channels() const override { return channels_; }
    bool EnsurePlayback() override;
    bool EnsureCapture() override;
    void Shutdown() override;
    std::int64_t ClockMs() const override;
    bool TakeRemoved(bool capture) override;
    void Drop(bool capture) override;
    std::string DeviceName(bool capture) const override;
    std::string OpenError(bool capture) const override { return openError_[capture]; }

private:
    // One opened device; its callback feeds the engine only while live, so
    // a device that was let go of (and may wake up again) never mixes
    // beside its successor.
    struct Opened {
        SdlAudioBackend* backend = nullptr;
        std::uint32_t id = 0;
        std::atomic<bool> live{true};
    };
    static void PlaybackCallback(void* opened, std::uint8_t* stream, int bytes);
    static void CaptureCallback(void* opened, std::uint8_t* stream, int bytes);
    bool InitSubsystem(bool capture);
    bool Ensure(bool capture);
    Opened* Open(bool capture);
    void CloseAll();

    const int rate_;
    const int channels_;
    std::atomic<AudioEngine*> engine_{nullptr};
    bool subsystem_ = false;
    Opened* device_[2] = {nullptr, nullptr};  // output, input
    std::string openError_[2];
    bool removedSeen_[2] = {false, false};
    // Every device opened, closed at Shutdown: a hung one is not closed
    // earlier, since closing waits for its thread.
    std::vector<std::unique_ptr<Opened>> opened_;
};

}  // namespace vesk
