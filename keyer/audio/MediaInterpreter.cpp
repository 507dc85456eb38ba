/*
 * Runs text media commands on a list of open devices. SendString first checks the hardware and
 * settles finished plays and recordings, then splits the line and lets Execute find the device and
 * call the verb's method. A device at work holds an engine slot number in voice or recorder, -1
 * when it has none, and Halt turns the slot's count back into a position or recorded bytes. Files
 * are streamed: the feeder thread or the engine's period hook pumps them. feedMutex_ guards the
 * list of pumped streams, streamMutex_ the opening, resting and dropping of backend streams.
 */
#include "audio/MediaInterpreter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "audio/MediaErrors.h"
#include "audio/Mp3File.h"
#include "audio/SoundFileStream.h"
#include "audio/WaveFile.h"

namespace vesk {

// engine_ is built from *backend_, so backend_ must be declared before it in the class: members
// are initialised in the order of declaration, not in the order written here.
MediaInterpreter::MediaInterpreter(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), engine_(*backend_) {
    // Does the pumping and resting of FeedLoop from inside the engine. WakeFeeder starts no thread
    // for a backend without threads of its own, so there this hook refills the streams after the
    // first Pump in Play.
    engine_.SetPeriodHook([this] {
        PumpStreams();
        RestIdleStreams();
    });
}

// The order matters: the devices go first, so that no voice or feeding_ entry is left pointing
// into a freed stream; then the feeder is joined, because it uses the engine and the backend; the
// backend is shut down last.
MediaInterpreter::~MediaInterpreter() {
    while (!devices_.empty()) Remove(*devices_.back());
    {
        // The flag is set under the mutex although it is atomic. Otherwise the feeder could test
        // it, miss the notify and then go to sleep for good, and join would hang.
        std::lock_guard lock(wakeMutex_);
        stopFeeder_ = true;
    }
    wakeFeeder_.notify_all();
    if (feeder_.joinable()) feeder_.join();
    backend_->Shutdown();
}

// The lock is held for the whole pass, so once StopFeeding has returned no Pump is running on the
// stream it took out, and that stream may be moved or destroyed.
void MediaInterpreter::PumpStreams() {
    std::lock_guard lock(feedMutex_);
    for (FileStream* s : feeding_) s->Pump();
}

// The feeder thread is started at the first wake and reused from then on. EnsureStream calls this
// with streamMutex_ held, so nothing here may take that mutex.
void MediaInterpreter::WakeFeeder() {
    if (!backend_->HasOwnThreads()) return;
    {
        std::lock_guard lock(wakeMutex_);
        // Remembers a wake that comes while the feeder is working and not waiting; FeedLoop then
        // goes round again where it would have slept.
        woken_ = true;
    }
    if (feeder_.joinable()) {
        wakeFeeder_.notify_one();
    } else {
        feeder_ = std::thread([this] { FeedLoop(); });
    }
}

// Each turn fills the streams, tells of ended plays and rests idle streams, then sleeps for as
// long as the state allows. wakeMutex_ is held just for the flags and the waiting.
void MediaInterpreter::FeedLoop() {
    std::unique_lock lock(wakeMutex_);
    while (!stopFeeder_.load()) {
        woken_ = false;
        // The work is done without wakeMutex_. RestIdleStreams takes streamMutex_, and
        // EnsureStream holds streamMutex_ while WakeFeeder takes wakeMutex_; holding both here in
        // the other order could deadlock.
        lock.unlock();
        // Looked at before the look for ends: a play that ends after it is
        // seen at the next turn.
        const bool playing = engine_.AnyVoiceRunning();
        PumpStreams();
        PollPlayEnds();
        const std::int64_t restInMs = RestIdleStreams();
        lock.lock();
        if (stopFeeder_.load() || woken_) continue;
        if (playing) {
            // While a voice runs, the streams need refilling and the end of the play has to be
            // noticed, so the loop comes back every few milliseconds.
            wakeFeeder_.wait_for(lock, std::chrono::milliseconds(5));
        } else if (restInMs >= 0) {
            // No voice runs, but a stream is still open: sleep until the first one may be due for
            // its rest. A WakeFeeder call cuts this short.
            wakeFeeder_.wait_for(lock, std::chrono::milliseconds(restInMs));
        } else {
            // Nothing plays and no stream is open: nothing to do until woken.
            wakeFeeder_.wait(lock);
        }
    }
}

// Rests each open stream that has been idle for kRestMs, and returns the milliseconds until the
// next one may be due, or -1 when none is left open. If kRestMs were 1000 at 44100 Hz, a stream
// idle for 11025 frames would have 33075 to go, which gives 750 + 1 = 751 ms.
std::int64_t MediaInterpreter::RestIdleStreams() {
    std::lock_guard lock(streamMutex_);
    const std::int64_t rate = backend_->Rate();
    const std::int64_t restFrames = kRestMs * rate / 1000;
    std::int64_t next = -1;
    // The loop runs one past the outputs on purpose: index kOutputs stands for the input.
    for (int i = 0; i <= kOutputs; ++i) {
        const bool capture = i == kOutputs;
        const int output = capture ? 0 : i;
        StreamState& st = StateOf(capture, output);
        if (!st.open) continue;
        // The input meter reads the input without a recorder.
        const std::int64_t idle = capture && meter_.load() ? 0 : engine_.IdleFrames(capture, output);
        if (idle >= restFrames) {
            backend_->Rest(capture, output);
            st.open = false;
            continue;
        }
        // A stream whose device stopped counts no idle frames: it is looked
        // at again after a whole rest time.
        const std::int64_t inMs = (restFrames - std::max<std::int64_t>(idle, 0)) * 1000 / rate + 1;
        // The division above rounds down, so its extra millisecond keeps the feeder from waking
        // just before the rest time is full.
        next = next < 0 ? inMs : std::min(next, inMs);
    }
    return next;
}

// Must run before the device's file is replaced or destroyed, since feeding_ holds plain pointers.
// It waits for a Pump in progress. Buffers have no file and return at once.
void MediaInterpreter::StopFeeding(MediaDevice& d) {
    if (!d.file) return;
    std::lock_guard lock(feedMutex_);
    std::erase(feeding_, d.file.get());
}

// Hands over the list and leaves it empty, so each problem is delivered once. No lock is taken:
// the feeder does not touch problems_, and this belongs on the thread that sends the commands.
std::vector<MediaControl::DeviceProblem> MediaInterpreter::TakeDeviceProblems() {
    return std::exchange(problems_, {});
}

// There is one input, so output is ignored when capture is true; callers pass 0.
MediaInterpreter::StreamState& MediaInterpreter::StateOf(bool capture, int output) {
    return capture ? input_ : outputs_[output];
}

// The usable flag limits the reports: after the first one nothing is added until EnsureStream
// opens the stream again. Three plays in a row on a dead output make one entry, not three.
void MediaInterpreter::AddProblem(bool capture, int output, const std::string& why) {
    StreamState& st = StateOf(capture, output);
    if (!st.usable) return;
    st.usable = false;
    problems_.push_back({capture, backend_->DeviceName(capture, output), why, ""});
}

namespace {
const char* RoleText(bool capture, int output) {
    if (capture) return "recording device";
    return output == 0 ? "transmit output" : output == 1 ? "monitor output" : "test output";
}
}  // namespace

// Paused plays and recordings count as busy, because they keep their slots. The test tone belongs
// to no device in devices_ and does not count, so each new test may move its output to another
// sound device.
bool MediaInterpreter::StreamBusy(bool capture, int output) const {
    for (const auto& d : devices_) {
        if (capture && d->recorder >= 0) return true;
        if (!capture && d->voice >= 0 && d->output == output) return true;
    }
    return false;
}

// Makes sure that the stream is open, on the wanted device if possible and else on the system's
// default, and returns the code for the command. It also starts or wakes the feeder. The caller
// must not hold streamMutex_ already.
int MediaInterpreter::EnsureStream(bool capture, int output, const std::string& wanted) {
    std::lock_guard lock(streamMutex_);
    StreamState& st = StateOf(capture, output);
    // A stream in use stays on its device; an idle one moves to the device
    // chosen (back to it, after a fallback, once it is there again).
    std::string device = wanted;
    if (StreamBusy(capture, output)) device = backend_->OpenDevice(capture, output);
    bool open = capture ? backend_->EnsureCapture(device) : backend_->EnsurePlayback(output, device);
    if (!open && !device.empty() && device == wanted) {
        // The chosen device is not there: the default plays (records)
        // instead, and the operator is told once.
        open = capture ? backend_->EnsureCapture("") : backend_->EnsurePlayback(output, "");
        // Told once per missing device: the flag is cleared when the chosen device opens again or
        // when Choose sets another one.
        if (open && !st.fallbackTold) {
            st.fallbackTold = true;
            DeviceProblem p{capture, "", "", ""};
            p.text = std::string("The sound device \"") + wanted + "\" chosen as the " +
                     RoleText(capture, output) + " is not present: the system's default " +
                     (capture ? "input records" : "output plays") +
                     " instead, and the chosen device is used again once it is back.";
            problems_.push_back(p);
        }
    } else if (open && device == wanted) {
        st.fallbackTold = false;
    }
    if (open) {
        st.usable = true;
        st.lost = false;
        // Kept open for at least a rest time from now: the play (recording)
        // it was opened for starts after this returns.
        st.open = true;
        engine_.MarkBusy(capture, output);
        WakeFeeder();
        return kMediaOk;
    }
    std::string why = backend_->OpenError(capture, output);
    AddProblem(capture, output,
               why.empty() ? "could not be opened" : "could not be opened (" + why + ")");
    // A stream that broke off while in use keeps its "stopped working" code until an open
    // succeeds; one that could not be opened in the first place reports that no device is
    // available.
    if (st.lost) return capture ? kMediaInputDeviceLost : kMediaOutputDeviceLost;
    return capture ? kMediaNoInputDevice : kMediaNoOutputDevice;
}

// When monitor and transmit are set to the same device, both roles share output 0, so that device
// is not opened twice. Output 1 is used just for a monitor device that differs.
int MediaInterpreter::OutputFor(OutputRole role) const {
    if (role == OutputRole::Transmit) return 0;
    return choice_.monitor == choice_.transmit ? 0 : 1;
}

const std::string& MediaInterpreter::WantedOutput(int output) const {
    return output == 0 ? choice_.transmit : output == 1 ? choice_.monitor : testDevice_;
}

// Looks for devices that went away. One lost during a play or a recording goes through LoseDevice,
// which halts the work and reports it; one removed while idle is dropped without a report, and the
// next EnsureStream opens the stream again. SendString and CheckOutput run this first, so that
// they act on the present state.
void MediaInterpreter::WatchDevices() {
    std::lock_guard lock(streamMutex_);
    const std::int64_t now = backend_->ClockMs();
    for (int o = 0; o < kOutputs; ++o) {
        const bool playing = StreamBusy(false, o);
        const bool removed = backend_->TakeRemoved(false, o);
        if (removed && playing) {
            LoseDevice(false, o, "was reported removed by the system");
        } else if (outputs_[o].watch.Stalled(now, engine_.PlaybackFrames(o), playing)) {
            LoseDevice(false, o, "stopped taking sound (nothing for more than a second)");
        } else if (removed) {
            backend_->Drop(false, o);
            outputs_[o].open = false;
        }
    }
    // The running meter reads the input too, so it counts as use for the stall check below, though
    // not as a recording for the removal check.
    const bool recording = StreamBusy(true, 0);
    const bool inRemoved = backend_->TakeRemoved(true);
    if (inRemoved && recording) {
        LoseDevice(true, 0, "was reported removed by the system");
    } else if (input_.watch.Stalled(now, engine_.CaptureFrames(), recording || meter_)) {
        LoseDevice(true, 0, "stopped giving sound (nothing for more than a second)");
    } else if (inRemoved) {
        backend_->Drop(true);
        input_.open = false;
    }
}

// Runs with streamMutex_ held by WatchDevices, and Halt takes feedMutex_ through StopFeeding. Code
// that holds feedMutex_ must therefore not go on to take streamMutex_.
void MediaInterpreter::LoseDevice(bool capture, int output, const std::string& why) {
    for (auto& d : devices_) {
        if (capture && d->recorder >= 0) {
            // Halt first joins what was recorded so far into the buffer; the flag then makes Save
            // refuse it, since it is not the whole recording.
            Halt(*d);
            d->recordCut = true;
        } else if (!capture && d->voice >= 0 && d->output == output) {
            Halt(*d);
            // As after a stop: the next play of a file starts from its beginning.
            if (d->kind == DeviceKind::WaveFile || d->kind == DeviceKind::Mpeg) d->position = 0;
        }
    }
    backend_->Drop(capture, output);
    StateOf(capture, output).open = false;
    StateOf(capture, output).lost = true;
    AddProblem(capture, output, why);
}

// ------------------------------------------------------------ the devices

std::vector<std::string> MediaInterpreter::DeviceNames(bool input) {
    try {
        std::lock_guard lock(streamMutex_);
        return backend_->DeviceNames(input);
    } catch (...) {
        // An empty list stands both for no devices and for a backend that threw.
        return {};
    }
}

// Nothing is reopened here. A play under way stays where it is, and the new choice counts from the
// next EnsureStream on an idle stream. Clearing fallbackTold for the roles that changed lets a
// newly chosen device that is missing be reported as well.
void MediaInterpreter::Choose(const DeviceChoice& choice) {
    if (choice.record != choice_.record) input_.fallbackTold = false;
    if (choice.transmit != choice_.transmit) outputs_[0].fallbackTold = false;
    if (choice.monitor != choice_.monitor) outputs_[1].fallbackTold = false;
    choice_ = choice;
}

void MediaInterpreter::Keyed() {
    // A second call while keyed must not move the key time, or the lead would start over. Keyed at
    // 1000 ms and again at 1040 with a lead of 100, the sound still starts at 1100.
    if (route_ == OutputRole::Transmit) return;
    route_ = OutputRole::Transmit;
    keyedAtMs_ = backend_->ClockMs();
}

void MediaInterpreter::Released() {
    route_ = OutputRole::Monitor;
}

// Both times are held to 0 to 1000 ms: a lead of 1500 becomes 1000, a tail of -5 becomes 0. Play
// reads them, so a play already started keeps its timing.
void MediaInterpreter::SetPttTiming(int leadMs, int tailMs) {
    leadMs_ = std::clamp(leadMs, 0, 1000);
    tailMs_ = std::clamp(tailMs, 0, 1000);
}

// Really opens the output, with the same fallback and problem reports as a play, but starts no
// voice.
int MediaInterpreter::CheckOutput(OutputRole role) {
    try {
        WatchDevices();
        const int o = OutputFor(role);
        return EnsureStream(false, o, WantedOutput(o));
    } catch (...) {
        return kMediaInternalError;
    }
}

// The callback runs on the thread that calls PollPlayEnds, which includes the feeder, so it must
// be fit to be called from there.
void MediaInterpreter::OnPlayEnded(std::function<void()> notify) {
    std::lock_guard lock(feedMutex_);
    playEnded_ = std::move(notify);
}

// Compares the engine's running count of ended plays with the last one seen. Ends that fall
// between two polls are told together: a step from 3 to 5 makes one call.
void MediaInterpreter::PollPlayEnds() {
    std::function<void()> notify;
    {
        std::lock_guard lock(feedMutex_);
        const std::uint64_t ended = engine_.EndedPlays();
        if (ended == endedSeen_) return;
        endedSeen_ = ended;
        notify = playEnded_;
    }
    // Called from a copy after the lock is gone, so that a callback which leads back to
    // feedMutex_, by a play or a stop, does not block on itself.
    if (notify) notify();
}

// The smallest number of frames left among the devices' voices, or -1 when none has an end to
// give. The test tone is not looked at.
std::int64_t MediaInterpreter::FramesToNextEnd() const {
    std::int64_t best = -1;
    for (const auto& d : devices_) {
        if (d->voice < 0) continue;
        const std::int64_t f = engine_.FramesToEnd(d->voice);
        if (f >= 0 && (best < 0 || f < best)) best = f;
    }
    return best;
}

// The tone has an output and a voice of its own, apart from the devices, so status, stop and close
// do not see it. A tone still sounding is cut off before the new one starts.
int MediaInterpreter::PlayTestTone(const std::string& device, int ms) {
    try {
        constexpr int kTest = 2;
        testDevice_ = device;
        if (testVoice_ >= 0) engine_.ReleaseVoice(testVoice_);
        testVoice_ = -1;
        if (int code = EnsureStream(false, kTest, device); code != kMediaOk) return code;
        // 440 Hz at half scale, with 10 ms ramps so that it starts and ends
        // without a click.
        const int rate = backend_->Rate();
        // The length is held to 10 to 5000 ms: at 44100 Hz, 500 ms gives 22050 frames and the
        // shortest tone 441.
        const std::int64_t frames = static_cast<std::int64_t>(rate) * std::clamp(ms, 10, 5000) / 1000;
        auto pcm = std::make_shared<PcmData>();
        pcm->rate = rate;
        pcm->channels = 1;
        pcm->samples.resize(static_cast<std::size_t>(frames));
        const std::int64_t ramp = rate / 100;
        // The smallest of the three values shapes the tone: rising from 0, level at 1, falling
        // back to 0 at the last sample. At 44100 Hz the ramp is 441 samples, so a tone of 10 ms
        // has no level part and peaks at 220/441, about half.
        for (std::int64_t i = 0; i < frames; ++i) {
            const double env = std::min({1.0, static_cast<double>(i) / ramp,
                                         static_cast<double>(frames - 1 - i) / ramp});
            pcm->samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
                16000.0 * env * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / rate));
        }
        AudioEngine::Placement where;
        where.output = kTest;
        testVoice_ = engine_.StartVoice(std::move(pcm), 0, frames, 1.0f, where);
        return testVoice_ >= 0 ? kMediaOk : kMediaAllBusy;
    } catch (...) {
        return kMediaInternalError;
    }
}

// The first call switches the meter on and opens the input; later calls just fetch the peak. The
// meter stays on, and keeps the input from resting, until StopInputMeter.
float MediaInterpreter::InputLevel() {
    try {
        if (!meter_) {
            meter_ = true;
            // Throws away a peak from before the meter started, so that old sound does not show as
            // the first level.
            engine_.TakeInputPeak();
            if (EnsureStream(true, 0, choice_.record) != kMediaOk) return 0.0f;
        }
        return engine_.TakeInputPeak();
    } catch (...) {
        return 0.0f;
    }
}

void MediaInterpreter::StopInputMeter() {
    // The input rests a rest time after the meter stops (counted from here
    // before the meter lets go of it).
    if (meter_.load()) {
        engine_.MarkBusy(true);
        meter_ = false;
    }
    // A tone still sounding keeps its slot here; SendString gives the slot back at a later
    // command, once the tone has finished.
    if (testVoice_ >= 0 && engine_.Voice(testVoice_).state != SlotState::Running) {
        engine_.ReleaseVoice(testVoice_);
        testVoice_ = -1;
    }
}

std::string MediaInterpreter::ErrorText(int code) const {
    return MediaErrorText(code);
}

// The answer is replaced at each command, also on failure, so nothing from an earlier command is
// left in it.
int MediaInterpreter::SendString(const std::string& command, std::string& answer,
                                 std::size_t answerBufferLength) {
    std::string text;
    int code = kMediaOk;
    // The media layer's boundary: nothing a sound library or an allocation
    // throws goes on to the caller (the keyer's event loop); it becomes the
    // command's error.
    try {
        WatchDevices();
        // Comes before the command, so that a play which has just run out reads as "stopped" and
        // its slot is free for this command.
        for (auto& d : devices_) Settle(*d);
        if (testVoice_ >= 0 && engine_.Voice(testVoice_).state == SlotState::Finished) {
            engine_.ReleaseVoice(testVoice_);
            testVoice_ = -1;
        }
        Words words;
        code = SplitMediaCommand(command, words);
        if (code == kMediaOk) code = Execute(words, text);
    } catch (...) {
        text.clear();
        code = kMediaInternalError;
    }
    // A buffer of N characters holds at most N - 1 of them.
    if (answerBufferLength == 0) {
        answer.clear();
    } else {
        // With a length of 5, the answer "recording" comes back as "reco"; the cut is not an
        // error.
        answer = text.substr(0, answerBufferLength - 1);
    }
    return code;
}

int MediaInterpreter::Execute(const Words& w, std::string& answer) {
    if (w.empty()) return kMediaUnknownCommand;
    // A quoted first word gives an empty verb, which matches nothing: quotes mark names, not
    // commands.
    const std::string verb = w[0].quoted ? std::string() : ToLowerAscii(w[0].text);
    // open and close come before the device lookup, because Resolve would open a file that is not
    // open yet.
    if (verb == "open") return Open(w);
    if (verb == "close") return Close(w);
    static const char* const kDeviceVerbs[] = {"set",  "seek",  "record", "save",   "play",
                                               "stop", "pause", "resume", "status", "setaudio"};
    // The verb is checked before Resolve, so that a mistyped command does not open the file it
    // names.
    if (std::find_if(std::begin(kDeviceVerbs), std::end(kDeviceVerbs),
                     [&](const char* v) { return verb == v; }) == std::end(kDeviceVerbs))
        return kMediaUnknownCommand;
    if (w.size() < 2) return kMediaMissingDevice;
    MediaDevice* d = nullptr;
    if (int code = Resolve(w[1], d); code != kMediaOk) return code;
    if (verb == "set") return Set(*d, w);
    if (verb == "seek") return Seek(*d, w);
    if (verb == "record") return Record(*d, w);
    if (verb == "save") return Save(*d, w);
    if (verb == "play") return Play(*d, w);
    if (verb == "status") return Status(*d, w, answer);
    if (verb == "setaudio") return SetAudio(*d, w);
    // The three verbs left, pause, resume and stop, take nothing after the device.
    if (w.size() > 2) return kMediaUnknownKeyword;
    if (verb == "pause") return Pause(*d);
    if (verb == "resume") return Resume(*d);
    // stop. A file device starts again from its beginning at the next play,
    // as a file opened anew would: a message stopped halfway is sent whole
    // the next time.
    Halt(*d);
    if (d->kind == DeviceKind::WaveFile || d->kind == DeviceKind::Mpeg) d->position = 0;
    return kMediaOk;
}

// ------------------------------------------------------------ open, close

MediaDevice* MediaInterpreter::Find(const std::string& name) {
    // An exact match wins over one that differs in case. After that just aliases are compared
    // without case: "MSG" finds the alias "msg", while a device named by its file path needs the
    // path exactly as it was given.
    for (auto& d : devices_)
        if (d->name == name) return d.get();
    const std::string lower = ToLowerAscii(name);
    for (auto& d : devices_)
        if (d->isAlias && ToLowerAscii(d->name) == lower) return d.get();
    return nullptr;
}

// Lets a command name a file directly: a file not open yet is opened under its path and stays in
// devices_ until it is closed. If opening fails, nothing is added and device stays null.
int MediaInterpreter::Resolve(const MediaWord& name, MediaDevice*& device) {
    device = Find(name.text);
    if (device != nullptr) return kMediaOk;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name.text, ec)) return kMediaDeviceNotOpen;
    auto d = std::make_unique<MediaDevice>();
    d->name = name.text;
    if (int code = OpenFile(name.text, "", *d); code != kMediaOk) return code;
    devices_.push_back(std::move(d));
    device = devices_.back().get();
    return kMediaOk;
}

// Fills in d but does not add it to devices_, so a failure leaves no half-open device behind.
// Without a type the extension decides, in any case: "Song.MP3" opens as mpegvideo, and what is
// not one of the three MPEG endings as waveaudio.
int MediaInterpreter::OpenFile(const std::string& path, const std::string& type, MediaDevice& d) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return kMediaFileNotFound;
    std::string kind = type;
    if (kind.empty()) {
        const std::string ext = ToLowerAscii(std::filesystem::path(path).extension().string());
        kind = (ext == ".mp3" || ext == ".mp2" || ext == ".mpa") ? "mpegvideo" : "waveaudio";
    }
    if (kind == "mpegvideo") {
        d.file = Mp3Stream::Open(path);
        if (!d.file) return kMediaCannotRead;
        d.kind = DeviceKind::Mpeg;
        return kMediaOk;
    }
    if (kind != "waveaudio") return kMediaUnknownType;
    // Size and time are read before the file is opened. If the file is rewritten in between, the
    // older stamp is kept, and the next play sees a difference and reads it again.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, ec);
    d.file = SoundFileStream::Open(path);
    if (!d.file) return kMediaCannotRead;
    d.kind = DeviceKind::WaveFile;
    d.path = path;
    d.fileSize = size;
    d.fileTime = time;
    return kMediaOk;
}

// Called at each play, so that a wave file rewritten since it was opened is heard in its new form.
// A device that is playing or paused is left alone, because its voice still reads from the old
// stream.
void MediaInterpreter::RereadChangedFile(MediaDevice& d) {
    if (d.kind != DeviceKind::WaveFile || d.voice >= 0) return;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(d.path, ec);
    if (ec) return;  // gone: the open file plays as before
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(d.path, ec);
    if (ec || (size == d.fileSize && time == d.fileTime)) return;
    // Opened into a separate device first: if the new file cannot be read, the old stream remains
    // and plays as before.
    MediaDevice fresh;
    if (OpenFile(d.path.string(), "waveaudio", fresh) != kMediaOk) return;
    d.file = std::move(fresh.file);
    d.fileSize = fresh.fileSize;
    d.fileTime = fresh.fileTime;
    // The old position belongs to the old content and may lie beyond the end of the new one.
    d.position = 0;
}

int MediaInterpreter::Open(const Words& w) {
    // open [new | ELEMENT | DEVICETYPE] [type T] [alias A]
    if (w.size() < 2) return kMediaMissingDevice;
    std::string element, type, alias;
    bool isNew = false;
    std::size_t i = 1;
    if (IsKeyword(w[1], "new")) {
        isNew = true;
    } else if (IsKeyword(w[1], "waveaudio") || IsKeyword(w[1], "mpegvideo")) {
        type = ToLowerAscii(w[1].text);
    } else {
        element = w[1].text;
    }
    // The rest of the line is read as keyword and value pairs. Each keyword may be given once,
    // since a second "type" or "alias" fails the empty() test, and a quoted type is refused.
    for (i = 2; i < w.size(); i += 2) {
        if (i + 1 >= w.size())
            return IsKeyword(w[i], "type") || IsKeyword(w[i], "alias") ? kMediaMissingValue
                                                                       : kMediaUnknownKeyword;
        if (IsKeyword(w[i], "type") && type.empty() && !w[i + 1].quoted) {
            type = ToLowerAscii(w[i + 1].text);
        } else if (IsKeyword(w[i], "alias") && alias.empty()) {
            alias = w[i + 1].text;
        } else {
            return kMediaUnknownKeyword;
        }
    }
    if (!type.empty() && type != "waveaudio" && type != "mpegvideo") return kMediaUnknownType;
    // Without an alias the device goes by its path. "open new type waveaudio" gives neither and is
    // refused, because nothing could address the device later.
    const std::string name = alias.empty() ? element : alias;
    if (name.empty()) return kMediaMissingValue;
    if (Find(name) != nullptr) return kMediaAliasInUse;
    auto d = std::make_unique<MediaDevice>();
    d->name = name;
    d->isAlias = !alias.empty();
    // Three kinds of device come out of here: a recording buffer for "new", an empty one when just
    // a type is named, and a file.
    if (isNew) {
        if (type != "waveaudio") return kMediaUnknownType;
        d->kind = DeviceKind::Buffer;
    } else if (element.empty()) {
        d->kind = DeviceKind::Empty;
    } else if (int code = OpenFile(element, type, *d); code != kMediaOk) {
        return code;
    }
    // Added as the last step, so an open that fails earlier leaves the list unchanged.
    devices_.push_back(std::move(d));
    return kMediaOk;
}

void MediaInterpreter::Remove(MediaDevice& d) {
    // Before the erase, since the voice, the recorder and feeding_ all point into d. The reference
    // is dead once this method returns.
    Halt(d);
    devices_.erase(std::find_if(devices_.begin(), devices_.end(),
                                [&](const auto& p) { return p.get() == &d; }));
}

int MediaInterpreter::Close(const Words& w) {
    if (w.size() < 2) return kMediaMissingDevice;
    if (w.size() > 2) return kMediaUnknownKeyword;
    // "all" is taken as a keyword before the lookup, and it succeeds with no device open as well.
    if (IsKeyword(w[1], "all")) {
        while (!devices_.empty()) Remove(*devices_.back());
        return kMediaOk;
    }
    MediaDevice* d = Find(w[1].text);
    if (d == nullptr) return kMediaDeviceNotOpen;
    Remove(*d);
    return kMediaOk;
}

// ------------------------------------------------ playing and recording state

void MediaInterpreter::MergeRecording(MediaDevice& d, std::int64_t written) {
    // Afterwards the position is the end of the new recording, so the next record without "from"
    // goes on from there.
    MergeInto(d.data, d, written);
    d.position = d.recordStart + written;
    d.recordBuffer = {};
}

// Example in 16-bit mono (2 bytes a frame) with 240 bytes held, recordStart 100 and 50 frames
// written: at is 200 and bytes is 100. Overwriting grows the data to 300 bytes, inserting moves
// the last 40 back and gives 340. Record keeps recordStart within the data, which the insert
// relies on.
void MediaInterpreter::MergeInto(std::vector<std::uint8_t>& data, const MediaDevice& d,
                                 std::int64_t written) {
    const int ba = d.format.blockAlign;
    const auto at = static_cast<std::size_t>(d.recordStart * ba);
    const auto bytes = static_cast<std::size_t>(written * ba);
    if (d.recordOverwrite) {
        if (data.size() < at + bytes) data.resize(at + bytes);
        std::copy_n(d.recordBuffer.begin(), bytes, data.begin() + at);
    } else {
        data.insert(data.begin() + at, d.recordBuffer.begin(), d.recordBuffer.begin() + bytes);
    }
}

// Turns a slot that has run to its end into a stopped device. Slots that run or are paused are
// left as they are.
void MediaInterpreter::Settle(MediaDevice& d) {
    if (d.recorder >= 0) {
        const SlotInfo r = engine_.Recorder(d.recorder);
        if (r.state == SlotState::Finished) Halt(d);
    }
    if (d.voice >= 0) {
        const SlotInfo v = engine_.Voice(d.voice);
        if (v.state == SlotState::Finished) Halt(d);
    }
}

// Ends whatever the device is doing and brings d.position up to date; on a stopped device it does
// nothing. It takes feedMutex_, so the caller must not hold it.
void MediaInterpreter::Halt(MediaDevice& d) {
    // A released slot keeps its last count until it is used again.
    if (d.recorder >= 0) {
        engine_.ReleaseRecorder(d.recorder);
        MergeRecording(d, engine_.Recorder(d.recorder).frames);
        d.recorder = -1;
    }
    if (d.voice >= 0) {
        engine_.ReleaseVoice(d.voice);
        d.position = d.voiceBase + engine_.Voice(d.voice).frames;
        d.voice = -1;
        StopFeeding(d);
    }
}

// A recording in progress counts as already joined. With 1000 frames held, a start at 800 and 500
// written, overwriting gives max(1000, 1300) = 1300 and inserting 1500.
std::int64_t MediaInterpreter::LengthFrames(const MediaDevice& d) const {
    if (d.file) return d.file->LengthFrames();
    if (d.kind != DeviceKind::Buffer) return 0;
    const std::int64_t len = static_cast<std::int64_t>(d.data.size()) / d.format.blockAlign;
    if (d.recorder < 0) return len;
    const std::int64_t written = engine_.Recorder(d.recorder).frames;
    return d.recordOverwrite ? std::max(len, d.recordStart + written) : len + written;
}

// While a slot is held its live count decides; d.position is brought up to date by Halt and is
// stale until then.
std::int64_t MediaInterpreter::PositionFrames(const MediaDevice& d) const {
    if (d.recorder >= 0) return d.recordStart + engine_.Recorder(d.recorder).frames;
    if (d.voice >= 0) return d.voiceBase + engine_.Voice(d.voice).frames;
    return d.position;
}

// A slot that has finished would still read as "playing" or "recording" here; SendString avoids
// that by settling the devices first.
std::string MediaInterpreter::Mode(const MediaDevice& d) const {
    if (d.recorder >= 0) {
        return engine_.Recorder(d.recorder).state == SlotState::Paused ? "paused" : "recording";
    }
    if (d.voice >= 0) {
        return engine_.Voice(d.voice).state == SlotState::Paused ? "paused" : "playing";
    }
    return "stopped";
}

// Returns pointers into d, not copies, so they hold until the buffers change. With 1000 bytes
// held, a start at byte 400 and 300 written, the pieces are 400, 300 and the last 300 when
// overwriting, or 400, 300 and the last 600 when inserting.
std::vector<WaveBytes> MediaInterpreter::CurrentPieces(const MediaDevice& d) const {
    if (d.recorder < 0) return {{d.data.data(), d.data.size()}};
    // Only the frames the recorder has finished are read: the capture goes
    // on writing behind them meanwhile. The same pieces MergeInto would join:
    // the buffer before the recording, the recording, the rest of the buffer
    // (after what the recording overwrites).
    const std::int64_t written = engine_.Recorder(d.recorder).frames;
    const int ba = d.format.blockAlign;
    const std::size_t at = std::min(static_cast<std::size_t>(d.recordStart * ba), d.data.size());
    const auto bytes = static_cast<std::size_t>(written * ba);
    const std::size_t rest = d.recordOverwrite ? std::min(at + bytes, d.data.size()) : at;
    return {{d.data.data(), at},
            {d.recordBuffer.data(), bytes},
            {d.data.data() + rest, d.data.size() - rest}};
}

// In tmsf form 125500 ms becomes "01:02:05:37": 2 minutes, 5 seconds, and 500 * 75 / 1000 = 37
// after rounding down.
std::string MediaInterpreter::TimeText(const MediaDevice& d, std::int64_t frames) const {
    const std::int64_t ms = FramesToMs(frames, d.Rate());
    if (!d.tmsf) return std::to_string(ms);
    // Track 1, minutes, seconds and frames of 1/75 s.
    char text[32];
    std::snprintf(text, sizeof text, "01:%02lld:%02lld:%02lld", static_cast<long long>(ms / 60000),
                  static_cast<long long>(ms / 1000 % 60),
                  static_cast<long long>(ms % 1000 * 75 / 1000));
    return text;
}

int MediaInterpreter::ParseTime(const MediaDevice& d, const Words& w, std::size_t i,
                                std::int64_t& frames) {
    if (i >= w.size()) return kMediaMissingValue;
    if (d.tmsf) return kMediaBadTimeFormat;
    std::int64_t ms = 0;
    if (!ParseMediaNumber(w[i].text, ms)) return kMediaBadNumber;
    const std::int64_t length = LengthFrames(d);
    // Compared in milliseconds, so that the length which status reports is itself accepted as a
    // time. The min below then keeps the converted frame within the sound, whatever the rounding.
    if (ms > FramesToMs(length, d.Rate())) return kMediaOutOfRange;
    frames = std::min(length, MsToFrames(ms, d.Rate()));
    return kMediaOk;
}

// ----------------------------------------------------------------- commands

int MediaInterpreter::Set(MediaDevice& d, const Words& w) {
    // The words change copies, and the device is touched after the whole line has been checked. A
    // mistake in the last word leaves format and time format as they were.
    WaveFormat f = d.format;
    bool formatGiven = false, alignGiven = false, rateBytesGiven = false;
    bool tmsf = d.tmsf;
    for (std::size_t i = 2; i < w.size();) {
        if (IsKeyword(w[i], "time")) {
            if (i + 2 >= w.size()) return kMediaMissingValue;
            if (!IsKeyword(w[i + 1], "format")) return kMediaUnknownKeyword;
            const std::string tf = ToLowerAscii(w[i + 2].text);
            if (tf == "ms" || tf == "milliseconds") {
                tmsf = false;
            } else if (tf == "tmsf" && d.kind == DeviceKind::Mpeg) {
                tmsf = true;
            } else {
                return kMediaBadTimeFormat;
            }
            i += 3;
            continue;
        }
        // The place of a name in this list is its case number in the switch below, so the two must
        // change together.
        static const char* const kFields[] = {"alignment", "bitspersample", "samplespersec",
                                              "channels", "bytespersec"};
        int field = -1;
        for (int k = 0; k < 5; ++k)
            if (IsKeyword(w[i], kFields[k])) field = k;
        if (field < 0) return kMediaUnknownKeyword;
        if (i + 1 >= w.size()) return kMediaMissingValue;
        std::int64_t v = 0;
        if (!ParseMediaNumber(w[i + 1].text, v) || v > 10'000'000) return kMediaBadNumber;
        const int value = static_cast<int>(v);
        switch (field) {
            case 0:
                f.blockAlign = value, alignGiven = true;
                break;
            case 1:
                f.bitsPerSample = value;
                break;
            case 2:
                f.samplesPerSec = value;
                break;
            case 3:
                f.channels = value;
                break;
            case 4:
                f.avgBytesPerSec = value, rateBytesGiven = true;
                break;
        }
        formatGiven = true;
        i += 2;
    }
    if (formatGiven) {
        if (d.kind != DeviceKind::Buffer) return kMediaNotABuffer;
        // The recorder is filling a buffer laid out for the old format. A play, in contrast, is
        // simply halted below.
        if (d.recorder >= 0) return kMediaNotWhileRecording;
        if (f.channels < 1 || f.channels > 2 || (f.bitsPerSample != 8 && f.bitsPerSample != 16) ||
            f.samplesPerSec < 1000 || f.samplesPerSec > 192000)
            return kMediaFormatNotSupported;
        // Values not written are worked out from the others: 16-bit stereo gives an alignment of
        // 4, and at 44100 Hz a byte rate of 176400.
        if (!alignGiven) f.blockAlign = f.channels * f.bitsPerSample / 8;
        // A written alignment must be the format's own before the byte rate
        // is worked out from it (a stray one of up to 10,000,000 times the
        // rate would not fit the number).
        if (f.blockAlign != f.channels * f.bitsPerSample / 8) return kMediaFormatMismatch;
        if (!rateBytesGiven) f.avgBytesPerSec = f.blockAlign * f.samplesPerSec;
        if (!f.IsValid()) return kMediaFormatMismatch;
        // Setting the same format again keeps the sound. A different one discards it, as the old
        // bytes would be misread. Halt comes first because it writes the position, which is then
        // set to 0.
        if (!(f == d.format)) {
            Halt(d);
            d.format = f;
            d.data.clear();
            d.recordCut = false;
            d.position = 0;
        }
    }
    d.tmsf = tmsf;
    return kMediaOk;
}

int MediaInterpreter::Seek(MediaDevice& d, const Words& w) {
    if (d.kind == DeviceKind::Empty) return kMediaNoFile;
    if (w.size() < 4)
        return w.size() == 3 && IsKeyword(w[2], "to") ? kMediaMissingValue : kMediaUnknownKeyword;
    if (w.size() > 4 || !IsKeyword(w[2], "to")) return kMediaUnknownKeyword;
    // Comes before the time is read, so "end" and the range check see a recording already joined.
    // The device is stopped even when the time is then refused.
    Halt(d);
    if (IsKeyword(w[3], "start")) {
        d.position = 0;
    } else if (IsKeyword(w[3], "end")) {
        d.position = LengthFrames(d);
    } else {
        std::int64_t frames = 0;
        if (int code = ParseTime(d, w, 3, frames); code != kMediaOk) return code;
        d.position = frames;
    }
    return kMediaOk;
}

// Prepares a separate buffer for the span from start to end; Halt joins it into the data later.
// Without keywords it inserts at the current position. "to" is a place in the buffer, not a
// duration.
int MediaInterpreter::Record(MediaDevice& d, const Words& w) {
    if (d.kind != DeviceKind::Buffer) return kMediaNotABuffer;
    bool overwrite = false;
    bool fromGiven = false;
    std::int64_t from = 0, toMs = -1;
    for (std::size_t i = 2; i < w.size(); ++i) {
        if (IsKeyword(w[i], "overwrite")) {
            overwrite = true;
        } else if (IsKeyword(w[i], "insert")) {
            overwrite = false;
        } else if (IsKeyword(w[i], "from")) {
            if (int code = ParseTime(d, w, i + 1, from); code != kMediaOk) return code;
            fromGiven = true;
            ++i;
        } else if (IsKeyword(w[i], "to")) {
            if (i + 1 >= w.size()) return kMediaMissingValue;
            // Not read by ParseTime, which refuses times beyond the present length: a recording
            // may well end after it.
            if (!ParseMediaNumber(w[i + 1].text, toMs)) return kMediaBadNumber;
            ++i;
        } else {
            return kMediaUnknownKeyword;
        }
    }
    Halt(d);
    const std::int64_t start = fromGiven ? from : std::min(d.position, LengthFrames(d));
    // Every format has at least 1000 bytes a second, so a length in ms above
    // the byte limit is too long for all of them (and cannot overflow below).
    if (toMs > kMaxRecordBytes) return kMediaRecordingTooLong;
    const std::int64_t end = d.format.FramesForMs(toMs >= 0 ? toMs : kMaxRecordMs);
    if (end < start) return kMediaOutOfRange;
    const std::int64_t have = static_cast<std::int64_t>(d.data.size());
    const std::int64_t adding = (end - start) * d.format.blockAlign;
    // The size the data would reach if the recording ran to its end. In 16-bit mono with 16000
    // bytes held, from frame 4000 to 12000, overwriting needs max(16000, 24000) = 24000 bytes and
    // inserting 16000 + 16000 = 32000.
    const std::int64_t total =
        overwrite ? std::max(have, end * d.format.blockAlign) : have + adding;
    if (total > kMaxRecordBytes) return kMediaRecordingTooLong;
    if (int code = EnsureStream(true, 0, choice_.record); code != kMediaOk) {
        // Nothing was recorded: what the buffer held before is not saved as
        // if it were this recording.
        d.recordCut = true;
        return code;
    }
    d.recordStart = start;
    d.recordOverwrite = overwrite;
    d.recordBuffer = {};
    // Given its full size now, because the recorder gets a plain pointer into it. The vector must
    // not be resized until the recorder has been released.
    d.recordBuffer.resize(static_cast<std::size_t>((end - start) * d.format.blockAlign));
    d.recorder = engine_.StartRecorder(d.format, d.recordBuffer.data(), end - start);
    if (d.recorder < 0) {
        d.recordBuffer = {};
        return kMediaAllBusy;
    }
    // Cleared just when a recorder has really started, so that Save accepts the buffer again.
    d.recordCut = false;
    return kMediaOk;
}

int MediaInterpreter::Save(MediaDevice& d, const Words& w) {
    if (d.kind != DeviceKind::Buffer) return kMediaNotABuffer;
    if (w.size() < 3) return kMediaMissingValue;
    if (w.size() > 3) return kMediaUnknownKeyword;
    if (d.recordCut) return kMediaRecordingCut;
    // Works during a recording too: the frames finished so far are written and the recording goes
    // on.
    if (!WriteWaveFile(w[2].text, d.format, CurrentPieces(d))) return kMediaCannotWrite;
    return kMediaOk;
}

int MediaInterpreter::Play(MediaDevice& d, const Words& w) {
    if (d.kind == DeviceKind::Empty) return kMediaNoFile;
    RereadChangedFile(d);
    std::int64_t from = -1, to = -1;
    for (std::size_t i = 2; i < w.size(); i += 2) {
        std::int64_t* target = IsKeyword(w[i], "from") ? &from
                               : IsKeyword(w[i], "to") ? &to
                                                       : nullptr;
        if (target == nullptr) return kMediaUnknownKeyword;
        if (int code = ParseTime(d, w, i + 1, *target); code != kMediaOk) return code;
    }
    const std::int64_t position = PositionFrames(d);
    Halt(d);
    const std::int64_t length = LengthFrames(d);
    // Without "from" the play goes on at the current position, or starts over at the end: with
    // 1000 frames, position 400 plays from 400 and position 1000 from 0.
    if (from < 0) from = position < length ? position : 0;
    if (to < 0) to = length;
    if (from > to) return kMediaOutOfRange;
    // nextPlayOn_ sends a single play to a given role and is reset as it is read; later plays
    // follow route_ again. A play refused before this point leaves it in place.
    const OutputRole role =
        nextPlayOn_ >= 0 ? static_cast<OutputRole>(std::exchange(nextPlayOn_, -1)) : route_;
    const int output = OutputFor(role);
    if (int code = EnsureStream(false, output, WantedOutput(output)); code != kMediaOk) return code;
    // On the air the first sample waits for the PTT lead after the keying,
    // and the play ends only after the device's buffer and the PTT tail.
    const int rate = backend_->Rate();
    AudioEngine::Placement where;
    where.output = output;
    {
        // The feeder may be resting streams on the backend at the same time, so the backend is
        // asked under the lock.
        std::lock_guard lock(streamMutex_);
        where.drainFrames = backend_->BufferFrames(output);
    }
    if (role == OutputRole::Transmit) {
        // A play sent to the air just before its keying (a replay) waits
        // the whole lead.
        const std::int64_t keyedAt = route_ == OutputRole::Transmit ? keyedAtMs_ : backend_->ClockMs();
        const std::int64_t leadLeft = keyedAt + leadMs_ - backend_->ClockMs();
        // Keyed at 5000 ms with a lead of 100 and now at 5030, 70 ms are left, which is 3087
        // frames at 44100 Hz. Once the lead has passed, the play starts without a wait.
        if (leadLeft > 0) where.leadFrames = leadLeft * rate / 1000;
        where.drainFrames += static_cast<std::int64_t>(tailMs_) * rate / 1000;
    }
    d.output = output;
    if (d.kind == DeviceKind::Buffer) {
        // The span is converted into samples of its own, so the voice does not depend on d.data
        // later. It counts from 0, hence voiceBase is from.
        auto span = std::make_shared<PcmData>(PcmFromWaveBytes(d.format, d.data.data(), from, to));
        d.voiceBase = from;
        d.voice = engine_.StartVoice(std::move(span), 0, to - from, d.gain, where);
    } else {
        // A stream voice is given from and to as places in the file, so its count needs no base
        // added.
        d.voiceBase = 0;
        std::lock_guard lock(feedMutex_);
        if (!d.file->SeekTo(from)) return kMediaCannotRead;
        // Fills the stream before the voice starts, so that the first samples do not wait for the
        // feeder. The lock keeps the other pumping out until the stream is listed.
        d.file->Pump();
        d.voice = engine_.StartStreamVoice(&d.file->Stream(), from, to, d.gain, where);
        if (d.voice >= 0) feeding_.push_back(d.file.get());
    }
    // The feeder also tells of the ends of plays.
    if (d.voice >= 0) WakeFeeder();
    if (d.voice < 0) return kMediaAllBusy;
    return kMediaOk;
}

// Answers in the device's own time format. The item must be unquoted; in quotes it matches
// nothing.
int MediaInterpreter::Status(MediaDevice& d, const Words& w, std::string& answer) {
    if (w.size() < 3) return kMediaMissingValue;
    const std::string item = w[2].quoted ? std::string() : ToLowerAscii(w[2].text);
    if (w.size() == 3 && item == "mode") {
        answer = Mode(d);
    } else if (w.size() == 3 && item == "length") {
        answer = TimeText(d, LengthFrames(d));
    } else if (w.size() == 3 && item == "position") {
        answer = TimeText(d, PositionFrames(d));
    } else if (w.size() == 3 && item == "ready") {
        // The device was found or opened before this runs, so there is nothing left to wait for.
        answer = "true";
    } else if (w.size() == 4 && item == "time" && IsKeyword(w[3], "format")) {
        answer = d.tmsf ? "tmsf" : "milliseconds";
    } else {
        return kMediaUnknownKeyword;
    }
    return kMediaOk;
}

int MediaInterpreter::SetAudio(MediaDevice& d, const Words& w) {
    if (w.size() < 5) return kMediaMissingValue;
    if (w.size() > 5 || !IsKeyword(w[2], "volume") || !IsKeyword(w[3], "to"))
        return kMediaUnknownKeyword;
    std::int64_t volume = 0;
    if (!ParseMediaNumber(w[4].text, volume)) return kMediaBadNumber;
    if (volume > 1000) return kMediaOutOfRange;
    // 0 is silent and 1000 full level: 250 gives 0.25. The gain stays with the device for later
    // plays, and a voice already held takes it over at once.
    d.gain = static_cast<float>(volume) / 1000.0f;
    if (d.voice >= 0) engine_.SetVoiceGain(d.voice, d.gain);
    return kMediaOk;
}

// The slots are kept, so the device still counts as busy. On a stopped device this does nothing
// and still succeeds.
int MediaInterpreter::Pause(MediaDevice& d) {
    if (d.recorder >= 0) engine_.PauseRecorder(d.recorder);
    if (d.voice >= 0) engine_.PauseVoice(d.voice);
    return kMediaOk;
}

int MediaInterpreter::Resume(MediaDevice& d) {
    if (d.recorder >= 0) engine_.ResumeRecorder(d.recorder);
    if (d.voice >= 0) {
        engine_.ResumeVoice(d.voice);
        // With the voice paused the feeder may have gone to sleep without a time limit; unless it
        // is woken, the stream would not be refilled.
        WakeFeeder();
    }
    return kMediaOk;
}

}  // namespace vesk
