// The audio engine on its own: rate conversion both ways, positions in
// frames, and voices taken away while a device thread is mixing.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "MediaTestSupport.h"
#include "audio/AudioEngine.h"

namespace vesk {
namespace {

TEST(AudioEngine, PlaysAMonoSourceOnAFasterStereoCardByLinearSteps) {
    VirtualAudioBackend card(44100, 2);
    AudioEngine engine(card);
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = 1;
    pcm->rate = 11025;
    for (int k = 0; k < 100; ++k) pcm->samples.push_back(static_cast<std::int16_t>(k * 64));
    const int id = engine.StartVoice(pcm, 10, 90, 1.0f);
    ASSERT_GE(id, 0);
    card.AdvanceFrames(400);
    // 80 source frames last 320 card frames; each source step spans four.
    EXPECT_EQ(engine.Voice(id).state, SlotState::Finished);
    EXPECT_EQ(engine.Voice(id).frames, 90);
    const std::vector<float> out = card.PlayedFrames(0, 400);
    for (int i = 0; i < 316; ++i) {
        const float expected = (10 * 64 + i * 16) / 32768.0f;
        ASSERT_FLOAT_EQ(out[2 * i], expected) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], expected) << i;
    }
    for (int i = 320; i < 400; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
}

TEST(AudioEngine, RecordingAtALowerRateKeepsTheVoiceBandAndFoldsNothingBack) {
    struct Case {
        double hz;
        double minRms, maxRms;
    } cases[] = {
        {1000, 0.34, 0.36},  // a sine of amplitude 0.5 has an RMS of 0.354
        {3000, 0.30, 0.36},  // near the top of the 8000 Hz buffer's band
        {7000, 0.00, 0.03},  // would fold back to 1000 Hz unfiltered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        VirtualAudioBackend card(44100, 1);
        card.SetCaptureSource(CaptureSource::Tone(c.hz));
        AudioEngine engine(card);
        std::vector<std::uint8_t> dst(2 * 8000);
        const int id = engine.StartRecorder(MakeWaveFormat(1, 8000, 16), dst.data(), 8000);
        card.AdvanceFrames(44100 - 100);
        EXPECT_EQ(engine.Recorder(id).state, SlotState::Running);
        card.AdvanceFrames(200);
        EXPECT_EQ(engine.Recorder(id).state, SlotState::Finished);
        EXPECT_EQ(engine.Recorder(id).frames, 8000);
        double sum = 0;
        for (int k = 800; k < 8000; ++k) {
            const double v =
                static_cast<std::int16_t>(dst[2 * k] | (dst[2 * k + 1] << 8)) / 32768.0;
            sum += v * v;
        }
        const double rms = std::sqrt(sum / 7200);
        EXPECT_GE(rms, c.minRms);
        EXPECT_LE(rms, c.maxRms);
        engine.ReleaseRecorder(id);
    }
}

TEST(VirtualCard, KeepsTheLatestPlayedSoundUpToItsLimit) {
    VirtualAudioBackend card(1000, 1);
    card.SetPlayedLimit(25'000);
    AudioEngine engine(card);
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = 1;
    pcm->rate = 1000;
    for (int k = 0; k < 60'000; ++k)
        pcm->samples.push_back(static_cast<std::int16_t>(1 + k % 30000));
    engine.StartVoice(pcm, 0, 60'000, 1.0f);
    card.AdvanceFrames(60'000);
    // The oldest 30 s are gone; the latest 30 s (at least the limit) remain.
    EXPECT_EQ(card.PlayedFrames(0, 30'000), std::vector<float>(30'000, 0.0f));
    const auto kept = card.PlayedFrames(35'000, 60'000);
    for (int k = 0; k < 25'000; ++k) ASSERT_EQ(kept[k], (1 + (35'000 + k) % 30000) / 32768.0f) << k;
}

TEST(VirtualCard, ALimitOfNothingKeepsNoPlayedSound) {
    VirtualAudioBackend card(1000, 1);
    card.SetPlayedLimit(0);
    AudioEngine engine(card);
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = 1;
    pcm->rate = 1000;
    pcm->samples.assign(5'000, 1000);
    const int id = engine.StartVoice(pcm, 0, 5'000, 1.0f);
    card.AdvanceFrames(6'000);
    EXPECT_EQ(engine.Voice(id).state, SlotState::Finished);
    EXPECT_EQ(card.PlayedExtent(), (std::pair<std::int64_t, std::int64_t>{-1, -1}));
    EXPECT_EQ(card.PlayedFrames(0, 5'000), std::vector<float>(5'000, 0.0f));
}

TEST(AudioEngine, VoicesComeAndGoWhileADeviceThreadMixes) {
    VirtualAudioBackend card(8000, 2);  // only for its format; the thread below is the device
    AudioEngine engine(card);
    card.Attach(nullptr);
    std::atomic<bool> stop{false};
    std::thread device([&] {
        std::vector<float> out(2 * 64);
        std::vector<float> in(2 * 64, 0.25f);
        while (!stop.load()) {
            engine.ProcessPlayback(out.data(), 64);
            engine.ProcessCapture(in.data(), 64);
        }
    });
    std::vector<std::uint8_t> dst(2000);
    for (int round = 0; round < 2000; ++round) {
        auto pcm = std::make_shared<PcmData>();
        pcm->channels = 2;
        pcm->rate = 8000;
        pcm->samples.assign(2 * 200, 1000);
        const int v = engine.StartVoice(pcm, 0, 200, 0.5f);
        const int r = engine.StartRecorder(MakeWaveFormat(1, 8000, 8), dst.data(), 2000);
        ASSERT_GE(v, 0);
        ASSERT_GE(r, 0);
        engine.ReleaseVoice(v);
        engine.ReleaseRecorder(r);
    }
    stop = true;
    device.join();
    // Every recorded byte is the captured 0.25 in 8-bit form, or untouched.
    for (std::uint8_t b : dst) ASSERT_TRUE(b == 160 || b == 0) << int(b);
}

}  // namespace
}  // namespace vesk
