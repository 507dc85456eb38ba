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
// Use from one thread (the keyer's); the engine's device threads run apart.

#include <atomic>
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

class MediaInterpreter : public MediaControl {
public:
    explicit MediaInterpreter(std::unique_ptr<AudioBackend> backend);
    ~MediaInterpreter() override;

    int SendString(const std::string& command, std::string& answer,
                   std::size_t answerBufferLength) override;
    std::string ErrorText(int code) const override;
    std::vector<DeviceProblem> TakeDeviceProblems() override;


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

    // Opens the output (input) device if need be; a device that cannot be
    // opened is told once until it works again. Returns kMediaOk, or
    // kMediaNo...Device, or kMedia...DeviceLost when the device stopped
    // working and none can be opened since.
    int EnsureDevice(bool capture);
    // Looks whether a device in use has stopped working (removed, or its
    // frame count standing still) and, if so, lets go of it.
    void WatchDevices();
    // Ends every play (recording) on a device that stopped working: a play
    // then reads "stopped", a recording keeps what it captured but is
    // marked cut, so that it is not saved as if it were whole.
    void LoseDevice(bool capture, const std::string& why);
    void AddProblem(bool capture, const std::string& why);

    // Files being played are decoded ahead of the play: by a feeder thread
    // on a real card, before each period on a virtual one.
    void PumpStreams();
    void StartFeeder();
    void StopFeeding(MediaDevice& d);

    std::unique_ptr<AudioBackend> backend_;
    AudioEngine engine_;
    std::vector<std::unique_ptr<MediaDevice>> devices_;
    std::mutex feedMutex_;
    std::vector<FileStream*> feeding_;  // guarded by feedMutex_
    std::thread feeder_;
    std::atomic<bool> stopFeeder_{false};
    DeviceWatch playWatch_;
    DeviceWatch captureWatch_;
    bool usable_[2] = {true, true};  // output, input: not told as unusable
    bool lost_[2] = {false, false};   // stopped working, none opened since
    std::vector<DeviceProblem> problems_;
};

}  // namespace vesk
