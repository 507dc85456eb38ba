// "save" writes a RIFF WAVE file in the buffer's exact format: the fmt chunk
// of each of the twelve formats byte for byte, and the data chunk's length
// for a recording of known duration.

#include <gtest/gtest.h>

#include <cstring>

#include "FileSizeLimit.h"
#include "MediaTestSupport.h"
#include "audio/MediaErrors.h"
#include "resources/WaveFormats.h"

namespace vesk {
namespace {

using test::kFormats;
using test::ReadBytes;
using test::TempFolder;
using test::VirtualMedia;

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// Finds a chunk by its id; returns its body's offset and size.
bool FindChunk(const std::vector<std::uint8_t>& b, const char* id, std::size_t& at,
               std::uint32_t& size) {
    for (std::size_t p = 12; p + 8 <= b.size();) {
        const std::uint32_t s = U32(b, p + 4);
        if (std::memcmp(&b[p], id, 4) == 0) {
            at = p + 8;
            size = s;
            return true;
        }
        p += 8 + s + (s & 1);
    }
    return false;
}

void PutLE(std::vector<std::uint8_t>& v, std::uint32_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}

TEST(WaveSave, EachOfTheTwelveFormatsIsSavedExactly) {
    TempFolder dir;
    for (const auto& f : kFormats) {
        SCOPED_TRACE(f.number);
        ASSERT_EQ(WaveFormatText(f.number), f.text);  // the program's own table
        VirtualMedia m(44100, 2);                     // silence on the card
        m.Ask("open new type waveaudio alias txmessage");
        m.Ask("set txmessage time format ms");
        m.Ask(std::string("set txmessage ") + f.text);
        m.Ask("seek txmessage to start");
        m.Ask("record txmessage to 250");
        m.card->Advance(300);
        ASSERT_EQ(m.Number("status txmessage length"), 250);
        const std::string path = dir / (std::to_string(f.number) + ".wav");
        m.Ask("save txmessage " + path);
        const auto b = ReadBytes(path);
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::memcmp(&b[0], "RIFF", 4), 0);
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        EXPECT_EQ(std::memcmp(&b[8], "WAVE", 4), 0);

        const int align = f.channels * f.bits / 8;
        std::vector<std::uint8_t> fmt;
        PutLE(fmt, 1, 2);  // PCM
        PutLE(fmt, f.channels, 2);
        PutLE(fmt, f.rate, 4);
        PutLE(fmt, align * f.rate, 4);
        PutLE(fmt, align, 2);
        PutLE(fmt, f.bits, 2);
        std::size_t at = 0;
        std::uint32_t size = 0;
        ASSERT_TRUE(FindChunk(b, "fmt ", at, size));
        ASSERT_EQ(size, 16u);
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + at, b.begin() + at + 16), fmt);

        const std::uint32_t frames = (250 * f.rate + 999) / 1000;
        ASSERT_TRUE(FindChunk(b, "data", at, size));
        EXPECT_EQ(size, frames * align);
        ASSERT_LE(at + size, b.size());
        // Silence: 8-bit samples are unsigned, so silence is 0x80.
        const std::uint8_t zero = f.bits == 8 ? 0x80 : 0x00;
        for (std::uint32_t i = 0; i < size; ++i) ASSERT_EQ(b[at + i], zero) << i;
    }
}

// A save that the disk cuts short fails, and leaves no part of a file under
// the name it was given; with room it writes the whole recording.
TEST(WaveSave, ASaveCutShortFailsAndLeavesNoFile) {
    TempFolder dir;
    VirtualMedia m(11025, 2);
    m.card->SetCaptureSource(CaptureSource::Tone(700));
    m.Ask("open new type waveaudio alias txmessage");
    m.Ask("set txmessage time format ms");
    m.Ask("set txmessage " + WaveFormatText(203));  // 44100 bytes a second
    m.Ask("record txmessage to 4000");
    m.card->Advance(4100);
    const std::string path = dir / "cut.wav";
    {
        test::FileSizeLimit disk(100000);
        EXPECT_EQ(m.Send("save txmessage " + path), kMediaCannotWrite);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(m.Send("save txmessage " + path), kMediaOk);
    EXPECT_EQ(ReadBytes(path).size(), 44u + 4 * 44100);
}

}  // namespace
}  // namespace vesk
