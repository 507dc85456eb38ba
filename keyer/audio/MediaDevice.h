#pragma once
// One open media device of the interpreter: a new wave buffer, a wave
// device without a file, a wave file or an MP3 file, with what it is doing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/FileStream.h"
#include "audio/WaveFormat.h"

namespace vesk {

// An allocator whose elements are default-initialised: a vector of bytes
// resized with it is not written until its bytes are.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    using std::allocator<T>::allocator;
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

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
    // Left uninitialised: the recorder's written frames are all that is
    // ever read of it, and a buffer not filled with zeros first takes memory
    // only as the recording reaches it (a minute's receive loop is 10 MB).
    std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>> recordBuffer;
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
