#pragma once
// The audio engine: voices that play decoded sound into the output mix and
// recorders that fill wave buffers from the one capture stream, all on the
// sound card's clock.
//
// Threads: the logic thread calls the Start/Pause/Resume/Release and query
// functions; the device threads call ProcessPlayback and ProcessCapture.
// The two sides share only atomics and memory that the logic side hands
// over before a slot runs and takes back after Release. The Process calls
// never lock, allocate or wait; Release waits (on the logic thread) until a
// Process call that may still read the slot has returned.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "audio/AudioBackend.h"
#include "audio/PcmData.h"
#include "audio/SampleStream.h"
#include "audio/WaveFormat.h"

namespace vesk {

enum class SlotState : int { Free = 0, Running, Paused, Finished };

struct SlotInfo {
    SlotState state = SlotState::Free;
    std::int64_t frames = 0;  // voice: source frames played; recorder: frames written
};

class AudioEngine {
public:
    static constexpr int kVoices = 8;
    static constexpr int kRecorders = 8;

    explicit AudioEngine(AudioBackend& backend);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;


    // Called by a backend that runs on the logic thread (the virtual card)
    // before each device period, so that streams are filled in step with it.
    void SetPeriodHook(std::function<void()> hook) { periodHook_ = std::move(hook); }
    void BeforePeriod() {
        if (periodHook_) periodHook_();
    }

    // --- device threads -------------------------------------------------
    // Mixes the running voices into out (frames x engine channels floats).
    // Returns true when at least one voice played into it.
    bool ProcessPlayback(float* out, int frames) noexcept;
    // Feeds frames of captured input to the running recorders.
    void ProcessCapture(const float* in, int frames) noexcept;

    // Frames the output (input) device has taken (given) so far: a device
    // whose count stands still has stopped working.
    std::int64_t PlaybackFrames() const { return playFrames_.load(); }
    std::int64_t CaptureFrames() const { return captureFrames_.load(); }

    // --- logic thread ---------------------------------------------------
    // Starts playing the frames [fromFrame, toFrame) of pcm with a gain
    // (1 = as recorded). Returns the voice's id, or -1 when all voices are
    // busy. The voice's frame count is its read position in pcm.
    int StartVoice(std::shared_ptr<const PcmData> pcm, std::int64_t fromFrame, std::int64_t toFrame,
                   float gain);
    // Starts playing a stream that another thread fills, as from its frame
    // fromFrame up to toFrame (or its end). The voice's frame count is
    // fromFrame plus the frames taken from the stream; while the stream has
    // nothing buffered the voice waits (silence, position still).
    int StartStreamVoice(SampleStream* stream, std::int64_t fromFrame, std::int64_t toFrame,
                         float gain);
    SlotInfo Voice(int id) const;
    void PauseVoice(int id);
    void ResumeVoice(int id);
    void SetVoiceGain(int id, float gain);
    // Stops the voice and frees its slot.
    void ReleaseVoice(int id);

    // Starts recording into dst (capacityFrames frames of format) from the
    // next captured frame; the recorder finishes by itself when dst is
    // full. Returns the recorder's id, or -1 when all are busy.
    int StartRecorder(const WaveFormat& format, std::uint8_t* dst, std::int64_t capacityFrames);
    SlotInfo Recorder(int id) const;
    void PauseRecorder(int id);
    void ResumeRecorder(int id);
    // Stops the recorder; dst is the caller's again when this returns.
    void ReleaseRecorder(int id);

private:
    struct VoiceSlot {
        std::atomic<int> state{0};
        std::atomic<std::int64_t> played{0};
        std::atomic<float> gain{1.0f};
        // Set by the logic side while Free, read by the device thread.
        const PcmData* pcm = nullptr;
        SampleStream* stream = nullptr;
        std::int64_t end = 0;
        // Stream voices: the present and the next frame.
        std::int16_t cur[2] = {0, 0};
        std::int16_t next[2] = {0, 0};
        bool haveCur = false;
        bool haveNext = false;
        std::int64_t skip = 0;
        // Device thread's own: the read position as frame + num / rate.
        std::int64_t frame = 0;
        std::int64_t num = 0;
    };
    // A second-order low-pass section (transposed direct form II), one
    // state per channel.
    struct Biquad {
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float z1[2] = {0, 0}, z2[2] = {0, 0};
        void Design(double cutoffHz, double rateHz, double q);
        float Run(int channel, float x) noexcept {
            const float y = b0 * x + z1[channel];
            z1[channel] = b1 * x - a1 * y + z2[channel];
            z2[channel] = b2 * x - a2 * y;
            return y;
        }
    };
    static constexpr int kScratchFrames = 1024;

    struct RecorderSlot {
        std::atomic<int> state{0};
        std::atomic<std::int64_t> written{0};
        WaveFormat format;
        std::uint8_t* dst = nullptr;
        std::int64_t capacity = 0;
        // Device thread's own resampling state (see ProcessCapture).
        std::int64_t base = 0;
        std::int64_t num = 0;
        float prev[2] = {0, 0};
        // Recording at a lower rate than the card's: the input is low-passed
        // below the buffer's half rate first, so nothing folds back.
        bool filter = false;
        Biquad lowPass[2];
        std::array<float, 2 * kScratchFrames> scratch{};
    };

    void MixVoice(VoiceSlot& v, float* out, int frames) noexcept;
    void MixStream(VoiceSlot& v, float* out, int frames) noexcept;
    void Emit(float* out, int i, int sourceChannels, float gain, float l, float r) noexcept;
    void FeedRecorder(RecorderSlot& r, const float* in, int frames) noexcept;
    // Linear interpolation from the card's rate to the buffer's; false once
    // the recorder is full.
    bool Interpolate(RecorderSlot& r, const float* in, int frames) noexcept;
    static bool Full(RecorderSlot& r) noexcept;
    void WriteFrame(RecorderSlot& r, float left, float right) noexcept;
    static void Quiesce(const std::atomic<std::uint64_t>& epoch);

    AudioBackend& backend_;
    const int rate_;
    const int channels_;
    std::array<VoiceSlot, kVoices> voices_;
    std::array<std::shared_ptr<const PcmData>, kVoices> voiceData_;
    std::array<RecorderSlot, kRecorders> recorders_;
    std::atomic<std::uint64_t> playEpoch_{0};
    std::atomic<std::uint64_t> captureEpoch_{0};
    std::atomic<std::int64_t> playFrames_{0};
    std::atomic<std::int64_t> captureFrames_{0};
    std::function<void()> periodHook_;
};

}  // namespace vesk
