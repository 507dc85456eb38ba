/*
 * Simulates a sound card whose time moves only when a caller advances it, so a run gives the same
 * frames however long it takes. AdvanceFrames is the heart: period by period it hands generated
 * input to the engine, asks for each working output, sums the outputs by device and files the
 * result under the current card frame, where the Played methods find it later. Ensure, Drop and
 * Rest open and close the streams, while the fault, availability and vanished flags decide through
 * Works whether an open stream carries frames. Both clocks, frames and milliseconds, only run
 * forward.
 */
#include "audio/VirtualAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "audio/AudioEngine.h"
#include "audio/WaveFile.h"

namespace vesk {

// Builds the source in a local, so out keeps its old value whenever false is returned; error is
// written only then.
bool ParseCaptureSource(const std::string& text, CaptureSource& out, std::string& error) {
    std::istringstream in(text);
    std::string word;
    in >> word;
    CaptureSource s;
    if (word == "silence") {
        s.kind = CaptureKind::Silence;
    } else if (word == "ramp") {
        s.kind = CaptureKind::Ramp;
    } else if (word == "tone") {
        s.kind = CaptureKind::Tone;
        if (!(in >> s.hz) || s.hz <= 0) {
            error = "capture tone needs a frequency in Hz";
            return false;
        }
    } else if (word == "file") {
        s.kind = CaptureKind::File;
        // Skips the blanks before the path but keeps those inside it: "file  my song.wav" gives
        // "my song.wav".
        std::getline(in >> std::ws, s.path);
        if (s.path.empty()) {
            error = "capture file needs a path";
            return false;
        }
        // Returns early because the path has used up the whole line, so the check for left-over
        // words below has nothing to look at.
        return out = s, true;
    } else {
        error = "capture takes silence, tone HZ, ramp or file PATH";
        return false;
    }
    std::string rest;
    if (in >> rest) {
        error = "unexpected words after capture " + word;
        return false;
    }
    out = s;
    return true;
}

// Like ParseCaptureSource, leaves out alone on failure. A line that stops early leaves its words
// empty, which match no choice and are refused.
bool ParseCardLine(const std::string& text, CardLine& out, std::string& error) {
    std::istringstream in(text);
    std::string which, state, rest;
    in >> which >> state;
    CardLine line;
    if (which != "output" && which != "input") {
        error = "card takes output or input, then working, missing, silent or removed";
        return false;
    }
    line.capture = which == "input";
    if (state == "working") {
        line.state = CardLine::State::Working;
    } else if (state == "missing") {
        line.state = CardLine::State::Missing;
    } else if (state == "silent") {
        line.state = CardLine::State::Silent;
    } else if (state == "removed") {
        line.state = CardLine::State::Removed;
    } else {
        error = "card " + which + " takes working, missing, silent or removed";
        return false;
    }
    if (in >> rest) {
        error = "unexpected words after card " + which + " " + state;
        return false;
    }
    out = line;
    return true;
}

// Sets availability and fault together, so each card line replaces the whole earlier state:
// "working" ends a fault, and "missing" after "removed" leaves only the device unavailable.
// Missing differs from removed in that TakeRemoved does not report it.
void VirtualAudioBackend::Apply(const CardLine& line) {
    bool& available = line.capture ? captureAvailable_ : playbackAvailable_;
    available = line.state != CardLine::State::Missing;
    SetFault(line.capture, line.state == CardLine::State::Silent    ? Fault::Silent
                           : line.state == CardLine::State::Removed ? Fault::Removed
                                                                    : Fault::None);
}

// A rate of 0 or less becomes 44100, and a channel count other than 1 becomes 2. The period is a
// hundredth of a second, 441 frames at 44100, and at least 1 so that AdvanceFrames makes progress
// at tiny rates. It is computed from rate_, which must stay declared before it.
VirtualAudioBackend::VirtualAudioBackend(int rate, int channels)
    : rate_(rate > 0 ? rate : 44100),
      channels_(channels == 1 ? 1 : 2),
      period_(std::max(1, rate_ / 100)),
      playedLimit_(static_cast<std::int64_t>(rate_) * 600) {
    // Room for one full period of interleaved samples; AdvanceFrames never passes more than that
    // at once.
    in_.resize(static_cast<std::size_t>(period_ * channels_));
    out_.resize(static_cast<std::size_t>(period_ * channels_));
    mix_.resize(static_cast<std::size_t>(period_ * channels_));
    // The default output and input run from the start, as a card's do for
    // an engine driven directly.
    stream_[0].open = true;
    stream_[kOutputs].open = true;
}

// Open streams are not closed here: they stop carrying frames while unavailable and carry on once
// the device is back.
void VirtualAudioBackend::SetDevicesAvailable(bool playback, bool capture) {
    playbackAvailable_ = playback;
    captureAvailable_ = capture;
}

// The fault arrays are indexed by capture, 0 for output and 1 for input, so a fault hits all
// outputs together. Clearing both flags lets the device be opened again and lets a repeated
// Removed be reported anew.
void VirtualAudioBackend::SetFault(bool capture, Fault fault) {
    fault_[capture] = fault;
    dropped_[capture] = false;
    removedReported_[capture] = false;
}

// The empty name stands for the default device, which is always present, so it is never listed.
void VirtualAudioBackend::AddDevice(bool capture, const std::string& name) {
    if (name.empty() || Present(capture, name)) return;
    names_[capture].push_back(name);
}

void VirtualAudioBackend::RemoveDevice(bool capture, const std::string& name) {
    std::erase(names_[capture], name);
    const int first = capture ? kOutputs : 0;
    const int last = capture ? kOutputs : kOutputs - 1;
    // The mark outlives adding the name back: the old stream stays dead until Ensure opens it
    // afresh.
    for (int i = first; i <= last; ++i)
        if (stream_[i].open && stream_[i].device == name) stream_[i].vanished = true;
}

bool VirtualAudioBackend::Present(bool capture, const std::string& device) const {
    const auto& names = names_[capture];
    return device.empty() || std::find(names.begin(), names.end(), device) != names.end();
}

// Being open is not enough to carry frames; AdvanceFrames asks this for each stream in each
// period, so a change takes effect at the next period.
bool VirtualAudioBackend::Works(bool capture, int output) const {
    const Stream& s = stream_[Index(capture, output)];
    return s.open && !s.vanished && (capture ? captureAvailable_ : playbackAvailable_) &&
           fault_[capture] == Fault::None;
}

// Makes sure the stream is open on the wanted device, and may be called repeatedly: an open,
// healthy stream is kept and not counted again. A refusal leaves the stream as it was.
bool VirtualAudioBackend::Ensure(bool capture, int output, const std::string& device) {
    const int i = Index(capture, output);
    Stream& s = stream_[i];
    openError_[i].clear();
    if (!Present(capture, device)) {
        openError_[i] = "the device is not there";
        return false;
    }
    if (!(capture ? captureAvailable_ : playbackAvailable_)) {
        openError_[i] = "the device is not there";
        return false;
    }
    if (s.open && s.device == device && !s.vanished) {
        // A hung device still looks open until it is let go of.
        if (fault_[capture] == Fault::Silent) return !dropped_[capture];
        if (fault_[capture] == Fault::Removed) {
            openError_[i] = "the device is not there";
            return false;
        }
        return true;
    }
    switch (fault_[capture]) {
        case Fault::None:
            break;
        case Fault::Silent:
            // A silent device that was not dropped still opens, but Works keeps it from carrying
            // frames. After a Drop it is refused until SetFault clears the flag.
            if (dropped_[capture]) {
                openError_[i] = "the device is not there";
                return false;
            }
            break;
        case Fault::Removed:
            openError_[i] = "the device is not there";
            return false;
    }
    // A whole new Stream also clears the vanished marks and replaces a stream that was open on
    // another device.
    s = Stream{true, device, false, false};
    ++opens_;
    return true;
}

// Answers true once per event. A vanished device is reported for each stream that was on it, a
// Removed fault only once per direction, to whichever output asks first.
bool VirtualAudioBackend::TakeRemoved(bool capture, int output) {
    Stream& s = stream_[Index(capture, output)];
    if (s.open && s.vanished && !s.vanishReported) {
        s.vanishReported = true;
        return true;
    }
    if (fault_[capture] != Fault::Removed || removedReported_[capture]) return false;
    removedReported_[capture] = true;
    return true;
}

// Unlike Rest, remembers that the device was let go of while faulty, which bars reopening under a
// Silent fault. The device name stays in the stream, so DeviceName can still tell which one it
// was.
void VirtualAudioBackend::Drop(bool capture, int output) {
    Stream& s = stream_[Index(capture, output)];
    s.open = false;
    if (fault_[capture] != Fault::None) dropped_[capture] = true;
}

void VirtualAudioBackend::Rest(bool capture, int output) {
    stream_[Index(capture, output)].open = false;
}

std::string VirtualAudioBackend::DeviceName(bool capture, int output) const {
    const std::string& device = stream_[Index(capture, output)].device;
    if (!device.empty())
        return std::string("the virtual sound card's ") + (capture ? "input" : "output") +
               " device \"" + device + "\"";
    return capture ? "the virtual sound card's input" : "the virtual sound card's output";
}

// The reason from the last Ensure comes first. Without one, the present state decides, which also
// covers the silent device that Ensure refuses without a text.
std::string VirtualAudioBackend::OpenError(bool capture, int output) const {
    const int i = Index(capture, output);
    if (!openError_[i].empty()) return openError_[i];
    if ((capture ? captureAvailable_ : playbackAvailable_) && fault_[capture] == Fault::None)
        return {};
    return "the device is not there";
}

// Decodes the file whole here, so FillCapture only has to index memory. The start frame makes a
// tone or file begin with the next frame captured.
bool VirtualAudioBackend::SetCaptureSource(const CaptureSource& source, std::string* error) {
    if (source.kind == CaptureKind::File) {
        PcmData pcm;
        if (!ReadSoundFile(source.path, pcm, error)) return false;
        file_ = std::move(pcm);
    }
    source_ = source;
    sourceStart_ = frames_;
    return true;
}

void VirtualAudioBackend::Advance(std::int64_t ms) {
    if (ms <= 0) return;
    elapsedMs_ += ms;
    // Converts the total time, not this step, so that rounding does not add up: at 44100 Hz ten
    // steps of 1 ms give 441 frames, where ten separate conversions would give 440.
    const std::int64_t target = elapsedMs_ * rate_ / 1000;
    if (target > frames_) AdvanceFrames(target - frames_);
}

void VirtualAudioBackend::AdvanceTo(std::int64_t totalMs) {
    if (totalMs > elapsedMs_) Advance(totalMs - elapsedMs_);
}

// Periods are counted from the start of the call and the last may be short: 661 frames run as 441
// and 220. Without an engine the time passes but nothing is captured or kept.
void VirtualAudioBackend::AdvanceFrames(std::int64_t frames) {
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, period_));
        if (engine_ != nullptr) {
            engine_->BeforePeriod();
            // Input goes in before output is asked for, so the engine has this period's capture
            // when it plays.
            if (Works(true, 0)) {
                FillCapture(in_.data(), n);
                engine_->ProcessCapture(in_.data(), n);
            }
            // Each device hears the sum of the streams open on it.
            std::map<std::string, std::vector<float>> heard;
            for (int o = 0; o < kOutputs; ++o) {
                // An output that does not work is not even asked. If no output on a device
                // delivers, nothing is stored, which leaves a gap in its track.
                if (!Works(false, o) || !engine_->ProcessPlayback(o, out_.data(), n)) continue;
                auto [it, fresh] = heard.try_emplace(stream_[o].device);
                if (fresh) it->second.assign(static_cast<std::size_t>(n * channels_), 0.0f);
                // The sum is not clipped: 0.75 and 0.5 are kept as 1.25.
                for (std::size_t i = 0; i < it->second.size(); ++i) it->second[i] += out_[i];
            }
            for (auto& [device, data] : heard) StorePlayed(device, frames_, data.data(), n);
        }
        // Moves on only after the period is done, since FillCapture and StorePlayed number its
        // frames from here.
        frames_ += n;
        frames -= n;
    }
    // Keeps the milliseconds Advance has already counted: after 1 ms at 44100 Hz there are 44
    // frames, which alone would round down to 0 ms.
    elapsedMs_ = std::max(elapsedMs_, frames_ * 1000 / rate_);
}

void VirtualAudioBackend::FillCapture(float* in, int frames) {
    for (int i = 0; i < frames; ++i) {
        const std::int64_t n = frames_ + i;
        float l = 0, r = 0;
        switch (source_.kind) {
            case CaptureKind::Silence:
                break;
            case CaptureKind::Ramp:
                // Follows the card's frame number, not the start of the source, so a recorded
                // sample tells its frame modulo 65536. Frame 32768 wraps to -32768.
                l = r = S16ToFloat(static_cast<std::int16_t>(static_cast<std::uint16_t>(n)));
                break;
            case CaptureKind::Tone: {
                // Counts from the choice of the source, so a tone starts at phase zero: 1000 Hz on
                // a 48000 Hz card first peaks at frame 12.
                const double t = static_cast<double>(n - sourceStart_) / rate_;
                l = r = static_cast<float>(0.5 * std::sin(2.0 * M_PI * source_.hz * t));
                break;
            }
            case CaptureKind::File: {
                // Nearest frame of the file at the card's rate.
                const std::int64_t k = (n - sourceStart_) * file_.rate / rate_;
                // The division rounds down: a 22050 Hz file on a 44100 Hz card gives its frame 0
                // twice, then frame 1 twice. Past the end both channels stay zero.
                if (k < file_.Frames()) {
                    const std::int16_t* f = file_.samples.data() + k * file_.channels;
                    l = S16ToFloat(f[0]);
                    // The last channel is the right one in stereo and the same sample again in
                    // mono.
                    r = S16ToFloat(f[file_.channels - 1]);
                }
                break;
            }
        }
        if (channels_ == 1) {
            in[i] = source_.kind == CaptureKind::File ? 0.5f * (l + r) : l;
        } else {
            in[2 * i] = l;
            in[2 * i + 1] = r;
        }
    }
}

// Keeps two records: the samples, for PlayedFrames, and the spans of audible sound, for
// TakeSoundSpans.
void VirtualAudioBackend::StorePlayed(const std::string& device, std::int64_t start,
                                      const float* out, int frames) {
    Track& t = played_[device];
    const std::size_t count = static_cast<std::size_t>(frames * channels_);
    // Chunks of at most ten seconds, so that old sound can be let go.
    const auto chunkFrames = [this](const Chunk& c) {
        return static_cast<std::int64_t>(c.data.size()) / channels_;
    };
    // A limit of nothing keeps no samples; the spans of sound below are
    // still noted.
    if (playedLimit_ > 0) {
        // A gap also starts a new chunk, because only a chunk's first frame number is stored and
        // the rest follow from it.
        if (t.chunks.empty() || t.chunks.back().start + chunkFrames(t.chunks.back()) != start ||
            chunkFrames(t.chunks.back()) >= static_cast<std::int64_t>(rate_) * 10) {
            t.chunks.push_back(Chunk{start, {}});
        }
        t.chunks.back().data.insert(t.chunks.back().data.end(), out, out + count);
        t.frames += frames;
        // Lets the oldest chunk go only when the others still hold the full limit, so somewhat
        // more may be kept. The limit counts stored frames, not card time, and the newest chunk
        // always stays.
        while (t.chunks.size() > 1 && t.frames - chunkFrames(t.chunks.front()) >= playedLimit_) {
            t.frames -= chunkFrames(t.chunks.front());
            t.chunks.pop_front();
        }
    }
    // Sound that is not silence, as spans of frames (joined across periods).
    std::int64_t first = -1, last = -1;
    for (int i = 0; i < frames; ++i) {
        bool sound = false;
        for (int c = 0; c < channels_; ++c) sound = sound || out[i * channels_ + c] != 0.0f;
        if (!sound) continue;
        if (first < 0) first = start + i;
        last = start + i + 1;
    }
    if (first < 0) return;
    // Silence of up to one period does not split a span: with 441-frame periods, a span ending at
    // 1000 is extended by sound from 1441 but not from 1442.
    if (!t.spans.empty() && t.spans.back().second + period_ >= first)
        t.spans.back().second = last;
    else
        t.spans.push_back({first, last});
}

// Empties the spans but leaves the samples. Sound still going on at the call continues as a new
// span in the next one.
std::vector<std::pair<std::string, std::pair<std::int64_t, std::int64_t>>>
VirtualAudioBackend::TakeSoundSpans() {
    std::vector<std::pair<std::string, std::pair<std::int64_t, std::int64_t>>> out;
    for (auto& [device, t] : played_) {
        for (const auto& span : t.spans) out.push_back({device, span});
        t.spans.clear();
    }
    // The map yields devices by name, so the spans are put in order of time here.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    return out;
}

std::vector<float> VirtualAudioBackend::PlayedFrames(std::int64_t fromFrame, std::int64_t toFrame,
                                                     const std::string& device) const {
    std::vector<float> result;
    if (toFrame <= fromFrame) return result;
    result.assign(static_cast<std::size_t>((toFrame - fromFrame) * channels_), 0.0f);
    auto it = played_.find(device);
    if (it == played_.end()) return result;
    // Copies the overlap of each chunk with the range: for 400 to 500 and a chunk starting at 441,
    // 59 frames land at offset 41. What no chunk covers keeps its zeros.
    for (const Chunk& c : it->second.chunks) {
        const std::int64_t end = c.start + static_cast<std::int64_t>(c.data.size()) / channels_;
        const std::int64_t a = std::max(fromFrame, c.start);
        const std::int64_t b = std::min(toFrame, end);
        if (a >= b) continue;
        std::copy(c.data.begin() + (a - c.start) * channels_,
                  c.data.begin() + (b - c.start) * channels_,
                  result.begin() + (a - fromFrame) * channels_);
    }
    return result;
}

// Rounds like Advance does, so ranges that meet in milliseconds also meet in frames, without
// overlap or gap.
std::vector<float> VirtualAudioBackend::Played(std::int64_t fromMs, std::int64_t toMs,
                                               const std::string& device) const {
    return PlayedFrames(fromMs * rate_ / 1000, toMs * rate_ / 1000, device);
}

// Spans the kept chunks only: gaps between them do not show, the start moves up as old chunks go,
// and a limit of 0 from the start gives {-1, -1}.
std::pair<std::int64_t, std::int64_t> VirtualAudioBackend::PlayedExtent(
    const std::string& device) const {
    auto it = played_.find(device);
    if (it == played_.end() || it->second.chunks.empty()) return {-1, -1};
    const auto& chunks = it->second.chunks;
    const Chunk& last = chunks.back();
    return {chunks.front().start,
            last.start + static_cast<std::int64_t>(last.data.size()) / channels_};
}

}  // namespace vesk
