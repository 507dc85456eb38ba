#pragma once
// A sound card that exists only in memory, driven by the virtual clock: each
// Advance moves its frame clock on, feeds the engine the captured input of
// that time (silence, a tone, a counting ramp or a file) and keeps what the
// engine played with its frame numbers, so a test can ask what was played
// between two moments. Its output or input can be made to fail (missing,
// silently dead, removed) to try what the media layer does then.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/PcmData.h"

namespace vesk {

enum class CaptureKind { Silence, Tone, Ramp, File };

struct CaptureSource {
    CaptureKind kind = CaptureKind::Silence;
    double hz = 1000.0;  // Tone
    std::string path;    // File

    static CaptureSource Silence() { return {CaptureKind::Silence, 0.0, {}}; }
    static CaptureSource Tone(double hz) { return {CaptureKind::Tone, hz, {}}; }
    static CaptureSource Ramp() { return {CaptureKind::Ramp, 0.0, {}}; }
    static CaptureSource File(std::string path) {
        return {CaptureKind::File, 0.0, std::move(path)};
    }
};

// Reads the words "silence", "tone HZ", "ramp" or "file PATH" (the rest of
// the line is the path). Returns false with a reason for anything else.
bool ParseCaptureSource(const std::string& text, CaptureSource& out, std::string& error);

// The words of a card line, "output|input working|missing|silent|removed":
// what the card's output or input does from now on (see SetFault). False
// with a reason for anything else.
struct CardLine {
    bool capture = false;
    enum class State { Working, Missing, Silent, Removed } state = State::Working;
};
bool ParseCardLine(const std::string& text, CardLine& out, std::string& error);

class VirtualAudioBackend : public AudioBackend {
public:
    // The card's own format: rate in Hz and 1 or 2 channels.
    explicit VirtualAudioBackend(int rate = 44100, int channels = 2);

    void Attach(AudioEngine* engine) override { engine_ = engine; }
    int Rate() const override { return rate_; }
    int Channels() const override { return channels_; }
    bool EnsurePlayback() override { return Ensure(false); }
    bool EnsureCapture() override { return Ensure(true); }
    void Shutdown() override { engine_ = nullptr; }
    bool HasOwnThreads() const override { return false; }
    std::int64_t ClockMs() const override { return elapsedMs_; }
    bool TakeRemoved(bool capture) override;
    void Drop(bool capture) override;
    std::string DeviceName(bool capture) const override;
    std::string OpenError(bool capture) const override;

    // Pretends the output or input device is missing (false) or present.
    void SetDevicesAvailable(bool playback, bool capture);

    // What goes wrong with the output (capture false) or input device from
    // now on. Silent: it takes or gives no more frames and says nothing
    // (a hung driver, a card that lost its power); once let go of, it cannot
    // be opened again. Removed: the same, and the system reports it removed.
    // None: it works again (and can be opened again).
    enum class Fault { None, Silent, Removed };
    void SetFault(bool capture, Fault fault);
    Fault FaultOf(bool capture) const { return fault_[capture]; }
    // Carries out a card line.
    void Apply(const CardLine& line);

    // What the card records from now on. Silence: zeros. Tone: a sine of
    // amplitude 0.5. Ramp: every channel of card frame n holds the 16-bit
    // value n (wrapping), i.e. (int16_t)n / 32768. File: the file from its
    // start, then silence. A file that cannot be read leaves the source as
    // it was and returns false.
    bool SetCaptureSource(const CaptureSource& source, std::string* error = nullptr);

    // Lets ms milliseconds of card time pass (in device periods of 10 ms).
    void Advance(std::int64_t ms);
    // Lets the card's time run on to totalMs since it was made (no-op when
    // it is there already).
    void AdvanceTo(std::int64_t totalMs);
    void AdvanceFrames(std::int64_t frames);

    std::int64_t ElapsedMs() const { return elapsedMs_; }
    std::int64_t ElapsedFrames() const { return frames_; }

    // The output frames [fromFrame, toFrame) as interleaved floats; silence
    // where nothing played.
    std::vector<float> PlayedFrames(std::int64_t fromFrame, std::int64_t toFrame) const;
    std::vector<float> Played(std::int64_t fromMs, std::int64_t toMs) const;
    // The first frame and the frame after the last of the device periods in
    // which a voice played, or {-1, -1}.
    std::pair<std::int64_t, std::int64_t> PlayedExtent() const;

    // How much played sound is kept (default: the last ten minutes, 0: none);
    // older sound reads as silence.
    void SetPlayedLimit(std::int64_t frames) { playedLimit_ = frames; }

private:
    bool Ensure(bool capture);
    bool Works(bool capture) const;
    void FillCapture(float* in, int frames);
    void StorePlayed(std::int64_t start, const float* out, int frames);

    struct Chunk {
        std::int64_t start = 0;
        std::vector<float> data;
    };

    const int rate_;
    const int channels_;
    AudioEngine* engine_ = nullptr;
    bool playbackAvailable_ = true;
    bool captureAvailable_ = true;
    Fault fault_[2] = {Fault::None, Fault::None};
    bool dropped_[2] = {false, false};  // let go of while faulty
    bool removedReported_[2] = {false, false};
    CaptureSource source_;
    PcmData file_;
    std::int64_t sourceStart_ = 0;  // card frame at which the source was chosen
    std::int64_t frames_ = 0;
    std::int64_t elapsedMs_ = 0;
    std::vector<float> in_;
    std::vector<float> out_;
    std::deque<Chunk> played_;
    std::int64_t playedFrames_ = 0;
    std::int64_t playedLimit_;
};

}  // namespace vesk
