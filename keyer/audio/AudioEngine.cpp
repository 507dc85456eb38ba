/*
 * Mixes playing sounds into the blocks an output device asks for and writes captured blocks into
 * callers' buffers, converting sample rates by linear interpolation on the way. Voices and
 * recorders live in fixed tables of slots, and a slot's atomic state is the handover between the
 * two sides: the starting side fills a Free slot and stores Running last, after which the Process
 * calls advance it until it is Finished. A finished slot stays taken until it is released.
 * Releasing stores Free, waits for a Process call under way, and only then drops the slot's
 * pointers.
 */
#include "audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace vesk {

namespace {
constexpr int kFree = static_cast<int>(SlotState::Free);
constexpr int kRunning = static_cast<int>(SlotState::Running);
constexpr int kPaused = static_cast<int>(SlotState::Paused);
constexpr int kFinished = static_cast<int>(SlotState::Finished);
}  // namespace

// Rate and channel count are read once here, so the backend's format has to stay the same for as
// long as the engine lives.
AudioEngine::AudioEngine(AudioBackend& backend)
    : backend_(backend), rate_(backend.Rate()), channels_(backend.Channels()) {
    backend_.Attach(this);
}

AudioEngine::~AudioEngine() {
    // The backend should be shut down first; this covers a device thread
    // that is still inside a Process call.
    backend_.Attach(nullptr);
    Quiesce(playEpoch_);
    Quiesce(captureEpoch_);
    for (int i = 0; i < kVoices; ++i) ReleaseVoice(i);
    for (int i = 0; i < kRecorders; ++i) ReleaseRecorder(i);
}

// A Process call marks its start and end by bumping an epoch counter, so an
// odd value means one is running. The logic side, after taking a slot away,
// waits for a running call to end; calls that start later see the slot free.
void AudioEngine::Quiesce(const std::atomic<std::uint64_t>& epoch) {
    const std::uint64_t e = epoch.load();
    // The wait is for a change, not for an even value: seen at 7, it ends at 8 and also at 9, so a
    // device thread calling back to back cannot hold it up.
    if ((e & 1) == 0) return;
    while (epoch.load() == e) std::this_thread::yield();
}

// ---------------------------------------------------------------- playback

bool AudioEngine::ProcessPlayback(int output, float* out, int frames) noexcept {
    playEpoch_.fetch_add(1);
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * channels_);
    bool any = false;
    bool busy = false;  // a voice on this output has not been released
    for (VoiceSlot& v : voices_) {
        const int state = v.state.load();
        if (state == kFree || v.output != output) continue;
        // Paused and finished voices count as busy too, until they are released.
        busy = true;
        if (state != kRunning) continue;
        // The lead: silence before the first frame.
        int offset = 0;
        // A lead may span blocks: 700 frames with blocks of 512 silence the whole first block,
        // leave 188, and let the sound begin at frame 188 of the second.
        if (v.lead > 0) {
            offset = static_cast<int>(std::min<std::int64_t>(v.lead, frames));
            v.lead -= offset;
        }
        int filled = 0;
        if (!v.sourceDone && offset < frames) {
            float* at = out + static_cast<std::ptrdiff_t>(offset) * channels_;
            filled = v.stream != nullptr ? MixStream(v, at, frames - offset)
                                         : MixVoice(v, at, frames - offset);
        }
        // After the last frame the device's buffer (and the tail) must pass.
        if (v.sourceDone) {
            // Only frames after the last sample count. If the source ends after 100 frames of a
            // 512-frame block, the drain falls by 412 in that block and by 512 in each later one.
            v.drain -= frames - offset - filled;
            if (v.drain <= 0) {
                // The exchange fails if the voice was paused or released meanwhile, so that state
                // is not overwritten and ended_ counts real endings only.
                int expected = kRunning;
                if (v.state.compare_exchange_strong(expected, kFinished)) ended_.fetch_add(1);
            }
        }
        any = true;
    }
    // Running total of frames for this output; playBusyTo_ keeps the total at the end of the last
    // block in which a voice still held the output.
    const std::int64_t played = playFrames_[output].fetch_add(frames) + frames;
    if (busy) playBusyTo_[output].store(played);
    playEpoch_.fetch_add(1);
    return any;
}

// A voice in its lead or drain still counts as running; a paused one does not.
bool AudioEngine::AnyVoiceRunning() const {
    for (const VoiceSlot& v : voices_)
        if (v.state.load() == kRunning) return true;
    return false;
}

// The play position is v.frame + v.num / rate_ in source frames, kept in integers so that it does
// not drift. An 8000 Hz sound on a 48000 Hz card adds 8000 to num per output frame, so each source
// frame spans six output frames, and num 24000 lies halfway to the next. Returns the frames mixed,
// fewer than asked when the sound ends.
int AudioEngine::MixVoice(VoiceSlot& v, float* out, int frames) noexcept {
    const PcmData& pcm = *v.pcm;
    const std::int16_t* s = pcm.samples.data();
    const std::int64_t total = v.end;
    const int cs = pcm.channels;
    const std::int64_t rs = pcm.rate;
    const float gain = v.gain.load(std::memory_order_relaxed);
    int i = 0;
    for (; i < frames && v.frame < total; ++i) {
        const std::int16_t* a = s + v.frame * cs;
        float l = S16ToFloat(a[0]);
        // With one channel, cs - 1 is 0 and both sides get the same sample.
        float r = S16ToFloat(a[cs - 1]);
        // The last frame before the end has no successor to blend with and is held as it is.
        if (v.num != 0 && v.frame + 1 < total) {
            const std::int16_t* b = a + cs;
            const float t = static_cast<float>(v.num) / static_cast<float>(rate_);
            l += (S16ToFloat(b[0]) - l) * t;
            r += (S16ToFloat(b[cs - 1]) - r) * t;
        }
        Emit(out, i, cs, gain, l, r);
        v.num += rs;
        if (v.num >= rate_) {
            v.frame += v.num / rate_;
            v.num %= rate_;
        }
    }
    // One step can pass the end when the source rate is above the card's, so the published
    // position is capped.
    v.played.store(v.frame < total ? v.frame : total);
    if (v.frame >= total) v.sourceDone = true;
    return i;
}

// Adds to what is already in the block, which is why ProcessPlayback clears it first. On a mono
// card a stereo source is averaged, a mono one taken as it is.
void AudioEngine::Emit(float* out, int i, int sourceChannels, float gain, float l,
                       float r) noexcept {
    if (channels_ == 1) {
        out[i] += gain * (sourceChannels == 2 ? 0.5f * (l + r) : l);
    } else {
        out[2 * i] += gain * l;
        out[2 * i + 1] += gain * r;
    }
}

// Same position arithmetic as MixVoice, but a stream can only be read forward, so the two frames
// around the position are kept in v.cur and v.next across blocks.
int AudioEngine::MixStream(VoiceSlot& v, float* out, int frames) noexcept {
    SampleStream& s = *v.stream;
    const int cs = s.Channels();
    const std::int64_t rs = s.Rate();
    const float gain = v.gain.load(std::memory_order_relaxed);
    bool ended = false;
    int i = 0;
    for (; i < frames && v.frame < v.end; ++i) {
        // Frames passed over while nothing was buffered are dropped first.
        std::int16_t dropped[2];
        while (v.skip > 0 && s.ReadFrame(dropped)) --v.skip;
        if (!v.haveCur && v.skip == 0) v.haveCur = s.ReadFrame(v.cur);
        if (!v.haveCur) {
            // While the stream is merely late, the output frame stays silent and the position does
            // not advance, so the sound is delayed and nothing is lost. Once it is drained, the
            // voice ends even before its end frame.
            ended = s.Drained();
            if (ended) break;
            continue;  // nothing buffered yet: wait in silence
        }
        float l = S16ToFloat(v.cur[0]);
        float r = S16ToFloat(v.cur[cs - 1]);
        if (v.num != 0) {
            // Read only when the position lies between two frames; if the next one is not there
            // yet, the current one is held.
            if (!v.haveNext) v.haveNext = s.ReadFrame(v.next);
            if (v.haveNext) {
                const float t = static_cast<float>(v.num) / static_cast<float>(rate_);
                l += (S16ToFloat(v.next[0]) - l) * t;
                r += (S16ToFloat(v.next[cs - 1]) - r) * t;
            }
        }
        Emit(out, i, cs, gain, l, r);
        v.num += rs;
        // Moves one source frame at a time, since each has to be read from the stream. For a 96000
        // Hz stream on a 48000 Hz card the loop runs twice; if the first read finds nothing, the
        // second pass sets skip to 1, and that late frame is thrown away when it arrives.
        for (; v.num >= rate_; v.num -= rate_) {
            ++v.frame;
            if (v.haveNext) {
                v.cur[0] = v.next[0];
                v.cur[1] = v.next[1];
                v.haveNext = false;
            } else if (v.haveCur) {
                v.haveCur = s.ReadFrame(v.cur);
            } else {
                ++v.skip;
            }
        }
    }
    v.played.store(std::min(v.frame, v.end));
    if (ended || v.frame >= v.end) v.sourceDone = true;
    return i;
}

// Must run before the slot's state is stored as Running. An output outside the range goes to the
// nearest valid stream, and negative lead or drain counts as none.
void AudioEngine::Place(VoiceSlot& v, const Placement& where) {
    v.output = std::clamp(where.output, 0, kOutputs - 1);
    v.lead = std::max<std::int64_t>(0, where.leadFrames);
    v.drain = std::max<std::int64_t>(0, where.drainFrames);
    v.sourceDone = false;
}

std::int64_t AudioEngine::FramesToEnd(int id) const {
    if (id < 0 || id >= kVoices) return -1;
    const VoiceSlot& v = voices_[id];
    if (v.state.load() != kRunning) return -1;
    // A stream may end before its end frame (then the play ends sooner).
    const std::int64_t sourceRate = v.stream != nullptr ? v.stream->Rate() : v.pcm->rate;
    // Output frames for the rest of the sound at the card's rate, rounded up.
    const std::int64_t restNum = std::max<std::int64_t>(0, (v.end - v.frame) * rate_ - v.num);
    const std::int64_t rest = v.sourceDone ? 0 : (restNum + sourceRate - 1) / sourceRate;
    return v.lead + rest + std::max<std::int64_t>(0, v.drain);
}

// The stream is borrowed, not owned: the device thread reads from it until ReleaseVoice returns,
// so it must live that long. Returns -1 when it is unusable or every slot is taken.
int AudioEngine::StartStreamVoice(SampleStream* stream, std::int64_t fromFrame,
                                  std::int64_t toFrame, float gain, Placement where) {
    if (stream == nullptr || stream->Channels() < 1 || stream->Channels() > 2) return -1;
    for (int id = 0; id < kVoices; ++id) {
        VoiceSlot& v = voices_[id];
        if (v.state.load() != kFree) continue;
        voiceData_[id].reset();
        v.pcm = nullptr;
        v.stream = stream;
        v.end = std::max(fromFrame, toFrame);
        // Nothing is sought here: the first frame read from the stream counts as fromFrame, so the
        // caller has to have positioned it.
        v.frame = fromFrame;
        v.num = 0;
        v.haveCur = v.haveNext = false;
        v.skip = 0;
        Place(v, where);
        v.played.store(fromFrame);
        v.gain.store(gain);
        // Stored last: from here on a Process call may use the slot, so every other field has to
        // be set by now.
        v.state.store(kRunning);
        return id;
    }
    return -1;
}

int AudioEngine::StartVoice(std::shared_ptr<const PcmData> pcm, std::int64_t fromFrame,
                            std::int64_t toFrame, float gain, Placement where) {
    if (!pcm || pcm->channels < 1 || pcm->channels > 2 || pcm->rate <= 0) return -1;
    // The range is cut to the sound: frames 4000 to 5000 of a 3000-frame sound become 3000 to
    // 3000, which plays nothing but still passes through lead and drain.
    toFrame = std::min(toFrame, pcm->Frames());
    fromFrame = std::clamp<std::int64_t>(fromFrame, 0, toFrame);
    for (int id = 0; id < kVoices; ++id) {
        VoiceSlot& v = voices_[id];
        if (v.state.load() != kFree) continue;
        // The slot's shared pointer keeps the samples alive; the device thread goes through the
        // raw pointer and never touches the reference count.
        voiceData_[id] = std::move(pcm);
        v.pcm = voiceData_[id].get();
        v.stream = nullptr;
        v.end = toFrame;
        v.frame = fromFrame;
        v.num = 0;
        Place(v, where);
        v.played.store(fromFrame);
        v.gain.store(gain);
        v.state.store(kRunning);
        return id;
    }
    return -1;
}

SlotInfo AudioEngine::Voice(int id) const {
    if (id < 0 || id >= kVoices) return {};
    const auto& v = voices_[id];
    return {static_cast<SlotState>(v.state.load()), v.played.load()};
}

void AudioEngine::PauseVoice(int id) {
    if (id < 0 || id >= kVoices) return;
    // Only a running voice can be paused; one that has just finished stays finished. Position,
    // lead and drain are kept for ResumeVoice.
    int expected = kRunning;
    voices_[id].state.compare_exchange_strong(expected, kPaused);
}

void AudioEngine::ResumeVoice(int id) {
    if (id < 0 || id >= kVoices) return;
    int expected = kPaused;
    voices_[id].state.compare_exchange_strong(expected, kRunning);
}

void AudioEngine::SetVoiceGain(int id, float gain) {
    if (id < 0 || id >= kVoices) return;
    voices_[id].gain.store(gain);
}

// Must not be called from inside a playback call: Quiesce would wait for that same call to end.
void AudioEngine::ReleaseVoice(int id) {
    if (id < 0 || id >= kVoices) return;
    VoiceSlot& v = voices_[id];
    if (v.state.load() == kFree) return;
    // Free first, then wait, then drop the data: in another order a running call could still read
    // samples that are gone. The sound's memory is let go on this thread, not on the device's.
    v.state.store(kFree);
    Quiesce(playEpoch_);
    v.pcm = nullptr;
    v.stream = nullptr;
    voiceData_[id].reset();
}

// ----------------------------------------------------------------- capture

void AudioEngine::ProcessCapture(const float* in, int frames) noexcept {
    captureEpoch_.fetch_add(1);
    float peak = 0.0f;
    for (int i = 0; i < frames * channels_; ++i) peak = std::max(peak, std::fabs(in[i]));
    if (peak > inputPeak_.load(std::memory_order_relaxed)) inputPeak_.store(peak);
    bool busy = false;
    for (RecorderSlot& r : recorders_) {
        const int state = r.state.load();
        if (state == kRunning) FeedRecorder(r, in, frames);
        busy = busy || state != kFree;
    }
    const std::int64_t captured = captureFrames_.fetch_add(frames) + frames;
    if (busy) captureBusyTo_.store(captured);
    captureEpoch_.fetch_add(1);
}

// Does not check for room, so callers go through Full before each frame. A mono buffer gets the
// mean of both sides.
void AudioEngine::WriteFrame(RecorderSlot& r, float left, float right) noexcept {
    const std::int64_t w = r.written.load(std::memory_order_relaxed);
    std::uint8_t* p = r.dst + w * r.format.blockAlign;
    const float values[2] = {r.format.channels == 1 ? 0.5f * (left + right) : left, right};
    for (int c = 0; c < r.format.channels; ++c) {
        if (r.format.bitsPerSample == 8) {
            p[c] = FloatToU8(values[c]);
        } else {
            // Sixteen-bit samples are stored low byte first whatever the machine's byte order:
            // 0x1234 becomes 34 12.
            const auto s = static_cast<std::uint16_t>(FloatToS16(values[c]));
            p[2 * c] = static_cast<std::uint8_t>(s & 0xFF);
            p[2 * c + 1] = static_cast<std::uint8_t>(s >> 8);
        }
    }
    // Raised after the bytes are in place, so a reader that sees the new count finds the frame
    // complete.
    r.written.store(w + 1);
}

// One second-order low-pass section, scaled by a0 so that a constant signal passes with gain 1.
// Clears the filter's memory as well, so a reused slot carries nothing over from its last
// recording.
void AudioEngine::Biquad::Design(double cutoffHz, double rateHz, double q) {
    const double w0 = 2.0 * M_PI * cutoffHz / rateHz;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0 = static_cast<float>((1.0 - c) / 2.0 / a0);
    b1 = static_cast<float>((1.0 - c) / a0);
    b2 = b0;
    a1 = static_cast<float>(-2.0 * c / a0);
    a2 = static_cast<float>((1.0 - alpha) / a0);
    z1[0] = z1[1] = z2[0] = z2[1] = 0;
}

// Also marks a full recorder Finished. If it was paused at that moment the exchange fails, and the
// check at the top of FeedRecorder finishes it after it is resumed.
bool AudioEngine::Full(RecorderSlot& r) noexcept {
    if (r.written.load(std::memory_order_relaxed) < r.capacity) return false;
    int expected = kRunning;
    r.state.compare_exchange_strong(expected, kFinished);
    return true;
}

// Equal rates are copied, a higher buffer rate is interpolated directly, and a lower one is
// low-passed first, since frequencies above half the buffer's rate would otherwise fold back into
// the recording.
void AudioEngine::FeedRecorder(RecorderSlot& r, const float* in, int frames) noexcept {
    const int ci = channels_;
    if (Full(r)) return;
    if (r.format.samplesPerSec == rate_) {
        for (int i = 0; i < frames; ++i) {
            const float* f = in + i * ci;
            WriteFrame(r, f[0], f[ci - 1]);
            if (Full(r)) return;
        }
        return;
    }
    if (!r.filter) {
        Interpolate(r, in, frames);
        return;
    }
    // Filtered in pieces that fit the scratch buffer; the filter memory and the interpolation
    // position carry over from piece to piece.
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kScratchFrames);
        const float* src = in + done * ci;
        for (int i = 0; i < n * ci; ++i) {
            const int ch = i % ci;
            r.scratch[i] = r.lowPass[1].Run(ch, r.lowPass[0].Run(ch, src[i]));
        }
        if (!Interpolate(r, r.scratch.data(), n)) return;
        done += n;
    }
}

// The next output frame lies at input index base + num / bufferRate of the
// present block; base -1 stands for the last frame of the previous block.
bool AudioEngine::Interpolate(RecorderSlot& r, const float* in, int frames) noexcept {
    const int ci = channels_;
    const std::int64_t rb = r.format.samplesPerSec;
    // Both neighbours must be in hand. From 48000 to 32000 Hz each output frame advances 1.5 input
    // frames, so the outputs lie at inputs 0, 1.5 and 3.
    while (r.base + 1 < frames) {
        const float* a = r.base < 0 ? r.prev : in + r.base * ci;
        const float* b = in + (r.base + 1) * ci;
        const float t = static_cast<float>(r.num) / static_cast<float>(rb);
        const float l = a[0] + (b[0] - a[0]) * t;
        const float rr = a[ci - 1] + (b[ci - 1] - a[ci - 1]) * t;
        WriteFrame(r, l, rr);
        if (Full(r)) return false;
        r.num += rate_;
        r.base += r.num / rb;
        r.num %= rb;
    }
    // Makes the position relative to the next block. The loop leaves base at frames - 1 or more,
    // so it never falls below -1: 511 in a block of 512 becomes -1, the frame saved in prev.
    r.base -= frames;
    if (frames > 0) {
        r.prev[0] = in[(frames - 1) * ci];
        r.prev[1] = in[(frames - 1) * ci + ci - 1];
    }
    return true;
}

// The buffer belongs to the caller, has to hold capacityFrames times blockAlign bytes, and must
// stay valid until ReleaseRecorder returns.
int AudioEngine::StartRecorder(const WaveFormat& format, std::uint8_t* dst,
                               std::int64_t capacityFrames) {
    if (!format.IsValid() || (dst == nullptr && capacityFrames > 0)) return -1;
    for (int id = 0; id < kRecorders; ++id) {
        RecorderSlot& r = recorders_[id];
        if (r.state.load() != kFree) continue;
        r.format = format;
        r.dst = dst;
        r.capacity = capacityFrames;
        r.base = 0;
        r.num = 0;
        r.prev[0] = r.prev[1] = 0;
        // A fourth-order Butterworth low-pass at 45 % of the buffer's rate.
        r.filter = format.samplesPerSec < rate_;
        r.lowPass[0].Design(0.45 * format.samplesPerSec, rate_, 0.54119610);
        r.lowPass[1].Design(0.45 * format.samplesPerSec, rate_, 1.30656296);
        r.written.store(0);
        // With no room there is nothing to record, so the slot starts out Finished and a null
        // buffer is accepted.
        r.state.store(capacityFrames > 0 ? kRunning : kFinished);
        return id;
    }
    return -1;
}

SlotInfo AudioEngine::Recorder(int id) const {
    if (id < 0 || id >= kRecorders) return {};
    const auto& r = recorders_[id];
    return {static_cast<SlotState>(r.state.load()), r.written.load()};
}

// Input that arrives during a pause is not recorded; after ResumeRecorder the new frames follow
// straight on the old ones.
void AudioEngine::PauseRecorder(int id) {
    if (id < 0 || id >= kRecorders) return;
    int expected = kRunning;
    recorders_[id].state.compare_exchange_strong(expected, kPaused);
}

void AudioEngine::ResumeRecorder(int id) {
    if (id < 0 || id >= kRecorders) return;
    int expected = kPaused;
    recorders_[id].state.compare_exchange_strong(expected, kRunning);
}

void AudioEngine::ReleaseRecorder(int id) {
    if (id < 0 || id >= kRecorders) return;
    RecorderSlot& r = recorders_[id];
    if (r.state.load() == kFree) return;
    r.state.store(kFree);
    // Once this wait is over no capture call writes to the buffer any more, so the caller may free
    // it after the return.
    Quiesce(captureEpoch_);
    r.dst = nullptr;
}

}  // namespace vesk
