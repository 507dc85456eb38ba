#include "audio/SoundFileStream.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "audio/PcmData.h"

namespace vesk {

namespace {
// Frames decoded in one read.
constexpr sf_count_t kReadFrames = 2048;
// The highest rate a file may have: above it the header is not believed.
constexpr int kMaxRate = 768000;
}  // namespace

std::unique_ptr<SoundFileStream> SoundFileStream::Open(const std::string& path,
                                                       std::string* error) {
    auto fail = [&](const std::string& why, SNDFILE* f) -> std::unique_ptr<SoundFileStream> {
        if (error) *error = why;
        if (f) sf_close(f);
        return nullptr;
    };
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) return fail(sf_strerror(nullptr), nullptr);
    if (info.channels < 1 || info.channels > 2)
        return fail("only mono and stereo files can be played", f);
    if (info.samplerate <= 0 || info.samplerate > kMaxRate)
        return fail("the sample rate is out of range", f);
    if (info.frames < 0 || info.frames == SF_COUNT_MAX)
        return fail("the file's length is not known", f);
    std::unique_ptr<SoundFileStream> s(
        new SoundFileStream(f, info.samplerate, info.channels, info.frames));
    // The first moments are decoded now: a header that promises sound the
    // file does not hold (a forged or cut length) is found before any play.
    s->Pump();
    if (info.frames > 0 && s->stream_.SpaceFrames() == s->stream_.CapacityFrames())
        return fail("the file holds no sound that can be decoded", nullptr);
    return s;
}

SoundFileStream::SoundFileStream(sf_private_tag* file, int rate, int channels,
                                 std::int64_t length)
    : file_(file),
      length_(length),
      // Two seconds ahead.
      stream_(channels, rate, std::max<std::size_t>(2 * static_cast<std::size_t>(rate), 4096)) {}

SoundFileStream::~SoundFileStream() {
    sf_close(file_);
}

bool SoundFileStream::SeekTo(std::int64_t frame) {
    stream_.Reset();
    ended_ = false;
    return sf_seek(file_, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}

void SoundFileStream::Pump() {
    float in[kReadFrames * 2];
    std::int16_t out[kReadFrames * 2];
    const int channels = Channels();
    while (!ended_ && stream_.SpaceFrames() >= static_cast<std::size_t>(kReadFrames)) {
        // Integer samples come normalised to -1..1, float ones as they are.
        const sf_count_t got = sf_readf_float(file_, in, kReadFrames);
        if (got <= 0) {
            // The end of the file, or sound that cannot be decoded further.
            ended_ = true;
            stream_.SetEnded();
            break;
        }
        for (sf_count_t i = 0; i < got * channels; ++i)
            out[i] = std::isnan(in[i]) ? std::int16_t{0} : FloatToS16(in[i]);
        stream_.Write(out, static_cast<std::size_t>(got));
    }
}

}  // namespace vesk
