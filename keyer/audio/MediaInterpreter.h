#pragma once
// The media command interpreter: carries out the keyer's media command texts
// on the audio engine. Devices:
//   open new type waveaudio alias A     a new, empty recording buffer
//   open waveaudio alias A              a wave device without a file
//   open PATH [type waveaudio|MPEGVideo] [alias A]   a wave or MP3 file
// and any command naming a file that is not open opens it on the fly, under
// its name as written, until it is closed. Commands: close A|all; set A time
// format ms|milliseconds|tmsf; set A alignment N bitspersample N
// samplespersec N channels N bytespersec N; seek A to start|end|N; record A
// [from F] [to N] [overwrite|insert]; save A PATH; stop|pause|resume A; play A
// [from F] [to T]; status A mode|length|position; setaudio A volume to N.
// Times are milliseconds, positions and lengths whole milliseconds of frames.
//
// A sound device that stops working (the system reports it removed, or it
// takes or gives no frames for more than a second while in use) ends the
// plays and recordings on it: a play reads "stopped", a recording stops and
// its buffer cannot be saved (kMediaRecordingCut) until it records again; so
// too after a record that could not start for want of an input device.
// The next play or record opens a device anew; when none can be opened it
// fails with kMediaOutputDeviceLost (kMediaInputDeviceLost).
//
// A stream that has had nothing to play (record) for kRestMs is let rest:
// its device is closed, so that an idle keyer costs the sound system
// nothing, and the next play, record or output check opens it again.
//
// Use from one thread (the keyer's); the engine's device threads run apart.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/AudioEngine.h"
#include "audio/DeviceWatch.h"
#include "audio/MediaCommandParser.h"
#include "audio/MediaControl.h"
#include "audio/MediaDevice.h"
#include "audio/WaveFile.h"

namespace vesk {

class MediaInterpreter : public MediaControl, public AudioDevices {
public:
    explicit MediaInterpreter(std::unique_ptr<AudioBackend> backend);
    ~MediaInterpreter() override;

    int SendString(const std::string& command, std::string& answer,
                   std::size_t answerBufferLength) override;
    std::string ErrorText(int code) const override;
    std::vector<DeviceProblem> TakeDeviceProblems() override;
    AudioDevices* Devices() override { return this; }

    // AudioDevices
    std::vector<std::string> DeviceNames(bool input) override;
    void Choose(const DeviceChoice& choice) override;
    void Keyed() override;
    void Released() override;
    void NextPlayOn(OutputRole role) override { nextPlayOn_ = static_cast<int>(role); }
    void SetPttTiming(int leadMs, int tailMs) override;
    int CheckOutput(OutputRole role) override;
    void OnPlayEnded(std::function<void()> notify) override;
    int PlayTestTone(const std::string& device, int ms) override;
    float InputLevel() override;
    void StopInputMeter() override;

    // Tells OnPlayEnded's listener of plays that ended since the last look:
    // a real card's feeder thread looks every few ms; a virtual card's
    // owner looks after each move of its clock.
    void PollPlayEnds();
    // Lets every open stream that has had nothing to do for kRestMs (on the
    // card's clock) rest. Returns the ms after which the next open stream
    // may be let rest, or -1 when none is open. A real card's feeder thread
    // calls it when that time has come; a virtual card's engine before each
    // device period.
    std::int64_t RestIdleStreams();
    // How long a stream stays open with nothing to play (record): long
    // enough for the pause between two calls of a calling loop, short
    // enough that an idle keyer soon costs nothing.
    static constexpr std::int64_t kRestMs = 3000;

    // The output frames until the next play ends by itself, at most; -1
    // when none plays. For a virtual clock that stops at the end of a play.
    std::int64_t FramesToNextEnd() const;


    // The longest recording without "to": one minute.
    static constexpr std::int64_t kMaxRecordMs = 60 * 1000;
    // The most bytes a buffer holds with its recording: ten minutes in the
    // largest format (44100 Hz, 16 bits, stereo: 176400 bytes a second),
    // 105,840,000 bytes. A longer recording is refused, not allocated.
    static constexpr std::int64_t kMaxRecordBytes = 600LL * 176400;

private:
    using Words = std::vector<MediaWord>;

    int Execute(const Words& w, std::string& answer);
    int Open(const Words& w);
    int Close(const Words& w);
    int Set(MediaDevice& d, const Words& w);
    int Seek(MediaDevice& d, const Words& w);
    int Record(MediaDevice& d, const Words& w);
    int Save(MediaDevice& d, const Words& w);
    int Play(MediaDevice& d, const Words& w);
    int Status(MediaDevice& d, const Words& w, std::string& answer);
    int SetAudio(MediaDevice& d, const Words& w);
    int Pause(MediaDevice& d);
    int Resume(MediaDevice& d);

    MediaDevice* Find(const std::string& name);
    // The device a command names, opening a file on the fly.
    int Resolve(const MediaWord& name, MediaDevice*& device);
    int OpenFile(const std::string& path, const std::string& type, MediaDevice& d);
    // A stopped file device whose file was written again since it was
    // opened is opened again.
    void RereadChangedFile(MediaDevice& d);

    // Takes in finished plays and recordings.
    void Settle(MediaDevice& d);
    // Ends a play or recording where it stands.
    void Halt(MediaDevice& d);
    static void MergeRecording(MediaDevice& d, std::int64_t written);
    // The first `written` frames of d's recording put into data, at the
    // recording's start, over or before what lies there.
    static void MergeInto(std::vector<std::uint8_t>& data, const MediaDevice& d,
                          std::int64_t written);
    std::int64_t LengthFrames(const MediaDevice& d) const;
    std::int64_t PositionFrames(const MediaDevice& d) const;
    std::string Mode(const MediaDevice& d) const;
    std::string TimeText(const MediaDevice& d, std::int64_t frames) const;
    // d's wave data as a save writes it: the buffer with the frames a
    // recording in progress has finished, in pieces that point into both.
    std::vector<WaveBytes> CurrentPieces(const MediaDevice& d) const;
    // A time value in ms to frames; false when it is beyond the length.
    int ParseTime(const MediaDevice& d, const Words& w, std::size_t i, std::int64_t& frames);
    void Remove(MediaDevice& d);

    // What the media layer knows of an output stream or the input (guarded
    // by streamMutex_).
    struct StreamState {
        bool open = false;          // opened by this layer, not let rest or go since
        bool usable = true;         // not told as unusable
        bool lost = false;          // stopped working, none opened since
        bool fallbackTold = false;  // the chosen device's absence was told
        DeviceWatch watch;
    };
    StreamState& StateOf(bool capture, int output);
    // Opens the output stream (input) on the device wanted if need be, or,
    // when that device is not there, on the default one (told once); a
    // device that cannot be opened is told once until it works again.
    // Returns kMediaOk, or kMediaNo...Device, or kMedia...DeviceLost when
    // the device stopped working and none can be opened since.
    int EnsureStream(bool capture, int output, const std::string& wanted);
    bool StreamBusy(bool capture, int output) const;
    // The output stream of a role, and the device wanted on a stream.
    int OutputFor(OutputRole role) const;
    const std::string& WantedOutput(int output) const;
    // Looks whether a device in use has stopped working (removed, or its
    // frame count standing still) and, if so, lets go of it.
    void WatchDevices();
    // Ends every play on an output stream (every recording) whose device
    // stopped working: a play then reads "stopped", a recording keeps what
    // it captured but is marked cut, so that it is not saved as if it were
    // whole.
    void LoseDevice(bool capture, int output, const std::string& why);
    void AddProblem(bool capture, int output, const std::string& why);

    // Files being played are decoded ahead of the play: by a feeder thread
    // on a real card, before each period on a virtual one. The feeder also
    // tells of the ends of plays and lets idle streams rest; with nothing
    // playing it sleeps until a stream may rest or it is woken.
    void PumpStreams();
    void WakeFeeder();
    void FeedLoop();
    void StopFeeding(MediaDevice& d);

    std::unique_ptr<AudioBackend> backend_;
    AudioEngine engine_;
    std::vector<std::unique_ptr<MediaDevice>> devices_;
    std::mutex feedMutex_;
    std::vector<FileStream*> feeding_;  // guarded by feedMutex_
    std::thread feeder_;
    std::mutex wakeMutex_;
    std::condition_variable wakeFeeder_;  // with wakeMutex_
    bool woken_ = false;                  // guarded by wakeMutex_
    std::atomic<bool> stopFeeder_{false};
    // The backend's streams are opened, let go of and let rest under this
    // lock: the feeder thread lets them rest beside the keyer's thread.
    mutable std::mutex streamMutex_;
    static constexpr int kOutputs = AudioBackend::kOutputs;
    StreamState outputs_[kOutputs];
    StreamState input_;
    std::vector<DeviceProblem> problems_;
    DeviceChoice choice_;
    std::string testDevice_;
    int testVoice_ = -1;
    std::atomic<bool> meter_{false};
    // Plays go to the transmit output from a keying on, to the monitor
    // output from a release on.
    OutputRole route_ = OutputRole::Monitor;
    std::int64_t keyedAtMs_ = 0;
    int nextPlayOn_ = -1;  // an OutputRole for the next play only, or -1
    int leadMs_ = 0;
    int tailMs_ = 0;
    std::function<void()> playEnded_;  // guarded by feedMutex_
    std::uint64_t endedSeen_ = 0;      // guarded by feedMutex_
};

}  // namespace vesk
