#pragma once
// Wave files through libsndfile: reading any sound file it knows as 16-bit
// frames, and writing a buffer as a RIFF WAVE file in the buffer's exact
// format (8-bit samples unsigned, 16-bit signed little-endian).

#include <cstdint>
#include <string>

#include "audio/PcmData.h"
#include "audio/WaveFormat.h"

namespace vesk {

// Reads the whole file. On failure returns false and says why in error.
bool ReadSoundFile(const std::string& path, PcmData& out, std::string* error = nullptr);

// Writes frames frames of wave data bytes (format's layout) to path,
// replacing a file there. Succeeds only when every byte was written, the
// file was closed and flushed to disk, and it reads back with all frames.
// On failure the file is removed, returns false and says why in error.
bool WriteWaveFile(const std::string& path, const WaveFormat& format, const std::uint8_t* bytes,
                   std::int64_t frames, std::string* error = nullptr);

}  // namespace vesk
