#pragma once
// The PCM format of a recording buffer or a wave file, and the conversions
// between milliseconds and frames that make positions and lengths exact.

#include <cstdint>

namespace vesk {

// The frames needed to hold ms milliseconds at a rate, rounded up.
std::int64_t MsToFrames(std::int64_t ms, std::int64_t rate);
// The milliseconds that frames last at a rate, to the nearest whole one. With
// rates of 2000 Hz and more, FramesToMs(MsToFrames(ms)) == ms, and a clock
// that counts whole frames reads ms after ms milliseconds.
std::int64_t FramesToMs(std::int64_t frames, std::int64_t rate);

struct WaveFormat {
    int channels = 1;
    int samplesPerSec = 11025;
    int bitsPerSample = 8;
    int blockAlign = 1;  // bytes per frame
    int avgBytesPerSec = 11025;

    // True when the five numbers add up and the engine can record it:
    // 1 or 2 channels, 8 or 16 bits, a rate from 1000 to 192000 Hz.
    bool IsValid() const;

    std::int64_t FramesForMs(std::int64_t ms) const { return MsToFrames(ms, samplesPerSec); }

    bool operator==(const WaveFormat&) const = default;
};

// The format of a number of channels, a rate and a sample size, with the
// derived alignment and byte rate.
WaveFormat MakeWaveFormat(int channels, int samplesPerSec, int bitsPerSample);

}  // namespace vesk
