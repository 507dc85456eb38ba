#pragma once
// The PCM format of a recording buffer or a wave file, and the conversions
// between milliseconds and frames that make positions and lengths exact.

#include <cstdint>

namespace vesk {

struct WaveFormat {
    int channels = 1;
    int samplesPerSec = 11025;
    int bitsPerSample = 8;
    int blockAlign = 1;  // bytes per frame
    int avgBytesPerSec = 11025;

    // True when the five numbers add up and the engine can record it:
    // 1 or 2 channels, 8 or 16 bits, a rate from 1000 to 192000 Hz.
    bool IsValid() const;

    int BytesPerSample() const { return bitsPerSample / 8; }

    // The frames needed to hold ms milliseconds, rounded up, so that
    // MsForFrames(FramesForMs(ms)) == ms for every rate of 1000 Hz or more.
    std::int64_t FramesForMs(std::int64_t ms) const;
    // The whole milliseconds that frames frames last, rounded down.
    std::int64_t MsForFrames(std::int64_t frames) const;

    bool operator==(const WaveFormat&) const = default;
};

// The format of a number of channels, a rate and a sample size, with the
// derived alignment and byte rate.
WaveFormat MakeWaveFormat(int channels, int samplesPerSec, int bitsPerSample);

}  // namespace vesk
