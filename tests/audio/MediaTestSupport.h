#pragma once
// A media interpreter on a virtual sound card, with short-hands for tests.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/MediaInterpreter.h"
#include "audio/VirtualAudioBackend.h"

namespace vesk::test {

struct VirtualMedia {
    explicit VirtualMedia(int rate = 11025, int channels = 2);

    // Sends a command with a 260-character answer buffer; returns the code.
    int Send(const std::string& command);
    // Sends a command that must succeed and returns its answer.
    std::string Ask(const std::string& command);
    std::int64_t Number(const std::string& command);

    VirtualAudioBackend* card;
    std::unique_ptr<MediaInterpreter> media;
    std::string lastAnswer;
};

// A fresh empty folder under the system's temporary folder, removed with
// the object.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

// The 16-bit sample value of the ramp at card frame n.
inline std::int16_t Ramp(std::int64_t n) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(n));
}

// Played floats back to 16-bit values (exact for 16-bit sources).
std::vector<std::int16_t> ToS16(const std::vector<float>& v);

std::vector<std::uint8_t> ReadBytes(const std::string& path);

// The twelve format numbers and their texts.
struct FormatRow {
    int number;
    const char* text;
    int channels, rate, bits;
};
extern const FormatRow kFormats[12];

// The default recording format 203 as a set command's words.
inline const char* const k203 =
    "alignment 4 bitspersample 16 samplespersec 11025 channels 2 bytespersec 44100";

// Opens a new recording buffer ALIAS in milliseconds and format 203, at its start.
inline void OpenBuffer(VirtualMedia& m, const std::string& alias) {
    m.Ask("open new type waveaudio alias " + alias);
    m.Ask("set " + alias + " time format ms");
    m.Ask("set " + alias + " " + k203);
    m.Ask("seek " + alias + " to start");
}

}  // namespace vesk::test
