// Sound files as file devices: every sample format plays as it sounds, a
// file that cannot be played is refused when it is opened, a forged header
// never makes the media layer allocate what it claims, and long files are
// read from disk as they play.

#include <gtest/gtest.h>

#include <sndfile.h>

#include "MediaTestSupport.h"
#include "audio/MediaErrors.h"

namespace vesk {
namespace {

using test::TempFolder;
using test::ToS16;
using test::VirtualMedia;

std::string DataFile(const std::string& name) {
    return std::string(VESK_SOURCE_DIR) + "/tests/audio/data/" + name;
}

// Writes 16-bit sample values through libsndfile in a given integer file
// format (as 32-bit values, so every format holds them exactly).
void WriteFile(const std::string& path, int format, int channels, int rate,
               const std::vector<std::int16_t>& values) {
    std::vector<int> samples;
    for (std::int16_t v : values) samples.push_back(static_cast<int>(v) * 65536);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    sf_writef_int(f, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    sf_close(f);
}

// The 400-frame ramp of the float fixtures: frame k is (k - 200) * 100.
std::vector<std::int16_t> FixtureRamp() {
    std::vector<std::int16_t> v;
    for (int k = 0; k < 400; ++k) v.push_back(static_cast<std::int16_t>((k - 200) * 100));
    return v;
}

TEST(SoundFiles, EverySampleFormatPlaysAsItSounds) {
    TempFolder dir;
    struct Case {
        std::string path;
    } cases[] = {
        {DataFile("ramp-float32.wav")},
        {DataFile("ramp-float64.wav")},
        {dir / "pcm24.wav"},
        {dir / "pcm32.wav"},
        {dir / "pcm16.flac"},
        {dir / "pcm16.aiff"},
    };
    WriteFile(dir / "pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 8000, FixtureRamp());
    WriteFile(dir / "pcm32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 8000, FixtureRamp());
    WriteFile(dir / "pcm16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 8000, FixtureRamp());
    WriteFile(dir / "pcm16.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 8000, FixtureRamp());
    for (const Case& c : cases) {
        VirtualMedia m(8000, 1);
        const std::string device = "\"" + c.path + "\"";
        ASSERT_EQ(m.Send("play " + device), 0) << c.path;
        const std::int64_t p = m.card->ElapsedFrames();
        m.card->Advance(100);
        EXPECT_EQ(m.Ask("status " + device + " mode"), "stopped") << c.path;
        const auto played = ToS16(m.card->PlayedFrames(p, p + 400));
        for (int k = 0; k < 400; ++k) ASSERT_EQ(played[k], (k - 200) * 100) << c.path << " " << k;
    }
}

TEST(SoundFiles, AFileThatCannotBePlayedIsRefusedWhenItIsOpened) {
    TempFolder dir;
    // Three channels, and a wave header whose data chunk is cut short.
    WriteFile(dir / "three.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 8000,
              std::vector<std::int16_t>(300, 1000));
    {
        std::FILE* f = std::fopen((dir / "header.wav").c_str(), "wb");
        const auto head = test::ReadBytes(DataFile("ramp-float32.wav"));
        std::fwrite(head.data(), 1, 20, f);
        std::fclose(f);
    }
    const std::string cases[] = {
        DataFile("forged-flac.wav"),  // a FLAC header claiming 2^36 - 1 samples, no frames
        dir / "three.wav",
        dir / "header.wav",
    };
    for (const std::string& path : cases) {
        VirtualMedia m(8000, 1);
        EXPECT_EQ(m.Send("open " + path + " type waveaudio alias f"), kMediaCannotRead) << path;
        EXPECT_EQ(m.Send("play " + path), kMediaCannotRead) << path;
        EXPECT_EQ(m.Send("status " + path + " mode"), kMediaCannotRead) << path;
        // Nothing stays open and the media layer goes on working.
        EXPECT_EQ(m.Send("status f mode"), kMediaDeviceNotOpen) << path;
        m.Ask("open new type waveaudio alias buf");
        m.Ask("close buf");
    }
}

// A ten-minute file plays from disk: every frame arrives in order, also far
// past what one read ahead holds, and a span deep inside starts at once.
TEST(SoundFiles, ALongFileIsReadAsItPlays) {
    TempFolder dir;
    const int rate = 8000;
    const int seconds = 600;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate) * seconds);
    for (std::size_t k = 0; k < samples.size(); ++k) samples[k] = static_cast<std::int16_t>(k);
    const std::string path = dir / "long.wav";
    WriteFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, rate, samples);

    VirtualMedia m(rate, 1);
    EXPECT_EQ(m.Number("status " + path + " length"), seconds * 1000);
    m.Ask("play " + path + " from 599000");
    std::int64_t p = m.card->ElapsedFrames();
    m.card->Advance(1100);
    EXPECT_EQ(m.Ask("status " + path + " mode"), "stopped");
    auto played = ToS16(m.card->PlayedFrames(p, p + rate));
    for (int k = 0; k < rate; ++k)
        ASSERT_EQ(played[k], static_cast<std::int16_t>(599 * rate + k)) << k;

    m.Ask("play " + path + " from 0");
    p = m.card->ElapsedFrames();
    m.card->Advance(seconds * 1000 + 100);
    EXPECT_EQ(m.Ask("status " + path + " mode"), "stopped");
    played = ToS16(m.card->PlayedFrames(p, p + rate * seconds));
    for (int k = 0; k < rate * seconds; ++k)
        ASSERT_EQ(played[k], static_cast<std::int16_t>(k)) << k;
}

}  // namespace
}  // namespace vesk
