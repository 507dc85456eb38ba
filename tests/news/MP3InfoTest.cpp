// The MP3 information of a bulletin, on small files made here byte by byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "news/MP3NewsEvent.h"
#include "news/TMP3Tag.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

class MP3InfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vesk-news-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

    fs::path dir_;
};

// A file of `size` bytes: `lead` zero bytes, then the four header bytes,
// the rest zero.
Bytes Stream(std::size_t size, Bytes header, std::size_t lead = 0) {
    Bytes b(size, 0);
    for (std::size_t i = 0; i < header.size(); ++i) b[lead + i] = header[i];
    return b;
}

void PutText(Bytes& b, std::size_t at, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) b[at + i] = static_cast<unsigned char>(text[i]);
}

// An ID3 version 1 tag at the end of b: fields padded as given.
void PutTag(Bytes& b, const std::string& title, const std::string& artist,
            const std::string& album, const std::string& year, const std::string& comment,
            int genre, unsigned char pad = ' ') {
    const std::size_t at = b.size() - 128;
    for (std::size_t i = at; i < b.size(); ++i) b[i] = pad;
    PutText(b, at, "TAG");
    PutText(b, at + 3, title);
    PutText(b, at + 33, artist);
    PutText(b, at + 63, album);
    PutText(b, at + 93, year);
    PutText(b, at + 97, comment);
    b[at + 127] = static_cast<unsigned char>(genre);
}

TEST(GenreNames, ByteToName) {
    // Genre is the tag's byte plus one; 0 (also the byte 255) is no genre.
    struct Case {
        int genreId;
        const char* name;
    } cases[] = {{0, "....."},         {1, "Blues"},       {23, "DeathMetal"},
                 {102, "Newsline Bulletin"}, {101, "Humor"}, {108, "Booty Brass"},
                 {124, "A Capela"},    {126, "Dance Hall"}, {127, ""},
                 {255, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TMP3Tag::GenreIDToName(static_cast<std::uint8_t>(c.genreId)), c.name)
            << c.genreId;
}

TEST_F(MP3InfoTest, TagFieldsAreCleanedAndGenreIsByteplusOne) {
    Bytes b = Stream(1000, {});
    PutTag(b, "  Bulletin 123", "Net manager", "Club news 24", "2026", "Weekly news!", 101);
    // A NUL inside the title's padding goes; the spaces around it stay.
    b[b.size() - 128 + 3 + 20] = 0;
    const ID3Tag tag = ReadID3Tag(Write("t.mp3", b));
    EXPECT_EQ(tag.Title, "Bulletin 123" + std::string(18, ' '));
    EXPECT_EQ(tag.Artist, "Net manager" + std::string(19, ' '));
    EXPECT_EQ(tag.Year, "2026");
    EXPECT_EQ(tag.Comment, "Weekly news!" + std::string(18, ' '));
    EXPECT_EQ(tag.Genre, 102);
}

TEST_F(MP3InfoTest, CommentLosesNulsBeforeItsSpaces) {
    // NUL padding (what most taggers write): the comment is cut of NULs
    // first, so its leading spaces go too; a title keeps the spaces that
    // stood before its NULs.
    Bytes b = Stream(500, {});
    PutTag(b, "Title  ", "", "", "", "  Note", 0, 0);
    const ID3Tag tag = ReadID3Tag(Write("n.mp3", b));
    EXPECT_EQ(tag.Comment, "Note" + std::string(26, ' '));
    EXPECT_EQ(tag.Title, "Title" + std::string(25, ' '));
}

TEST_F(MP3InfoTest, NoTagGivesTheZeroRecord) {
    for (const Bytes& b : {Stream(1000, {}), Stream(100, {'T', 'A', 'G'})}) {
        const ID3Tag tag = ReadID3Tag(Write("x.mp3", b));
        EXPECT_EQ(tag.Title, std::string(30, '\0'));
        EXPECT_EQ(tag.Comment, std::string(30, '\0'));
        EXPECT_EQ(tag.Genre, 0);
    }
    EXPECT_EQ(ReadID3Tag((dir_ / "missing.mp3").string()).Genre, 0);
}

TEST_F(MP3InfoTest, GenreByte255IsNoGenre) {
    Bytes b = Stream(300, {});
    PutTag(b, "", "", "", "", "", 255);
    EXPECT_EQ(ReadID3Tag(Write("g.mp3", b)).Genre, 0);
}

TEST_F(MP3InfoTest, ConstantRateLengthAndHeaderTexts) {
    // MPEG 1 Layer III, 128 kbit/s, 44.1 kHz, joint stereo, original, no CRC.
    const MP3StreamInfo info =
        ReadMP3StreamInfo(Write("c.mp3", Stream(1000000, {0xFF, 0xFB, 0x90, 0x64}, 17)));
    EXPECT_EQ(info.PlayingTime, "01:02");  // 1000000 / 16 / 1000 = 62 s
    EXPECT_EQ(info.Seconds, 62);
    EXPECT_EQ(info.BitRate, "128 Kbps");
    EXPECT_EQ(info.Version, "MPEG 1.0");
    EXPECT_EQ(info.Layer, "Layer 3");
    EXPECT_EQ(info.SampleRate, "44100 Hz");
    EXPECT_EQ(info.CRC, "No");
    EXPECT_EQ(info.ChannelMode, " Joint Stereo");
    EXPECT_EQ(info.Original, " Yes");
    EXPECT_EQ(info.Copyright, " No");
    EXPECT_EQ(info.Emphasis, " None");
    EXPECT_EQ(info.Size, "0.95 MB");  // 977 KB
}

TEST_F(MP3InfoTest, HeaderBitsAndRateTables) {
    struct Case {
        Bytes header;
        std::size_t size;
        const char* version;
        const char* layer;
        const char* bitRate;
        const char* time;
        const char* channels;
        const char* emphasis;
    } cases[] = {
        // MPEG 2 Layer III 64 kbit/s (code 8: 16 * 8 - 64), mono, CRC on.
        {{0xFF, 0xF2, 0x80, 0xC1}, 800000, "MPEG 2.0", "Layer 3", "64 Kbps", "01:40", " Mono",
         " 50/15 microsec"},
        // MPEG 1 Layer III code 0 reads 24 kbit/s: 3 bytes a millisecond.
        {{0xFF, 0xFB, 0x00, 0x83}, 10800000, "MPEG 1.0", "Layer 3", "24 Kbps", "01:00:00",
         " 2 Channel", " CITT j. 17"},
        // MPEG 1 Layer II 192 kbit/s by the published table.
        {{0xFF, 0xFD, 0xA0, 0x02}, 240000, "MPEG 1.0", "Layer 2", "192 Kbps", "00:10",
         " Stereo", " invalid"},
        // MPEG 1 Layer I 448 kbit/s.
        {{0xFF, 0xFF, 0xE0, 0x00}, 560000, "MPEG 1.0", "Layer 1", "448 Kbps", "00:10",
         " Stereo", " None"},
        // MPEG 2.5 Layer III 8 kbit/s, 8 kHz.
        {{0xFF, 0xE3, 0x18, 0xC0}, 10000, "MPEG 2.5", "Layer 3", "8 Kbps", "00:10", " Mono",
         " None"},
        // A free-format Layer II frame (rate 0): length 0, no division.
        {{0xFF, 0xFD, 0x00, 0x00}, 5000, "MPEG 1.0", "Layer 2", "0 Kbps", "00:00", " Stereo",
         " None"},
    };
    for (const Case& c : cases) {
        const MP3StreamInfo info = ReadMP3StreamInfo(Write("h.mp3", Stream(c.size, c.header)));
        SCOPED_TRACE(c.bitRate);
        EXPECT_EQ(info.Version, c.version);
        EXPECT_EQ(info.Layer, c.layer);
        EXPECT_EQ(info.BitRate, c.bitRate);
        EXPECT_EQ(info.PlayingTime, c.time);
        EXPECT_EQ(info.ChannelMode, c.channels);
        EXPECT_EQ(info.Emphasis, c.emphasis);
    }
}

TEST_F(MP3InfoTest, FrameSearch) {
    // 0xFF 0xF0 and 0xFF 0xE0 (reserved layer) and 0xFF 0xF8 are no header;
    // the first real one after them is taken.
    Bytes b = Stream(20000, {0xFF, 0xF0, 0, 0, 0xFF, 0xE1, 0, 0, 0xFF, 0xF8, 0, 0, 0xFF, 0xF3,
                             0x40, 0xC0});
    EXPECT_EQ(ReadMP3StreamInfo(Write("s.mp3", b)).BitRate, "32 Kbps");
    // A header beyond the first 4096 bytes is not found: an empty record.
    const MP3StreamInfo far =
        ReadMP3StreamInfo(Write("f.mp3", Stream(9000, {0xFF, 0xFB, 0x90, 0x64}, 4092)));
    EXPECT_EQ(far.PlayingTime, "");
    EXPECT_EQ(far.Size, "");
    // The last place that is searched.
    EXPECT_EQ(ReadMP3StreamInfo(Write("l.mp3", Stream(9000, {0xFF, 0xFB, 0x90, 0x64}, 4091)))
                  .BitRate,
              "128 Kbps");
    EXPECT_EQ(ReadMP3StreamInfo((dir_ / "none.mp3").string()).PlayingTime, "");
    EXPECT_EQ(ReadMP3StreamInfo(Write("empty.mp3", {})).PlayingTime, "");
}

TEST_F(MP3InfoTest, LeadingId3v2TagIsSkipped) {
    // An ID3 version 2 tag of 6000 bytes whose pictures hold a false sync.
    Bytes b(30000, 0);
    PutText(b, 0, "ID3");
    b[3] = 3;
    const std::size_t size = 5990;  // after the 10-byte header
    b[6] = 0, b[7] = 0, b[8] = static_cast<unsigned char>(size >> 7),
    b[9] = static_cast<unsigned char>(size & 0x7F);
    b[100] = 0xFF, b[101] = 0xFA, b[102] = 0x10;
    b[6000] = 0xFF, b[6001] = 0xFB, b[6002] = 0x90, b[6003] = 0x64;
    EXPECT_EQ(ReadMP3StreamInfo(Write("v2.mp3", b)).BitRate, "128 Kbps");
}

Bytes XingFile(std::size_t size, std::size_t offset, std::uint32_t frames) {
    Bytes b = Stream(size, {0xFF, 0xFB, 0x90, 0x44});
    PutText(b, offset, "Xing");
    b[offset + 8] = static_cast<unsigned char>(frames >> 24);
    b[offset + 9] = static_cast<unsigned char>(frames >> 16);
    b[offset + 10] = static_cast<unsigned char>(frames >> 8);
    b[offset + 11] = static_cast<unsigned char>(frames);
    return b;
}

TEST_F(MP3InfoTest, XingFrameCountGivesTheLength) {
    struct Case {
        std::uint32_t frames;
        const char* time;
        const char* bitRate;
    } cases[] = {
        {1000, "00:25", "320 Kbit (VBR)"},  // 943 frames: 24 s take 920, the 25th the rest
        {57 + 920, "00:24", "333 Kbit (VBR)"},
        {58, "00:01", "8000 Kbit (VBR)"},
        // Only the low three bytes count.
        {0x01000000u + 1000, "00:25", "320 Kbit (VBR)"},
    };
    for (const Case& c : cases) {
        const MP3StreamInfo info = ReadMP3StreamInfo(Write("x.mp3", XingFile(1000000, 36, c.frames)));
        EXPECT_EQ(info.PlayingTime, c.time) << c.frames;
        EXPECT_EQ(info.BitRate, c.bitRate) << c.frames;
    }
    // No frames after the first 57: no length and no rate text.
    const MP3StreamInfo none = ReadMP3StreamInfo(Write("z.mp3", XingFile(1000000, 36, 57)));
    EXPECT_EQ(none.PlayingTime, "00:00");
    EXPECT_EQ(none.BitRate, "");
    // A Xing header at another offset (mono files put it at 21) is not
    // found: the file is timed at its first frame's constant rate.
    const MP3StreamInfo mono = ReadMP3StreamInfo(Write("m.mp3", XingFile(1000000, 21, 1000)));
    EXPECT_EQ(mono.PlayingTime, "01:02");
    EXPECT_EQ(mono.BitRate, "128 Kbps");
}

TEST(PlayingTime, Texts) {
    EXPECT_EQ(PlayingTimeText(0), "00:00");
    EXPECT_EQ(PlayingTimeText(754), "12:34");
    EXPECT_EQ(PlayingTimeText(3599), "59:59");
    EXPECT_EQ(PlayingTimeText(3600), "01:00:00");
    EXPECT_EQ(PlayingTimeText(40000), "11:06:40");
    EXPECT_EQ(DivideRoundHalfEven(5, 2), 2);
    EXPECT_EQ(DivideRoundHalfEven(7, 2), 4);
    EXPECT_EQ(DivideRoundHalfEven(11, 4), 3);
}

TEST_F(MP3InfoTest, SizeTexts) {
    struct Case {
        std::size_t bytes;
        const char* text;
    } cases[] = {{511, ""},                // 0 KB
                 {512, ""},                // half a KB rounds to 0 (even)
                 {1536, "0 MB"},           // 2 KB: 0.00195 MB
                 {1048576, "1 MB"},
                 {1572864, "1.5 MB"},
                 {1048576 + 5 * 1024 + 120 * 1024, "1.12 MB"}};
    for (const Case& c : cases) {
        const MP3StreamInfo info =
            ReadMP3StreamInfo(Write("s.mp3", Stream(c.bytes, {0xFF, 0xFB, 0x90, 0x64})));
        EXPECT_EQ(info.Size, c.text) << c.bytes;
    }
}

TEST_F(MP3InfoTest, BulletinInfoLine) {
    // 12 minutes 34 seconds at 128 kbit/s: 754 * 16000 bytes.
    Bytes b = Stream(754 * 16000, {0xFF, 0xFB, 0x90, 0x64});
    PutTag(b, "Bulletin 123", "Net manager", "Club news 24", "2026", "Weekly news!", 101);
    EXPECT_EQ(BulletinInfoText(Write("news.mp3", b)),
              " Weekly news!..... Net manager ..... Bulletin 123..... Club news 24....."
              " Newsline Bulletin..... Playing Time: 12:34.....");
}

TEST_F(MP3InfoTest, BulletinInfoLineWithoutTagOrFrames) {
    const std::string noTag = " ..... ..... ..... ..... .......... Playing Time: ";
    EXPECT_EQ(BulletinInfoText(Write("plain.mp3", Stream(16000 * 5, {0xFF, 0xFB, 0x90, 0x64}))),
              noTag + "00:05.....");
    EXPECT_EQ(BulletinInfoText((dir_ / "missing.mp3").string()), noTag + ".....");
}

TEST_F(MP3InfoTest, BulletinInfoLineGenresAndLatin1) {
    struct Case {
        int genreByte;
        const char* item;
    } cases[] = {{0, " Blues....."},
                 {101, " Newsline Bulletin....."},
                 {125, " Dance Hall....."},
                 {126, " ....."},
                 {254, " ....."},
                 {255, " .........."}};
    for (const Case& c : cases) {
        Bytes b = Stream(2000, {});
        PutTag(b, "Caf\xE9", "", "", "", "", c.genreByte);
        const std::string line = BulletinInfoText(Write("g.mp3", b));
        EXPECT_NE(line.find(c.item + std::string(" Playing Time: .....")), std::string::npos)
            << c.genreByte << ": " << line;
        EXPECT_NE(line.find(" Caf\xC3\xA9....."), std::string::npos) << line;
    }
}

TEST_F(MP3InfoTest, Id3v11TrackNumberIsNoText) {
    Bytes b = Stream(500, {});
    PutTag(b, "", "", "", "", "Net", 12, 0);
    b[b.size() - 128 + 97 + 29] = 7;  // the track number
    EXPECT_EQ(ReadID3Tag(Write("t.mp3", b)).Comment, "Net" + std::string(27, ' '));
}

// Files made with an encoder (tests/news/data/README.md): the playing time
// the stream information gives, in whole seconds, against what the file
// really holds.
TEST(MP3InfoOfEncodedFiles, PlayingTimeAgreesWithTheRealLength) {
    struct Case {
        const char* file;
        double realSeconds;  // what a decoder plays
        const char* time;
        const char* bitRate;
        const char* version;
        const char* sampleRate;
        const char* channels;
    } cases[] = {
        {"cbr128-stereo.mp3", 2.5, "00:02", "128 Kbps", "MPEG 1.0", "44100 Hz", " Joint Stereo"},
        {"cbr64-mono48k.mp3", 3.4, "00:03", "64 Kbps", "MPEG 1.0", "48000 Hz", " Mono"},
        // No encoder tag: every frame plays, 65 of 1152 samples.
        {"cbr48-noinfo.mp3", 65 * 1152 / 32000.0, "00:02", "48 Kbps", "MPEG 1.0", "32000 Hz",
         " Mono"},
        // Behind an ID3 version 2 tag of 5162 bytes (more than the 4096
        // bytes searched for a frame header), which holds no sound.
        {"id3v2-front.mp3", 2.3, "00:02", "48 Kbps", "MPEG 1.0", "32000 Hz", " Mono"},
        // An ID3 version 1 tag at the end; 64 frames of 576 samples.
        {"id3v1-tail.mp3", 64 * 576 / 22050.0, "00:01", "32 Kbps", "MPEG 2.0", "22050 Hz",
         " Mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const MP3StreamInfo info =
            ReadMP3StreamInfo(std::string(VESK_SOURCE_DIR) + "/tests/news/data/" + c.file);
        // Whole seconds, cut: the real lengths lie well inside their second.
        EXPECT_EQ(info.Seconds, static_cast<std::int64_t>(c.realSeconds));
        EXPECT_EQ(info.PlayingTime, c.time);
        EXPECT_EQ(info.BitRate, c.bitRate);
        EXPECT_EQ(info.Version, c.version);
        EXPECT_EQ(info.SampleRate, c.sampleRate);
        EXPECT_EQ(info.ChannelMode, c.channels);
        EXPECT_EQ(info.Layer, "Layer 3");
    }
    // A Xing file of 4.2 s (162 frames): the Xing rule leaves the first 57
    // frames out and gives 3 s.
    const MP3StreamInfo vbr =
        ReadMP3StreamInfo(std::string(VESK_SOURCE_DIR) + "/tests/news/data/vbr-xing.mp3");
    EXPECT_EQ(vbr.Seconds, 3);
    EXPECT_EQ(vbr.PlayingTime, "00:03");
    EXPECT_EQ(vbr.BitRate, "66 Kbit (VBR)");  // 24888 bytes in 3 s
}

TEST(MP3InfoOfEncodedFiles, InfoLineOfAnEncoderWrittenTag) {
    // The encoder pads the tag's texts with NULs, not spaces.
    EXPECT_EQ(BulletinInfoText(std::string(VESK_SOURCE_DIR) + "/tests/news/data/id3v1-tail.mp3"),
              " Weekly news!..... Net manager ..... Bulletin 123..... Club news 24....."
              " Newsline Bulletin..... Playing Time: 00:01.....");
}

}  // namespace
}  // namespace vesk
