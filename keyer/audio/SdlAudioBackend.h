#pragma once
// The real sound card through SDL2: the default output and input devices,
// opened on first use in the engine format (32-bit float, Channels() at
// Rate() Hz) with device buffers of about 10 ms. SDL converts between that
// format and the hardware's. The device callbacks only hand their buffers to
// the engine: no allocation, no lock, no wait.
//
// When no device can be opened, Ensure* return false (and try again on the
// next call), so the media commands that need one fail with their codes.

#include <atomic>
#include <cstdint>
#include <string>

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

    // Why the last open failed ("" when none did).

private:
    static void PlaybackCallback(void* self, std::uint8_t* stream, int bytes);
    static void CaptureCallback(void* self, std::uint8_t* stream, int bytes);
    bool InitSubsystem();
    std::uint32_t Open(bool capture);

    const int rate_;
    const int channels_;
    std::atomic<AudioEngine*> engine_{nullptr};
    bool subsystem_ = false;
    std::uint32_t playback_ = 0;
    std::uint32_t capture_ = 0;
};

}  // namespace vesk
