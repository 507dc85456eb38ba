#include "audio/Mp3File.h"

#include <mpg123.h>

#include <mutex>
#include <vector>

namespace vesk {

namespace {
// Two seconds ahead at the highest MP3 rate.
constexpr std::size_t kAheadFrames = 2 * 48000;
// One decoded chunk: at most this many frames.
constexpr std::size_t kChunkFrames = 1152 * 2;

void Delete(mpg123_handle* h) {
    mpg123_close(h);
    mpg123_delete(h);
}
}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::Open(const std::string& path, std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    auto fail = [&](const std::string& why, mpg123_handle* h) -> std::unique_ptr<Mp3Stream> {
        if (error) *error = why;
        if (h) Delete(h);
        return nullptr;
    };
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (h == nullptr) return fail(mpg123_plain_strerror(err), nullptr);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate, mono or stereo, always as 16-bit signed samples.
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, path.c_str()) != MPG123_OK) return fail(mpg123_strerror(h), h);
    if (mpg123_scan(h) != MPG123_OK) return fail(mpg123_strerror(h), h);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        (channels != 1 && channels != 2))
        return fail("not an MPEG audio file", h);
    const off_t length = mpg123_length(h);
    if (length <= 0) return fail("no MPEG audio frames in the file", h);
    return std::unique_ptr<Mp3Stream>(
        new Mp3Stream(h, static_cast<int>(rate), channels, static_cast<std::int64_t>(length)));
}

Mp3Stream::Mp3Stream(mpg123_handle_struct* handle, int rate, int channels, std::int64_t length)
    : handle_(handle), length_(length), stream_(channels, rate, kAheadFrames) {}

Mp3Stream::~Mp3Stream() {
    Delete(handle_);
}

bool Mp3Stream::SeekTo(std::int64_t frame) {
    stream_.Reset();
    ended_ = false;
    return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0;
}

void Mp3Stream::Pump() {
    std::int16_t chunk[kChunkFrames * 2];
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(Channels());
    while (!ended_ && stream_.SpaceFrames() >= kChunkFrames) {
        std::size_t done = 0;
        const int err = mpg123_read(handle_, reinterpret_cast<unsigned char*>(chunk),
                                    kChunkFrames * frameBytes, &done);
        stream_.Write(chunk, done / frameBytes);
        if (err == MPG123_NEW_FORMAT || (err == MPG123_OK && done > 0)) continue;
        // The end of the file, or a stream that cannot be decoded further.
        ended_ = true;
        stream_.SetEnded();
    }
}

}  // namespace vesk
