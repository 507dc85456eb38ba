#pragma once
// A sound card that exists only in memory, driven by the virtual clock: each
// Advance moves its frame clock on, feeds the engine the captured input of
// that time (silence, a tone, a counting ramp or a file) and keeps what the
// engine played with its frame numbers, so a test can ask what was played
// between two moments. Its output or input can be made to fail (missing,
// silently dead, removed) to try what the media layer does then.

#include <cstdint>
#include <deque>
#include <map>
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
    std::vector<std::string> DeviceNames(bool capture) override { return names_[capture]; }
    bool EnsurePlayback(int output, const std::string& device) override {
        return Ensure(false, output, device);
    }
    bool EnsureCapture(const std::string& device) override { return Ensure(true, 0, device); }
    std::string OpenDevice(bool capture, int output = 0) const override {
        return stream_[Index(capture, output)].device;
    }
    std::int64_t BufferFrames(int) const override { return bufferFrames_; }
    void Shutdown() override { engine_ = nullptr; }
    bool HasOwnThreads() const override { return false; }
    std::int64_t ClockMs() const override { return elapsedMs_; }
    bool TakeRemoved(bool capture, int output = 0) override;
    void Drop(bool capture, int output = 0) override;
    void Rest(bool capture, int output = 0) override;
    // Whether the output stream (input) is open now: it takes (gives) frames
    // while its device works.
    bool IsOpen(bool capture, int output = 0) const { return stream_[Index(capture, output)].open; }
    // How often a stream was opened since the card was made.
    int Opens() const { return opens_; }
    std::string DeviceName(bool capture, int output = 0) const override;
    std::string OpenError(bool capture, int output = 0) const override;

    // Pretends the output or input device is missing (false) or present.
    void SetDevicesAvailable(bool playback, bool capture);

    // Named devices beside the default one: a device that is added is
    // present from now on; one that is removed vanishes (a USB interface
    // pulled out): a stream on it takes or gives no more frames, the system
    // reports it removed, and it cannot be opened until it is added again.
    void AddDevice(bool capture, const std::string& name);
    void RemoveDevice(bool capture, const std::string& name);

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

    // The frames each output device holds before they are heard (default
    // 0): a play reads stopped only once its last frame has passed them.
    void SetBufferFrames(std::int64_t frames) { bufferFrames_ = frames; }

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
    // The card's device period in frames (10 ms).
    std::int64_t PeriodFrames() const { return period_; }

    // The output frames [fromFrame, toFrame) that the device (empty: the
    // default one) played, as interleaved floats; silence where nothing
    // played.
    std::vector<float> PlayedFrames(std::int64_t fromFrame, std::int64_t toFrame,
                                    const std::string& device = {}) const;
    std::vector<float> Played(std::int64_t fromMs, std::int64_t toMs,
                              const std::string& device = {}) const;
    // The first frame and the frame after the last of the device periods in
    // which a voice played on the device, or {-1, -1}.
    std::pair<std::int64_t, std::int64_t> PlayedExtent(const std::string& device = {}) const;
    // The spans of card frames [from, to) in which the device played sound
    // that was not silence, since the last call, and the devices that did.
    std::vector<std::pair<std::string, std::pair<std::int64_t, std::int64_t>>> TakeSoundSpans();

    // How much played sound is kept (default: the last ten minutes, 0: none);
    // older sound reads as silence.
    void SetPlayedLimit(std::int64_t frames) { playedLimit_ = frames; }

private:
    // Streams: outputs 0 .. kOutputs-1, then the input.
    struct Stream {
        bool open = false;
        std::string device;
        bool vanished = false;          // its device was removed while open
        bool vanishReported = false;
    };
    struct Chunk {
        std::int64_t start = 0;
        std::vector<float> data;
    };
    struct Track {
        std::deque<Chunk> chunks;
        std::int64_t frames = 0;
        std::vector<std::pair<std::int64_t, std::int64_t>> spans;  // not yet taken
    };
    static int Index(bool capture, int output) { return capture ? kOutputs : output; }
    bool Ensure(bool capture, int output, const std::string& device);
    bool Present(bool capture, const std::string& device) const;
    bool Works(bool capture, int output) const;
    void FillCapture(float* in, int frames);
    void StorePlayed(const std::string& device, std::int64_t start, const float* out, int frames);

    const int rate_;
    const int channels_;
    const int period_;
    AudioEngine* engine_ = nullptr;
    bool playbackAvailable_ = true;
    bool captureAvailable_ = true;
    Fault fault_[2] = {Fault::None, Fault::None};
    bool dropped_[2] = {false, false};  // let go of while faulty
    bool removedReported_[2] = {false, false};
    std::vector<std::string> names_[2];
    Stream stream_[kOutputs + 1];
    std::string openError_[kOutputs + 1];
    std::int64_t bufferFrames_ = 0;
    int opens_ = 0;
    CaptureSource source_;
    PcmData file_;
    std::int64_t sourceStart_ = 0;  // card frame at which the source was chosen
    std::int64_t frames_ = 0;
    std::int64_t elapsedMs_ = 0;
    std::vector<float> in_;
    std::vector<float> out_;
    std::vector<float> mix_;
    std::map<std::string, Track> played_;
    std::int64_t playedLimit_;
};

}  // namespace vesk
