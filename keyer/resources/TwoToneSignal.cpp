/*
 * Computes the test signal in memory, then lays it out behind a 44-byte header in one byte string
 * that goes to disk in a single write. The writer gets its samples from the same function that
 * callers can use directly, so both see the same signal for the same parameters.
 */
#include "resources/TwoToneSignal.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace vesk {

namespace {

// Lowest byte first, as RIFF wants: 11025 (0x2B11) goes out as 11 2B.
void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<int16_t> TwoToneSamples(const TwoToneParams& params) {
    // Widened before multiplying, since an int product would overflow past about 194 seconds at
    // 11025 Hz. The defaults give 55125 samples.
    const int64_t count = static_cast<int64_t>(params.rate) * params.lengthMs / 1000;
    // At least 1, because the fade below divides by it.
    const int64_t fade =
        std::max<int64_t>(1, static_cast<int64_t>(params.rate) * params.fadeMs / 1000);
    std::vector<int16_t> samples(static_cast<size_t>(std::max<int64_t>(count, 0)));
    const double twoPi = 2.0 * std::numbers::pi;
    for (int64_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / params.rate;
        double v = params.toneLevel *
                   (std::sin(twoPi * params.lowHz * t) + std::sin(twoPi * params.highHz * t));
        // Raised-cosine fades at both ends.
        const int64_t edge = std::min(n, count - 1 - n);
        // The gain is 0 at the first and last sample and 0.5 halfway: with a fade of 220 samples,
        // at edge 110.
        if (edge < fade) v *= 0.5 - 0.5 * std::cos(std::numbers::pi * edge / fade);
        // Clamping keeps the rounded value within 16 bits; a tone level above 0.5 can flatten the
        // peaks.
        const double scaled = std::clamp(v, -1.0, 1.0) * 32767.0;
        samples[static_cast<size_t>(n)] = static_cast<int16_t>(std::lround(scaled));
    }
    return samples;
}

bool WriteTwoToneWave(const std::string& path, const TwoToneParams& params, std::string* error) {
    const std::vector<int16_t> samples = TwoToneSamples(params);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    PutLE(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLE(bytes, 16, 4);                                      // fmt chunk size
    PutLE(bytes, 1, 2);                                       // PCM
    PutLE(bytes, 1, 2);                                       // mono
    PutLE(bytes, static_cast<uint32_t>(params.rate), 4);      // samples per second
    PutLE(bytes, static_cast<uint32_t>(params.rate) * 2, 4);  // bytes per second
    PutLE(bytes, 2, 2);                                       // block align
    PutLE(bytes, 16, 2);                                      // bits per sample
    bytes += "data";
    PutLE(bytes, dataBytes, 4);
    for (int16_t s : samples) PutLE(bytes, static_cast<uint16_t>(s), 2);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error, such as a full disk, still reaches the
    // check below.
    if (out) out.close();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace vesk
