// The SDL backend on SDL's file-backed "disk" driver: what is played lands in
// a raw file and what is captured comes from one, in the engine format (32-bit
// float stereo, 44100 Hz), so both can be compared sample by sample. The
// driver runs in real time, sped up tenfold here; each test handles well
// under a second of sound.

#include <SDL.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "MediaTestSupport.h"
#include "audio/MediaErrors.h"
#include "audio/AudioEngine.h"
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

// A stream let rest is closed (the driver lets go of its file) and opened
// again by the next Ensure: a play on it then arrives whole from its first
// sample, in the file the new opening writes.
TEST(SdlDiskDriver, AnOutputLetRestOpensAgainAndPlaysWhole) {
    TempFolder dir;
    UseDiskDriver(dir);
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = 44100;
    pcm->channels = 2;
    const int frames = 4410;
    for (int k = 0; k < frames; ++k) {
        pcm->samples.push_back(static_cast<std::int16_t>(1 + k));
        pcm->samples.push_back(static_cast<std::int16_t>(-1 - k));
    }
    SdlAudioBackend card;
    AudioEngine engine(card);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(card.EnsurePlayback(0, ""));
        const int id = engine.StartVoice(pcm, 0, frames, 1.0f, {0, 0, card.BufferFrames(0)});
        ASSERT_GE(id, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine.Voice(id).state != SlotState::Finished &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(engine.Voice(id).state, SlotState::Finished);
        engine.ReleaseVoice(id);
        card.Rest(false, 0);
        EXPECT_EQ(card.BufferFrames(0), 0);
    }
    card.Shutdown();
    const std::vector<float> out = ReadFloats(dir / "out.raw");
    std::size_t first = 0;
    while (first < out.size() && out[first] == 0.0f) ++first;
    ASSERT_LE(first + frames * 2, out.size());
    for (int k = 0; k < frames; ++k) {
        ASSERT_EQ(out[first + 2 * k], (1 + k) / 32768.0f) << k;
        ASSERT_EQ(out[first + 2 * k + 1], (-1 - k) / 32768.0f) << k;
    }
    for (std::size_t i = first + frames * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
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

// The whole file decoded by libmpg123 itself, as 16-bit samples.
std::vector<std::int16_t> DecodeMp3(const std::string& path, long* rate, int* channels) {
    mpg123_init();
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    std::vector<std::int16_t> samples;
    if (h == nullptr) return samples;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(h);
    for (long r : {22050L, 32000L, 44100L, 48000L})
        mpg123_format(h, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    int encoding = 0;
    if (mpg123_open(h, path.c_str()) == MPG123_OK &&
        mpg123_getformat(h, rate, channels, &encoding) == MPG123_OK) {
        std::vector<unsigned char> chunk(16384);
        for (;;) {
            std::size_t done = 0;
            const int rc = mpg123_read(h, chunk.data(), chunk.size(), &done);
            const std::size_t at = samples.size();
            samples.resize(at + done / 2);
            std::memcpy(samples.data() + at, chunk.data(), done / 2 * 2);
            if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;
        }
    }
    mpg123_close(h);
    mpg123_delete(h);
    return samples;
}

// An MP3 bulletin played through the real backend: what reaches the sound
// card is the file as libmpg123 decodes it. At the card's own rate and
// channel count every sample arrives unchanged; a 22050 Hz mono file comes
// out on both channels at twice the rate, with the same waveform and level.
TEST(SdlDiskDriver, AnMp3PlaysAsTheDecoderDecodesIt) {
    struct Case {
        const char* file;
        bool exact;
    } cases[] = {{"/tests/news/data/cbr128-stereo.mp3", true},
                 {"/tests/audio/data/tone1k.mp3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder dir;
        UseDiskDriver(dir);
        const std::string path = std::string(VESK_SOURCE_DIR) + c.file;
        long rate = 0;
        int channels = 0;
        const std::vector<std::int16_t> decoded = DecodeMp3(path, &rate, &channels);
        ASSERT_FALSE(decoded.empty());
        const std::size_t frames = decoded.size() / static_cast<std::size_t>(channels);
        {
            MediaInterpreter media(std::make_unique<SdlAudioBackend>());
            std::string answer;
            ASSERT_EQ(media.SendString("open " + path + " type MPEGVideo alias mp3", answer, 0), 0);
            ASSERT_EQ(media.SendString("play mp3", answer, 0), 0);
            ASSERT_TRUE(WaitStopped(media, "mp3"));
        }
        const std::vector<float> out = ReadFloats(dir / "out.raw");
        // The card's stream starts with silence until the play begins.
        std::size_t first = 0;
        while (first < out.size() && out[first] == 0.0f) ++first;
        first -= first % 2;
        std::size_t lead = 0;  // leading zero frames of the decoded file
        while (lead < frames && decoded[lead * channels] == 0 &&
               decoded[lead * channels + channels - 1] == 0)
            ++lead;
        ASSERT_LT(first, out.size());
        // Where the file's first frame lies in the card's stream (floats).
        const std::size_t start = first - std::min(first, lead * (c.exact ? 2 : 4));
        if (c.exact) {
            ASSERT_EQ(rate, 44100);
            ASSERT_EQ(channels, 2);
            ASSERT_LE(start + decoded.size(), out.size());
            for (std::size_t i = 0; i < decoded.size(); ++i)
                ASSERT_EQ(out[start + i], decoded[i] / 32768.0f) << i;
            for (std::size_t i = start + decoded.size(); i < out.size(); ++i)
                ASSERT_EQ(out[i], 0.0f) << i;
            continue;
        }
        // Twice the rate: the left and right channels both carry the file;
        // out frame 2k against decoded frame k.
        ASSERT_EQ(rate, 22050);
        ASSERT_EQ(channels, 1);
        ASSERT_LE(start + 4 * (frames - 1) + 2, out.size());
        double sxy = 0, sxx = 0, syy = 0;
        for (std::size_t k = 0; k < frames; ++k) {
            const double x = decoded[k] / 32768.0, y = out[start + 4 * k];
            ASSERT_EQ(out[start + 4 * k], out[start + 4 * k + 1]) << k;
            sxy += x * y, sxx += x * x, syy += y * y;
        }
        EXPECT_GT(sxy / std::sqrt(sxx * syy), 0.999);
        EXPECT_NEAR(std::sqrt(syy / sxx), 1.0, 0.01);  // the same level
        // Nothing plays after the file: the last sound lies within a frame
        // of the doubled length.
        std::size_t last = out.size();
        while (last > 0 && out[last - 1] == 0.0f) --last;
        EXPECT_NEAR(static_cast<double>(last - start) / 2, 2.0 * frames, 4.0);
    }
}

}  // namespace
}  // namespace vesk
