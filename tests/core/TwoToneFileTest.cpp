/*
 * Checks the two-tone wave in two ways: the built file is read and measured, and a newly written
 * one is read back and compared with the samples computed from the same parameters. ToneLevel
 * measures how strong one frequency is, while Peak finds the largest sample, so the mix of tones
 * and the overall level are judged separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "audio/PcmData.h"
#include "audio/WaveFile.h"
#include "resources/TwoToneSignal.h"

namespace vesk {
namespace {

// The level of one frequency in the samples (Goertzel), as an amplitude of
// full scale.
double ToneLevel(const std::vector<int16_t>& s, int rate, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (int16_t v : s) {
        const double s0 = v / 32768.0 + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // This gives the squared magnitude straight from the last two states. Rounding can leave it
    // just below zero for an absent tone, which is why it is clamped before the root.
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // A sine of amplitude A gives a magnitude of A * N / 2, so 2 / N brings back A. The samples
    // must not be empty.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(s.size());
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

// The file the build puts into its program folder, as the keyer ships it.
TEST(TwoToneFile, TheShippedFileHoldsTwoEqualTonesWellBelowFullScale) {
    const std::filesystem::path file = VESK_BINARY_DIR "/bin/Tune/TTP.wav";
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(ReadSoundFile(file.string(), pcm, &error)) << file << ": " << error;
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.rate, 11025);
    EXPECT_EQ(pcm.Frames(), 5 * 11025) << "five seconds, shorter than the 10 s limit";

    const double low = ToneLevel(pcm.samples, pcm.rate, 700.0);
    const double high = ToneLevel(pcm.samples, pcm.rate, 1900.0);
    EXPECT_NEAR(low, 0.25, 0.01);
    EXPECT_NEAR(high, 0.25, 0.01);
    for (double other : {300.0, 1300.0, 2500.0, 3100.0})
        EXPECT_LT(ToneLevel(pcm.samples, pcm.rate, other), 0.005) << other << " Hz";

    // The sum peaks near half scale, and the ends fade from and to silence.
    const int peak = Peak(pcm.samples, 0, pcm.samples.size());
    // Two tones of 0.25 add up to at most 0.5 of full scale, 16384. One tone alone would stop near
    // 8192.
    EXPECT_GT(peak, 14000);
    EXPECT_LE(peak, 16500);
    EXPECT_LT(std::abs(pcm.samples.front()), 200);
    EXPECT_LT(std::abs(pcm.samples.back()), 200);
}

TEST(TwoToneFile, TheGeneratorWritesTheLengthAndRateAskedFor) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("vesk-twotone-" + std::to_string(::getpid()) + ".wav");
    TwoToneParams params;
    params.rate = 22050;
    params.lengthMs = 1500;
    ASSERT_TRUE(WriteTwoToneWave(path.string(), params));
    PcmData pcm;
    ASSERT_TRUE(ReadSoundFile(path.string(), pcm));
    EXPECT_EQ(pcm.rate, 22050);
    // 22050 frames a second for 1.5 s make 33075.
    EXPECT_EQ(pcm.Frames(), 33075);
    EXPECT_EQ(pcm.samples, TwoToneSamples(params)) << "the file holds the signal as computed";
    std::filesystem::remove(path);

    EXPECT_FALSE(WriteTwoToneWave("/nonexistent-folder/x.wav", params));
}

}  // namespace
}  // namespace vesk
