#pragma once
// MP3 files decoded with libmpg123 into 16-bit frames at the file's rate.

#include <cstdint>
#include <string>

#include "audio/PcmData.h"

namespace vesk {

// Decodes the whole file. The frame count is exact: the stream is scanned
// first, so a file with a variable bit rate and no index still gets its true
// length. Returns false (error says why) when the file is not MPEG audio.
bool DecodeMp3File(const std::string& path, PcmData& out, std::string* error = nullptr);

}  // namespace vesk
