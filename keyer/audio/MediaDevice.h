#pragma once
// One open media device of the interpreter: a new wave buffer, a wave
// device without a file, a wave file or an MP3 file, with what it is doing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/FileStream.h"
#include "audio/WaveFormat.h"

namespace vesk {

enum class DeviceKind { Buffer, Empty, WaveFile, Mpeg };

struct MediaDevice {
    std::string name;  // the alias, or the file name as the command wrote it
    bool isAlias = false;
    DeviceKind kind = DeviceKind::Empty;
    bool tmsf = false;  // time format tmsf instead of milliseconds

    // Buffer: the recorded sound in its format's byte layout.
    WaveFormat format = MakeWaveFormat(1, 11025, 8);
    std::vector<std::uint8_t> data;
    // WaveFile and Mpeg: the file, decoded from disk as it plays.
    std::unique_ptr<FileStream> file;
    // WaveFile: the file and its size and time when it was opened, so a
    // file written again (a new recording under the same name) is opened
    // again before its next play.
    std::filesystem::path path;
    std::uintmax_t fileSize = 0;
    std::filesystem::file_time_type fileTime{};

    std::int64_t position = 0;  // frames, when neither playing nor recording

    // Recording (Buffer only): engine recorder and where it writes.
    int recorder = -1;
    std::int64_t recordStart = 0;
    bool recordOverwrite = false;
    std::vector<std::uint8_t> recordBuffer;
    // The last recording ended because the input device stopped working,
    // or could not start for want of one: the buffer cannot be saved.
    bool recordCut = false;

    // Playing: engine voice; its frame count plus voiceBase is the position.
    int voice = -1;
    int output = 0;  // the output stream it plays on
    std::int64_t voiceBase = 0;
    float gain = 1.0f;

    std::int64_t Rate() const {
        return file ? file->Rate() : format.samplesPerSec;
    }
};

}  // namespace vesk
