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

// The timing of a voice on its output: leadFrames of silence before its
// first frame, and drainFrames after its last one (the device's buffer and
// any tail) before it reads Finished, so that Finished means its last sample
// has left the device.
struct VoicePlacement {
    int output = 0;
    std::int64_t leadFrames = 0;
    std::int64_t drainFrames = 0;
};

class AudioEngine {
public:
    static constexpr int kVoices = 8;
    static constexpr int kRecorders = 8;
    // The output streams (AudioBackend::kOutputs): each voice plays on one.
    static constexpr int kOutputs = AudioBackend::kOutputs;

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
    // Mixes the running voices of one output into out (frames x engine
    // channels floats). Returns true when at least one voice played into it.
    bool ProcessPlayback(int output, float* out, int frames) noexcept;
    bool ProcessPlayback(float* out, int frames) noexcept { return ProcessPlayback(0, out, frames); }
    // Feeds frames of captured input to the running recorders.
    void ProcessCapture(const float* in, int frames) noexcept;

    // Frames the output (input) device has taken (given) so far: a device
    // whose count stands still has stopped working.
    std::int64_t PlaybackFrames(int output = 0) const { return playFrames_[output].load(); }
    // Frames the output (input) device has taken (given) since a voice was
    // last placed on it (a recorder last held), running, paused or finished
    // but not yet released: how long the stream has had nothing to do, on
    // the card's own clock. Counted anew from MarkBusy; a device that stops
    // working stops the count too.
    std::int64_t IdleFrames(bool capture, int output = 0) const {
        return capture ? captureFrames_.load() - captureBusyTo_.load()
                       : playFrames_[output].load() - playBusyTo_[output].load();
    }
    // Counts the stream as busy up to now (its stream was just opened for
    // a play or recording that is about to start).
    void MarkBusy(bool capture, int output = 0) {
        if (capture) {
            captureBusyTo_.store(captureFrames_.load());
        } else {
            playBusyTo_[output].store(playFrames_[output].load());
        }
    }
    // True while a voice runs (one that is not paused and has not finished).
    bool AnyVoiceRunning() const;
    // How many voices have ended by themselves so far (their sound, lead
    // and drain all played): a count that moved tells of a play's end.
    std::uint64_t EndedPlays() const { return ended_.load(); }
    // The capture's peak level (0 to 1) since the last call.
    float TakeInputPeak() { return inputPeak_.exchange(0.0f); }
    std::int64_t CaptureFrames() const { return captureFrames_.load(); }

    // --- logic thread ---------------------------------------------------
    // Starts playing the frames [fromFrame, toFrame) of pcm with a gain
    // (1 = as recorded). Returns the voice's id, or -1 when all voices are
    // busy. The voice's frame count is its read position in pcm.
    using Placement = VoicePlacement;
    int StartVoice(std::shared_ptr<const PcmData> pcm, std::int64_t fromFrame, std::int64_t toFrame,
                   float gain, Placement where = {});
    // Starts playing a stream that another thread fills, as from its frame
    // fromFrame up to toFrame (or its end). The voice's frame count is
    // fromFrame plus the frames taken from the stream; while the stream has
    // nothing buffered the voice waits (silence, position still).
    int StartStreamVoice(SampleStream* stream, std::int64_t fromFrame, std::int64_t toFrame,
                         float gain, Placement where = {});
    // The output frames a running voice still takes at most before it reads
    // Finished (a stream may end sooner); -1 when it does not run. Read on
    // the logic thread of a backend without threads of its own, for a clock
    // that wants to stop at the end of a play.
    std::int64_t FramesToEnd(int id) const;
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
        // Set while Free; then the device thread's own.
        int output = 0;
        std::int64_t lead = 0;   // output frames of silence still to come first
        std::int64_t drain = 0;  // output frames still to pass after the last one
        bool sourceDone = false;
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

    // Both return the output frames they filled; they set sourceDone once
    // the voice's sound has all been played.
    int MixVoice(VoiceSlot& v, float* out, int frames) noexcept;
    int MixStream(VoiceSlot& v, float* out, int frames) noexcept;
    void Place(VoiceSlot& v, const Placement& where);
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
    std::array<std::atomic<std::int64_t>, kOutputs> playFrames_{};
    // The frame counts at the end of the last period that had something to
    // do (see IdleFrames).
    std::array<std::atomic<std::int64_t>, kOutputs> playBusyTo_{};
    std::atomic<std::int64_t> captureBusyTo_{0};
    std::atomic<std::uint64_t> ended_{0};
    std::atomic<float> inputPeak_{0.0f};
    std::atomic<std::int64_t> captureFrames_{0};
    std::function<void()> periodHook_;
};

}  // namespace vesk
