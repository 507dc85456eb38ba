#include "audio/VirtualAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "audio/AudioEngine.h"
#include "audio/WaveFile.h"

namespace vesk {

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
        std::getline(in >> std::ws, s.path);
        if (s.path.empty()) {
            error = "capture file needs a path";
            return false;
        }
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

void VirtualAudioBackend::Apply(const CardLine& line) {
    bool& available = line.capture ? captureAvailable_ : playbackAvailable_;
    available = line.state != CardLine::State::Missing;
    SetFault(line.capture, line.state == CardLine::State::Silent    ? Fault::Silent
                           : line.state == CardLine::State::Removed ? Fault::Removed
                                                                    : Fault::None);
}

VirtualAudioBackend::VirtualAudioBackend(int rate, int channels)
    : rate_(rate > 0 ? rate : 44100),
      channels_(channels == 1 ? 1 : 2),
      playedLimit_(static_cast<std::int64_t>(rate_) * 600) {
    const int period = std::max(1, rate_ / 100);
    in_.resize(static_cast<std::size_t>(period * channels_));
    out_.resize(static_cast<std::size_t>(period * channels_));
}

void VirtualAudioBackend::SetDevicesAvailable(bool playback, bool capture) {
    playbackAvailable_ = playback;
    captureAvailable_ = capture;
}

void VirtualAudioBackend::SetFault(bool capture, Fault fault) {
    fault_[capture] = fault;
    dropped_[capture] = false;
    removedReported_[capture] = false;
}

bool VirtualAudioBackend::Works(bool capture) const {
    return (capture ? captureAvailable_ : playbackAvailable_) && fault_[capture] == Fault::None;
}

bool VirtualAudioBackend::Ensure(bool capture) {
    if (!(capture ? captureAvailable_ : playbackAvailable_)) return false;
    switch (fault_[capture]) {
        case Fault::None:
            return true;
        case Fault::Silent:
            // A hung device still looks open until it is let go of.
            return !dropped_[capture];
        case Fault::Removed:
            return false;
    }
    return false;
}

bool VirtualAudioBackend::TakeRemoved(bool capture) {
    if (fault_[capture] != Fault::Removed || removedReported_[capture]) return false;
    removedReported_[capture] = true;
    return true;
}

void VirtualAudioBackend::Drop(bool capture) {
    if (fault_[capture] != Fault::None) dropped_[capture] = true;
}

std::string VirtualAudioBackend::DeviceName(bool capture) const {
    return capture ? "the virtual sound card's input" : "the virtual sound card's output";
}

std::string VirtualAudioBackend::OpenError(bool capture) const {
    if ((capture ? captureAvailable_ : playbackAvailable_) && fault_[capture] == Fault::None)
        return {};
    return "the device is not there";
}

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
    const std::int64_t target = elapsedMs_ * rate_ / 1000;
    if (target > frames_) AdvanceFrames(target - frames_);
}

void VirtualAudioBackend::AdvanceTo(std::int64_t totalMs) {
    if (totalMs > elapsedMs_) Advance(totalMs - elapsedMs_);
}

void VirtualAudioBackend::AdvanceFrames(std::int64_t frames) {
    const int period = static_cast<int>(in_.size()) / channels_;
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, period));
        if (engine_ != nullptr) {
            engine_->BeforePeriod();
            if (Works(true)) {
                FillCapture(in_.data(), n);
                engine_->ProcessCapture(in_.data(), n);
            }
            if (Works(false) && engine_->ProcessPlayback(out_.data(), n))
                StorePlayed(frames_, out_.data(), n);
        }
        frames_ += n;
        frames -= n;
    }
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
                l = r = S16ToFloat(static_cast<std::int16_t>(static_cast<std::uint16_t>(n)));
                break;
            case CaptureKind::Tone: {
                const double t = static_cast<double>(n - sourceStart_) / rate_;
                l = r = static_cast<float>(0.5 * std::sin(2.0 * M_PI * source_.hz * t));
                break;
            }
            case CaptureKind::File: {
                // Nearest frame of the file at the card's rate.
                const std::int64_t k = (n - sourceStart_) * file_.rate / rate_;
                if (k < file_.Frames()) {
                    const std::int16_t* f = file_.samples.data() + k * file_.channels;
                    l = S16ToFloat(f[0]);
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

void VirtualAudioBackend::StorePlayed(std::int64_t start, const float* out, int frames) {
    if (playedLimit_ <= 0) return;
    const std::size_t count = static_cast<std::size_t>(frames * channels_);
    // Chunks of at most ten seconds, so that old sound can be let go.
    const auto chunkFrames = [this](const Chunk& c) {
        return static_cast<std::int64_t>(c.data.size()) / channels_;
    };
    if (played_.empty() || played_.back().start + chunkFrames(played_.back()) != start ||
        chunkFrames(played_.back()) >= static_cast<std::int64_t>(rate_) * 10) {
        played_.push_back(Chunk{start, {}});
    }
    played_.back().data.insert(played_.back().data.end(), out, out + count);
    playedFrames_ += frames;
    while (played_.size() > 1 && playedFrames_ - chunkFrames(played_.front()) >= playedLimit_) {
        playedFrames_ -= chunkFrames(played_.front());
        played_.pop_front();
    }
}

std::vector<float> VirtualAudioBackend::PlayedFrames(std::int64_t fromFrame,
                                                     std::int64_t toFrame) const {
    std::vector<float> result;
    if (toFrame <= fromFrame) return result;
    result.assign(static_cast<std::size_t>((toFrame - fromFrame) * channels_), 0.0f);
    for (const Chunk& c : played_) {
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

std::vector<float> VirtualAudioBackend::Played(std::int64_t fromMs, std::int64_t toMs) const {
    return PlayedFrames(fromMs * rate_ / 1000, toMs * rate_ / 1000);
}

std::pair<std::int64_t, std::int64_t> VirtualAudioBackend::PlayedExtent() const {
    if (played_.empty()) return {-1, -1};
    const Chunk& last = played_.back();
    return {played_.front().start,
            last.start + static_cast<std::int64_t>(last.data.size()) / channels_};
}

}  // namespace vesk
