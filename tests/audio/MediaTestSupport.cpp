/*
 * Shared support for the audio tests: a media interpreter driven by text commands on a virtual
 * card, a scratch folder, sample and file readers, and a table of wave formats. Number goes
 * through Ask and Ask through Send, which hands the interpreter lastAnswer to fill, so a later
 * command may overwrite it.
 */
#include "MediaTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <iterator>

namespace vesk::test {

VirtualMedia::VirtualMedia(int rate, int channels) {
    auto backend = std::make_unique<VirtualAudioBackend>(rate, channels);
    // Taken before the move empties backend. The interpreter owns the card, so this pointer is
    // valid only as long as media lives.
    card = backend.get();
    media = std::make_unique<MediaInterpreter>(std::move(backend));
}

int VirtualMedia::Send(const std::string& command) {
    return media->SendString(command, lastAnswer, 260);
}

std::string VirtualMedia::Ask(const std::string& command) {
    const int code = Send(command);
    // A failed command marks the test as failed but does not stop it.
    EXPECT_EQ(code, 0) << command << ": " << media->ErrorText(code);
    return lastAnswer;
}

std::int64_t VirtualMedia::Number(const std::string& command) {
    // Throws when the answer does not begin with a number.
    return std::stoll(Ask(command));
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart, the counter the folders within one run.
    path = std::filesystem::temp_directory_path() /
           ("vesk-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left files here.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
}

std::vector<std::int16_t> ToS16(const std::vector<float>& v) {
    std::vector<std::int16_t> out;
    out.reserve(v.size());
    // 1/32768 gives 1 and -1.0 gives -32768; input must stay below 1.0, as 32768 does not fit.
    for (float f : v) out.push_back(static_cast<std::int16_t>(f * 32768.0f));
    return out;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The words and the numbers of a row must agree: for 203, 2 channels * 16 bits / 8 = alignment 4,
// and 11025 * 4 = 44100 bytespersec.
const FormatRow kFormats[12] = {
    {101, "alignment 2 bitspersample 16 samplespersec 44100 channels 1 bytespersec 88200", 1, 44100,
     16},
    {102, "alignment 2 bitspersample 16 samplespersec 22050 channels 1 bytespersec 44100", 1, 22050,
     16},
    {103, "alignment 2 bitspersample 16 samplespersec 11025 channels 1 bytespersec 22050", 1, 11025,
     16},
    {104, "alignment 1 bitspersample 8 samplespersec 11025 channels 1 bytespersec 11025", 1, 11025,
     8},
    {105, "alignment 1 bitspersample 8 samplespersec 8000 channels 1 bytespersec 8000", 1, 8000, 8},
    {106, "alignment 1 bitspersample 8 samplespersec 6000 channels 1 bytespersec 6000", 1, 6000, 8},
    {201, "alignment 4 bitspersample 16 samplespersec 44100 channels 2 bytespersec 176400", 2,
     44100, 16},
    {202, "alignment 4 bitspersample 16 samplespersec 22050 channels 2 bytespersec 88200", 2, 22050,
     16},
    {203, "alignment 4 bitspersample 16 samplespersec 11025 channels 2 bytespersec 44100", 2, 11025,
     16},
    {204, "alignment 2 bitspersample 8 samplespersec 11025 channels 2 bytespersec 22050", 2, 11025,
     8},
    {205, "alignment 2 bitspersample 8 samplespersec 8000 channels 2 bytespersec 16000", 2, 8000,
     8},
    {206, "alignment 2 bitspersample 8 samplespersec 6000 channels 2 bytespersec 12000", 2, 6000,
     8},
};

}  // namespace vesk::test
