#pragma once
// Wave files through libsndfile: reading a whole sound file as 16-bit frames
// (for checks and the virtual card's input; plays read from disk as they go),
// and writing a buffer as a RIFF WAVE file in the buffer's exact format
// (8-bit samples unsigned, 16-bit signed little-endian).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/PcmData.h"
#include "audio/WaveFormat.h"

namespace vesk {

// The most samples ReadSoundFile holds: an hour of stereo at 44100 Hz.
inline constexpr std::size_t kMaxReadSamples = std::size_t{2} * 44100 * 3600;

// Reads the whole file (any format SoundFileStream reads, as 16-bit frames).
// On failure, or beyond kMaxReadSamples, returns false and says why in error.
bool ReadSoundFile(const std::string& path, PcmData& out, std::string* error = nullptr);

// Writes frames frames of wave data bytes (format's layout) to path,
// replacing a file there. Succeeds only when every byte was written, the
// file was closed and flushed to disk, and it reads back with all frames.
// On failure the file is removed, returns false and says why in error.
bool WriteWaveFile(const std::string& path, const WaveFormat& format, const std::uint8_t* bytes,
                   std::int64_t frames, std::string* error = nullptr);

// A run of wave data bytes kept elsewhere.
struct WaveBytes {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
};
// The same, for wave data that lies in pieces (a buffer with a recording in
// progress inside it): the pieces are written one after the other as they
// are, without joining them in memory first.
bool WriteWaveFile(const std::string& path, const WaveFormat& format,
                   const std::vector<WaveBytes>& pieces, std::string* error = nullptr);

}  // namespace vesk
