#pragma once
// The real sound cards through SDL2: output streams and the input, each on
// the device named (SDL's device names: with PulseAudio or PipeWire the
// sound server's device descriptions, with ALSA the card names) or on the
// default device, opened on first use in the engine format (32-bit float,
// Channels() at Rate() Hz) with device buffers of about 10 ms on the way out
// and 50 ms on the way in (kPlaybackMs, kCaptureMs). SDL converts
// between that format and the hardware's. The device callbacks only hand
// their buffers to the engine: no allocation, no lock, no wait.
//
// When no device can be opened, Ensure* return false (and try again on the
// next call), so the media commands that need one fail with their codes.
// A device that SDL reports removed (SDL_AUDIODEVICEREMOVED, or its status
// stopped) is told through TakeRemoved; one that was let go of (Drop) is
// replaced by a newly opened device at the next Ensure. A stream let rest
// (Rest) is closed, so that the sound server moves no silence for it, and
// opened again by the next Ensure.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"

namespace vesk {

struct SdlFunctions;

class SdlAudioBackend : public AudioBackend {
public:
    explicit SdlAudioBackend(int rate = 44100, int channels = 2);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Attach(AudioEngine* engine) override { engine_.store(engine); }
    int Rate() const override { return rate_; }
    int Channels() const override { return channels_; }
    std::vector<std::string> DeviceNames(bool capture) override;
    bool EnsurePlayback(int output, const std::string& device) override;
    bool EnsureCapture(const std::string& device) override;
    std::string OpenDevice(bool capture, int output = 0) const override;
    std::int64_t BufferFrames(int output) const override;
    void Shutdown() override;
    std::int64_t ClockMs() const override;
    bool TakeRemoved(bool capture, int output = 0) override;
    void Drop(bool capture, int output = 0) override;
    void Rest(bool capture, int output = 0) override;
    std::string DeviceName(bool capture, int output = 0) const override;
    std::string OpenError(bool capture, int output = 0) const override {
        return openError_[Index(capture, output)];
    }

private:
    // One opened device; its callback feeds the engine only while live, so
    // a device that was let go of (and may wake up again) never mixes
    // beside its successor.
    struct Opened {
        SdlAudioBackend* backend = nullptr;
        std::uint32_t id = 0;
        int output = 0;
        std::string device;
        std::int64_t bufferFrames = 0;
        std::atomic<bool> live{true};
        // The steady clock's ms at the start of the callback's last call.
        std::atomic<std::int64_t> calledAtMs{0};
    };
    // The device buffers: short on the way out, so that a play is heard
    // soon after its key; longer on the way in, where a recording only
    // needs its frames in order, so that a long recording (the receive
    // loop) wakes the program and the sound server seldom.
    static constexpr int kPlaybackMs = 10;
    static constexpr int kCaptureMs = 50;
    // A device whose callback ran this recently is working: closing it
    // waits no longer than its thread's present period.
    static constexpr std::int64_t kWorkingMs = 250;
    static int Index(bool capture, int output) { return capture ? kOutputs : output; }
    static void PlaybackCallback(void* opened, std::uint8_t* stream, int bytes);
    static void CaptureCallback(void* opened, std::uint8_t* stream, int bytes);
    bool InitSubsystem(bool capture);
    bool Ensure(bool capture, int output, const std::string& device);
    Opened* Open(bool capture, int output, const std::string& device);
    void CloseAll();

    const int rate_;
    const int channels_;
    std::atomic<AudioEngine*> engine_{nullptr};
    bool subsystem_ = false;
    // SDL's functions, set by the first InitSubsystem that loads them.
    const SdlFunctions* sdl_ = nullptr;
    // The output streams, then the input.
    Opened* device_[kOutputs + 1] = {};
    std::string openError_[kOutputs + 1];
    bool removedSeen_[kOutputs + 1] = {};
    // Every device opened, closed at Shutdown: a hung one is not closed
    // earlier, since closing waits for its thread.
    std::vector<std::unique_ptr<Opened>> opened_;
};

}  // namespace vesk
