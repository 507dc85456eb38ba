#pragma once
// Decoded sound ready to be played: interleaved 16-bit frames at a rate.
// Every playable thing (a span of a recording buffer, a wave file, an MP3)
// becomes one of these before it reaches the engine, so the audio callback
// only ever reads one sample type.

#include <cstdint>
#include <vector>

#include "audio/WaveFormat.h"

namespace vesk {

struct PcmData {
    int channels = 1;
    int rate = 11025;
    std::vector<std::int16_t> samples;

    std::int64_t Frames() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
};

// The frames [fromFrame, toFrame) of wave data bytes as 16-bit samples
// (8-bit data is unsigned and centred on 128, as in wave files).
PcmData PcmFromWaveBytes(const WaveFormat& format, const std::uint8_t* bytes,
                         std::int64_t fromFrame, std::int64_t toFrame);

// One float sample (nominal -1..1) as the 16-bit or 8-bit sample of a wave
// buffer; values are rounded and clipped. 16-bit samples map 1:1 to
// value * 32768, 8-bit ones to value * 128 + 128.
inline std::int16_t FloatToS16(float v) {
    float s = v * 32768.0f;
    s = s < 0 ? s - 0.5f : s + 0.5f;
    if (s > 32767.0f) return 32767;
    if (s < -32768.0f) return -32768;
    return static_cast<std::int16_t>(s);
}

inline std::uint8_t FloatToU8(float v) {
    float s = v * 128.0f;
    s = s < 0 ? s - 0.5f : s + 0.5f;
    int i = static_cast<int>(s) + 128;
    if (i > 255) return 255;
    if (i < 0) return 0;
    return static_cast<std::uint8_t>(i);
}

inline float S16ToFloat(std::int16_t v) {
    return static_cast<float>(v) / 32768.0f;
}

}  // namespace vesk
