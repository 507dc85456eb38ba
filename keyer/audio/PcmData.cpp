/*
 * Wave bytes of 8 or 16 bits become interleaved 16-bit samples, one output sample for each channel
 * of each frame in the span.
 */
#include "audio/PcmData.h"

#include <cstring>

namespace vesk {

PcmData PcmFromWaveBytes(const WaveFormat& format, const std::uint8_t* bytes,
                         std::int64_t fromFrame, std::int64_t toFrame) {
    PcmData pcm;
    pcm.channels = format.channels;
    pcm.rate = format.samplesPerSec;
    if (toFrame <= fromFrame) return pcm;
    const std::int64_t count = (toFrame - fromFrame) * format.channels;
    pcm.samples.resize(static_cast<std::size_t>(count));
    // Nothing here knows how many bytes there are, so the caller must keep toFrame within the
    // data.
    const std::uint8_t* src = bytes + fromFrame * format.blockAlign;
    if (format.bitsPerSample == 8) {
        // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        for (std::int64_t i = 0; i < count; ++i)
            pcm.samples[i] = static_cast<std::int16_t>((static_cast<int>(src[i]) - 128) << 8);
    } else {
        for (std::int64_t i = 0; i < count; ++i) {
            // Wave data is little-endian whatever the host is.
            const auto lo = static_cast<std::uint16_t>(src[2 * i]);
            const auto hi = static_cast<std::uint16_t>(src[2 * i + 1]);
            pcm.samples[i] = static_cast<std::int16_t>(lo | (hi << 8));
        }
    }
    return pcm;
}

}  // namespace vesk
