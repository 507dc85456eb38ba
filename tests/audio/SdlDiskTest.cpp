// The SDL backend on SDL's file-backed "disk" driver: what is played lands in
// a raw file and what is captured comes from one, in the engine format (32-bit
// float stereo, 44100 Hz), so both can be compared sample by sample. The
// driver runs in real time, sped up tenfold here; each test handles well
// under a second of sound.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "MediaTestSupport.h"
#include "audio/MediaErrors.h"
#include "audio/MediaInterpreter.h"
#include "audio/SdlAudioBackend.h"
#include "audio/WaveFile.h"

namespace vesk {
namespace {

using test::TempFolder;

void UseDiskDriver(const TempFolder& dir) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIOFILEIN", (dir / "in.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // 1 ms per 10 ms buffer
}

std::vector<float> ReadFloats(const std::string& path) {
    const auto bytes = test::ReadBytes(path);
    std::vector<float> v(bytes.size() / sizeof(float));
    std::memcpy(v.data(), bytes.data(), v.size() * sizeof(float));
    return v;
}

// Polls the device's mode until it reads "stopped" (5 s at most).
bool WaitStopped(MediaControl& media, const std::string& device) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string answer;
    while (std::chrono::steady_clock::now() < until) {
        if (media.SendString("status " + device + " mode", answer, 260) == 0 && answer == "stopped")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(SdlDiskDriver, AWaveFilePlaysToItsLastSample) {
    TempFolder dir;
    UseDiskDriver(dir);
    // 200 ms of stereo 16-bit at the device's rate, no sample zero.
    const int frames = 8820;
    std::vector<std::uint8_t> wav(frames * 4);
    for (int k = 0; k < frames; ++k) {
        const auto l = static_cast<std::uint16_t>(1 + k);
        const auto r = static_cast<std::uint16_t>(-1 - k);
        wav[4 * k] = l & 0xFF, wav[4 * k + 1] = l >> 8;
        wav[4 * k + 2] = r & 0xFF, wav[4 * k + 3] = r >> 8;
    }
    const std::string file = dir / "known.wav";
    ASSERT_TRUE(WriteWaveFile(file, MakeWaveFormat(2, 44100, 16), wav.data(), frames));
    {
        MediaInterpreter media(std::make_unique<SdlAudioBackend>());
        std::string answer;
        ASSERT_EQ(media.SendString("play " + file, answer, 260), 0);
        ASSERT_TRUE(WaitStopped(media, file));
    }
    const std::vector<float> out = ReadFloats(dir / "out.raw");
    std::size_t first = 0;
    while (first < out.size() && out[first] == 0.0f) ++first;
    ASSERT_LE(first + frames * 2, out.size());
    ASSERT_EQ(first % 2, 0u);
    for (int k = 0; k < frames; ++k) {
        ASSERT_EQ(out[first + 2 * k], (1 + k) / 32768.0f) << k;
        ASSERT_EQ(out[first + 2 * k + 1], (-1 - k) / 32768.0f) << k;
    }
    // Then silence.
    for (std::size_t i = first + frames * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
}

TEST(SdlDiskDriver, CaptureOfAKnownInputLandsInTheBufferSampleBySample) {
    TempFolder dir;
    UseDiskDriver(dir);
    // 100 ms of silence, then a 200 ms ramp 1, 2, 3, ... on the left and
    // its negative on the right, then nothing (the driver gives silence).
    {
        std::vector<float> in(2 * 4410, 0.0f);
        for (int k = 1; k <= 8820; ++k) {
            in.push_back(k / 32768.0f);
            in.push_back(-k / 32768.0f);
        }
        std::ofstream(dir / "in.raw", std::ios::binary)
            .write(reinterpret_cast<const char*>(in.data()),
                   static_cast<std::streamsize>(in.size() * sizeof(float)));
    }
    {
        MediaInterpreter media(std::make_unique<SdlAudioBackend>());
        std::string answer;
        for (const char* c :
             {"open new type waveaudio alias buf", "set buf time format ms",
              "set buf alignment 4 bitspersample 16 samplespersec 44100 channels 2 bytespersec "
              "176400",
              "seek buf to start", "record buf to 400"})
            ASSERT_EQ(media.SendString(c, answer, 260), 0) << c;
        ASSERT_TRUE(WaitStopped(media, "buf"));
        media.SendString("status buf length", answer, 260);
        EXPECT_EQ(answer, "400");
        ASSERT_EQ(media.SendString("save buf " + dir / "got.wav", answer, 260), 0);
    }
    PcmData got;
    ASSERT_TRUE(ReadSoundFile(dir / "got.wav", got));
    ASSERT_EQ(got.Frames(), 17640);
    std::int64_t first = 0;
    while (first < got.Frames() && got.samples[2 * first] == 0) ++first;
    ASSERT_LE(first + 8820, got.Frames());
    for (int k = 0; k < 8820; ++k) {
        ASSERT_EQ(got.samples[2 * (first + k)], 1 + k) << k;
        ASSERT_EQ(got.samples[2 * (first + k) + 1], -1 - k) << k;
    }
    for (std::int64_t i = first + 8820; i < got.Frames(); ++i) ASSERT_EQ(got.samples[2 * i], 0);
}

// SDL's report that a device was removed ends the plays on it; the next play
// opens the default device anew.
TEST(SdlDiskDriver, ADeviceReportedRemovedEndsItsPlay) {
    TempFolder dir;
    UseDiskDriver(dir);
    setenv("SDL_DISKAUDIODELAY", "10", 1);  // real time: the 2 s file plays long enough
    std::vector<std::uint8_t> wav(2 * 8000, 0x90);
    const std::string file = dir / "long.wav";
    ASSERT_TRUE(WriteWaveFile(file, MakeWaveFormat(1, 8000, 8), wav.data(), 2 * 8000));
    MediaInterpreter media(std::make_unique<SdlAudioBackend>());
    std::string answer;
    ASSERT_EQ(media.SendString("play " + file, answer, 260), 0);
    ASSERT_EQ(media.SendString("status " + file + " mode", answer, 260), 0);
    ASSERT_EQ(answer, "playing");
    // SDL numbers opened devices from 2; every one of the first few is
    // reported removed, as SDL's audio thread would for the one unplugged.
    for (Uint32 id = 1; id < 8; ++id) {
        SDL_Event e{};
        e.type = SDL_AUDIODEVICEREMOVED;
        e.adevice.which = id;
        e.adevice.iscapture = 0;
        SDL_PushEvent(&e);
    }
    ASSERT_EQ(media.SendString("status " + file + " mode", answer, 260), 0);
    EXPECT_EQ(answer, "stopped");
    const auto problems = media.TakeDeviceProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].why.find("removed"), std::string::npos);
    EXPECT_EQ(media.SendString("play " + file, answer, 260), 0);
    ASSERT_EQ(media.SendString("status " + file + " mode", answer, 260), 0);
    EXPECT_EQ(answer, "playing");
}

TEST(SdlDiskDriver, NoSoundDeviceMakesPlayAndRecordFailWithTheirCodes) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TempFolder dir;
    std::vector<std::uint8_t> wav(400, 0x80);
    const std::string file = dir / "short.wav";
    ASSERT_TRUE(WriteWaveFile(file, MakeWaveFormat(1, 8000, 8), wav.data(), 400));
    MediaInterpreter media(std::make_unique<SdlAudioBackend>());
    std::string answer;
    EXPECT_EQ(media.SendString("play " + file, answer, 260), kMediaNoOutputDevice);
    EXPECT_EQ(media.SendString("open new type waveaudio alias b", answer, 260), 0);
    EXPECT_EQ(media.SendString("record b to 100", answer, 260), kMediaNoInputDevice);
    EXPECT_EQ(media.SendString("status b mode", answer, 260), 0);
    EXPECT_EQ(answer, "stopped");
    // Each is told once, with the driver that was asked for.
    const auto problems = media.TakeDeviceProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].device.find("no-such-driver"), std::string::npos);
    EXPECT_NE(problems[0].why.find("could not be opened"), std::string::npos);
    EXPECT_EQ(media.SendString("play " + file, answer, 260), kMediaNoOutputDevice);
    EXPECT_TRUE(media.TakeDeviceProblems().empty());
}

}  // namespace
}  // namespace vesk
