// Streamed voices (MP3 bulletins): frames come through a small ring that is
// filled as the play goes; nothing may be lost, doubled or reordered, also
// when the ring runs dry.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "MediaTestSupport.h"
#include "audio/AudioEngine.h"
#include "audio/MediaErrors.h"
#include "audio/MediaFactory.h"
#include "audio/Mp3File.h"
#include "audio/SampleStream.h"

namespace vesk {
namespace {

struct Feed {
    int sourceRate;
    std::size_t perPeriod;  // frames written before each card period
};

// Plays source values 1..count through a 100-frame ring on an 8000 Hz card;
// returns the nonzero output values in order and the voice's final count.
std::pair<std::vector<int>, std::int64_t> PlayThroughRing(const Feed& feed, int count) {
    VirtualAudioBackend card(8000, 1);
    AudioEngine engine(card);
    SampleStream ring(1, feed.sourceRate, 100);
    std::vector<std::int16_t> source;
    for (int k = 1; k <= count; ++k) source.push_back(static_cast<std::int16_t>(k));
    std::size_t next = 0;
    engine.SetPeriodHook([&] {
        const std::size_t n = std::min({feed.perPeriod, source.size() - next, ring.SpaceFrames()});
        next += ring.Write(source.data() + next, n);
        if (next == source.size()) ring.SetEnded();
    });
    const int id = engine.StartStreamVoice(&ring, 0, count, 1.0f);
    card.AdvanceFrames(8000 * 4);
    EXPECT_EQ(engine.Voice(id).state, SlotState::Finished);
    std::vector<int> values;
    for (float f : card.PlayedFrames(0, 8000 * 4))
        if (f != 0.0f) values.push_back(static_cast<int>(f * 32768.0f));
    return {values, engine.Voice(id).frames};
}

TEST(StreamVoice, EveryFrameArrivesOnceAndInOrderThroughAWrappingRing) {
    struct Case {
        Feed feed;
        int step;  // source frames per card frame
    } cases[] = {
        {{8000, 100}, 1},   // always full: no gaps
        {{8000, 30}, 1},    // runs dry every period: waits, loses nothing
        {{16000, 100}, 2},  // twice the card's rate: every second frame
        {{16000, 71}, 2},   // twice the rate, running dry between two frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.feed.sourceRate << "/" << c.feed.perPeriod);
        const auto [values, frames] = PlayThroughRing(c.feed, 3000);
        EXPECT_EQ(frames, 3000);
        ASSERT_EQ(values.size(), 3000u / c.step);
        for (std::size_t k = 0; k < values.size(); ++k)
            ASSERT_EQ(values[k], 1 + static_cast<int>(k) * c.step) << k;
    }
}

TEST(StreamVoice, AnMp3SpanPlaysExactlyThoseFramesOfTheWholeFile) {
    const std::string path = std::string(VESK_SOURCE_DIR) + "/tests/audio/data/tone1k.mp3";
    VirtualMedia v = MakeVirtualMediaControl(22050, 1);
    std::string answer;
    ASSERT_EQ(v.control->SendString("open \"" + path + "\" type MPEGVideo alias mp3", answer, 0),
              0);
    ASSERT_EQ(v.control->SendString("play mp3", answer, 0), 0);
    v.card->Advance(600);
    const auto whole = v.card->PlayedFrames(0, 11025);
    const std::int64_t p = v.card->ElapsedFrames();
    ASSERT_EQ(v.control->SendString("play mp3 from 100 to 300", answer, 0), 0);
    v.card->Advance(300);
    v.control->SendString("status mp3 position", answer, 260);
    EXPECT_EQ(answer, "300");
    const auto span = v.card->PlayedFrames(p, p + 4410 + 100);
    for (int k = 0; k < 4410; ++k) ASSERT_EQ(span[k], whole[2205 + k]) << k;
    for (int k = 4410; k < 4510; ++k) ASSERT_EQ(span[k], 0.0f) << k;
}

TEST(StreamVoice, AnMp3PlaysWholeOnARealCardFedByItsOwnThread) {
    test::TempFolder dir;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    const std::string path = std::string(VESK_SOURCE_DIR) + "/tests/audio/data/tone1k.mp3";
    {
        auto media = MakeSdlMediaControl();
        std::string answer;
        ASSERT_EQ(media->SendString("open " + path + " type MPEGVideo alias mp3", answer, 0), 0);
        ASSERT_EQ(media->SendString("play mp3", answer, 0), 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            media->SendString("status mp3 mode", answer, 260);
            if (answer == "stopped") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(answer, "stopped");
        media->SendString("status mp3 position", answer, 260);
        EXPECT_EQ(answer, "500");
    }
    // 0.5 s at 22050 Hz is 0.5 s at the card's 44100 Hz: no gaps inside.
    const auto bytes = test::ReadBytes(dir / "out.raw");
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    std::int64_t first = -1, last = -1, longestSilence = 0, silence = 0;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        if (out[i] == 0.0f) {
            ++silence;
            continue;
        }
        if (first >= 0) longestSilence = std::max(longestSilence, silence);
        silence = 0;
        if (first < 0) first = static_cast<std::int64_t>(i / 2);
        last = static_cast<std::int64_t>(i / 2);
    }
    ASSERT_GE(first, 0);
    EXPECT_NEAR(static_cast<double>(last - first), 22050.0, 4.0);
    EXPECT_LE(longestSilence, 2);
}

// Encoder-made files of known length (tests/news/data/README.md): the
// length the "mp3" device gives is what the decoder then plays, to the
// sample, and agrees with the file's real length within one frame.
TEST(Mp3Length, EncodedFilesOfKnownLength) {
    struct Case {
        const char* file;
        int rate;
        std::int64_t samples;  // what the file holds
        int frameSamples;      // one MPEG frame
    } cases[] = {
        {"cbr128-stereo.mp3", 44100, 110250, 1152}, {"cbr64-mono48k.mp3", 48000, 163200, 1152},
        {"vbr-xing.mp3", 44100, 185220, 1152},      {"id3v2-front.mp3", 32000, 73600, 1152},
        {"id3v1-tail.mp3", 22050, 36864, 576},      {"cbr48-noinfo.mp3", 32000, 74880, 1152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(VESK_SOURCE_DIR) + "/tests/news/data/" + c.file;
        test::VirtualMedia v(c.rate, 1);
        ASSERT_EQ(v.Send("open " + path + " type MPEGVideo alias mp3"), 0);
        const std::int64_t ms = v.Number("status mp3 length");
        EXPECT_LE(std::abs(ms * c.rate - c.samples * 1000), c.frameSamples * 1000);
        v.Send("close mp3");

        auto stream = Mp3Stream::Open(path);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->Rate(), c.rate);
        EXPECT_EQ(stream->LengthFrames(), c.samples);
        // Decoded whole, the file gives exactly that many frames.
        std::int64_t decoded = 0;
        std::vector<std::int16_t> frame(2);
        while (!stream->Stream().Drained()) {
            stream->Pump();
            while (stream->Stream().ReadFrame(frame.data())) ++decoded;
        }
        EXPECT_EQ(decoded, c.samples);
    }
}

// Files whose headers do not tell their length: it is counted frame by
// frame, and still agrees with what the decoder plays.
TEST(Mp3Length, FilesWithoutAKnownLengthAreCounted) {
    const std::string data = std::string(VESK_SOURCE_DIR) + "/tests/news/data/";
    const auto vbr = test::ReadBytes(data + "vbr-xing.mp3");
    const auto cbr = test::ReadBytes(data + "cbr48-noinfo.mp3");
    using Bytes = std::vector<std::uint8_t>;
    auto cut = [](const Bytes& b, std::size_t from, std::size_t to) {
        return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
                     b.begin() + static_cast<std::ptrdiff_t>(to));
    };
    Bytes tagged = cbr;
    Bytes tag(128, 0);
    tag[0] = 'T', tag[1] = 'A', tag[2] = 'G';
    tagged.insert(tagged.end(), tag.begin(), tag.end());
    // Junk as long as one frame (216 bytes at 48 kbit/s and 32000 Hz).
    Bytes junk = cbr;
    junk.insert(junk.end(), 216, 0x55);
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        // Variable rate without its Xing frame (the first, 417 bytes).
        {"vbr-without-xing", cut(vbr, 417, vbr.size())},
        // Constant rate, its last frame cut short.
        {"cbr-truncated", cut(cbr, 0, cbr.size() - 100)},
        // Constant rate with an ID3 version 1 tag, or junk, behind it.
        {"cbr-tagged", tagged},
        {"cbr-junk", junk},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / (std::string(c.name) + ".mp3");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        auto stream = Mp3Stream::Open(path);
        ASSERT_NE(stream, nullptr);
        std::int64_t decoded = 0;
        std::vector<std::int16_t> frame(2);
        while (!stream->Stream().Drained()) {
            stream->Pump();
            while (stream->Stream().ReadFrame(frame.data())) ++decoded;
        }
        EXPECT_GT(decoded, 0);
        EXPECT_EQ(stream->LengthFrames(), decoded);
    }
}

}  // namespace
}  // namespace vesk
