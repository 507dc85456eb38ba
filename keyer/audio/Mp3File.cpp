#include "audio/Mp3File.h"

#include <mpg123.h>

#include <memory>
#include <mutex>

namespace vesk {

namespace {
struct HandleDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}
}  // namespace

bool DecodeMp3File(const std::string& path, PcmData& out, std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> h(mpg123_new(nullptr, &err));
    if (!h) return Fail(error, mpg123_plain_strerror(err));
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate, mono or stereo, always as 16-bit signed samples.
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h.get(), path.c_str()) != MPG123_OK)
        return Fail(error, mpg123_strerror(h.get()));
    if (mpg123_scan(h.get()) != MPG123_OK) return Fail(error, mpg123_strerror(h.get()));
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
        return Fail(error, "not an MPEG audio file");
    const off_t length = mpg123_length(h.get());
    PcmData pcm;
    pcm.rate = static_cast<int>(rate);
    pcm.channels = channels;
    if (length > 0) pcm.samples.reserve(static_cast<std::size_t>(length) * channels);
    std::int16_t chunk[8192];
    for (;;) {
        std::size_t done = 0;
        err = mpg123_read(h.get(), reinterpret_cast<unsigned char*>(chunk), sizeof chunk, &done);
        pcm.samples.insert(pcm.samples.end(), chunk, chunk + done / sizeof(std::int16_t));
        if (err == MPG123_DONE) break;
        if (err == MPG123_NEW_FORMAT) continue;
        if (err != MPG123_OK) break;
    }
    if (pcm.samples.empty()) return Fail(error, "no MPEG audio frames in the file");
    out = std::move(pcm);
    return true;
}

}  // namespace vesk
