#include "audio/WaveFormat.h"

namespace vesk {

bool WaveFormat::IsValid() const {
    if (channels != 1 && channels != 2) return false;
    if (bitsPerSample != 8 && bitsPerSample != 16) return false;
    if (samplesPerSec < 1000 || samplesPerSec > 192000) return false;
    if (blockAlign != channels * bitsPerSample / 8) return false;
    return avgBytesPerSec == blockAlign * samplesPerSec;
}

std::int64_t WaveFormat::FramesForMs(std::int64_t ms) const {
    if (ms <= 0) return 0;
    return (ms * samplesPerSec + 999) / 1000;
}

std::int64_t WaveFormat::MsForFrames(std::int64_t frames) const {
    if (frames <= 0 || samplesPerSec <= 0) return 0;
    return frames * 1000 / samplesPerSec;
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
