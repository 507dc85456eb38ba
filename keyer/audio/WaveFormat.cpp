/*
 * Checks and builds PCM formats, and converts between milliseconds and frames in integer
 * arithmetic, with zero or negative input giving 0.
 */
#include "audio/WaveFormat.h"

namespace vesk {

bool WaveFormat::IsValid() const {
    if (channels != 1 && channels != 2) return false;
    if (bitsPerSample != 8 && bitsPerSample != 16) return false;
    if (samplesPerSec < 1000 || samplesPerSec > 192000) return false;
    if (blockAlign != channels * bitsPerSample / 8) return false;
    return avgBytesPerSec == blockAlign * samplesPerSec;
}

std::int64_t MsToFrames(std::int64_t ms, std::int64_t rate) {
    if (ms <= 0 || rate <= 0) return 0;
    // Adding 999 rounds up: 1 ms at 11025 Hz gives 12024 / 1000 = 12 frames, and FramesToMs turns
    // those 12 back into 17512 / 11025 = 1 ms.
    return (ms * rate + 999) / 1000;
}

std::int64_t FramesToMs(std::int64_t frames, std::int64_t rate) {
    if (frames <= 0 || rate <= 0) return 0;
    return (frames * 1000 + rate / 2) / rate;
}

WaveFormat MakeWaveFormat(int channels, int samplesPerSec, int bitsPerSample) {
    WaveFormat f;
    f.channels = channels;
    f.samplesPerSec = samplesPerSec;
    f.bitsPerSample = bitsPerSample;
    f.blockAlign = channels * bitsPerSample / 8;
    f.avgBytesPerSec = f.blockAlign * samplesPerSec;
    return f;
}

}  // namespace vesk
