#include "news/MP3NewsEvent.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

#include "news/TMP3Tag.h"

namespace vesk {

namespace {

constexpr std::size_t kTagBytes = 128;
// The frame header is looked for in this many bytes at the file's start
// (after a leading ID3 version 2 tag).
constexpr std::size_t kSearchBytes = 4096;
// The Xing header lies this many bytes after the frame header's first byte
// in the frames the keyer times by it (MPEG 1, two channels).
constexpr std::size_t kXingOffset = 36;

std::string TrimSpaces(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string WithoutNuls(std::string s) {
    std::erase(s, '\0');
    return s;
}

std::string PaddedTo(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Title, artist, album and year: cut of spaces, then of NULs.
std::string CleanText(const std::string& raw) {
    return PaddedTo(WithoutNuls(TrimSpaces(raw)), raw.size());
}

// The comment: cut of NULs, then of spaces.
std::string CleanComment(const std::string& raw) {
    return PaddedTo(TrimSpaces(WithoutNuls(raw)), raw.size());
}

// Every pair of spaces removed, from left to right.
std::string WithoutSpacePairs(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ') {
            ++i;
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

std::string CutAtNul(const std::string& s) {
    return s.substr(0, s.find('\0'));
}

std::string Latin1ToUtf8(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) {
        if (ch < 0x80) {
            out.push_back(static_cast<char>(ch));
        } else {
            out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return out;
}

std::string TwoDigits(std::int64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(v));
    return text;
}

// The bytes after a leading ID3 version 2 tag: its header gives the size of
// what follows it as four 7-bit bytes, and a footer of 10 bytes when flagged.
std::uint64_t Id3v2Length(const std::vector<unsigned char>& head) {
    if (head.size() < 10 || head[0] != 'I' || head[1] != 'D' || head[2] != '3') return 0;
    for (int i = 6; i < 10; ++i)
        if (head[i] & 0x80) return 0;
    const std::uint64_t size = (std::uint64_t{head[6]} << 21) | (std::uint64_t{head[7]} << 14) |
                               (std::uint64_t{head[8]} << 7) | head[9];
    return 10 + size + ((head[5] & 0x10) ? 10 : 0);
}

// Bit rates in kbit/s by the header's rate code.
int BitRate(bool mpeg1, int layer, int code) {
    if (layer == 3) {
        // The keyer's own reading of the Layer III tables.
        if (mpeg1) {
            if (code <= 5) return 8 * code + 24;
            if (code <= 9) return 16 * code - 16;
            if (code <= 13) return 32 * code - 160;
            return 320;
        }
        return code <= 7 ? 8 * code : 16 * code - 64;
    }
    // Layers I and II by the published tables (0: free format or invalid).
    static const std::array<int, 16> kV1L1 = {0,   32,  64,  96,  128, 160, 192, 224,
                                              256, 288, 320, 352, 384, 416, 448, 0};
    static const std::array<int, 16> kV1L2 = {0,   32,  48,  56,  64,  80,  96,  112,
                                              128, 160, 192, 224, 256, 320, 384, 0};
    static const std::array<int, 16> kV2L1 = {0,   32,  48,  56,  64,  80,  96,  112,
                                              128, 144, 160, 176, 192, 224, 256, 0};
    static const std::array<int, 16> kV2L2 = {0,  8,  16, 24,  32,  40,  48,  56,
                                              64, 80, 96, 112, 128, 144, 160, 0};
    if (mpeg1) return layer == 1 ? kV1L1[code] : kV1L2[code];
    return layer == 1 ? kV2L1[code] : kV2L2[code];
}

// Seconds of a Xing file of `frames` frames: 38 frames a second, 39 for
// every third second, after the first 57.
std::int64_t XingSeconds(std::int64_t frames) {
    std::int64_t rest = frames - 57, n = 0;
    while (rest > 0) {
        ++n;
        rest -= (n % 3 == 0) ? 39 : 38;
    }
    return n;
}

// Megabytes with at most two decimals, the hundredths rounded half to even.
std::string SizeText(std::uint64_t length) {
    const std::int64_t k = DivideRoundHalfEven(static_cast<std::int64_t>(length), 1024);
    if (k <= 0) return {};
    const std::int64_t hundredths = DivideRoundHalfEven(k * 100, 1024);
    std::string text = std::to_string(hundredths / 100);
    const std::int64_t frac = hundredths % 100;
    if (frac != 0) {
        text += "." + TwoDigits(frac);
        if (text.back() == '0') text.pop_back();
    }
    return text + " MB";
}

}  // namespace

std::int64_t DivideRoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t q = numerator / denominator, r = numerator % denominator;
    if (r < 0) {
        --q;
        r += denominator;
    }
    if (2 * r > denominator || (2 * r == denominator && (q % 2) != 0)) ++q;
    return q;
}

std::string PlayingTimeText(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    std::string text = hours > 0 ? TwoDigits(hours) + ":" : std::string();
    return text + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

ID3Tag ReadID3Tag(const std::string& path) {
    ID3Tag tag;
    std::ifstream in(path, std::ios::binary);
    if (!in) return tag;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < static_cast<std::streamoff>(kTagBytes)) return tag;
    in.seekg(length - static_cast<std::streamoff>(kTagBytes));
    char bytes[kTagBytes];
    if (!in.read(bytes, kTagBytes) || std::string(bytes, 3) != "TAG") return tag;
    const char* at = bytes + 3;
    auto field = [&at](std::size_t width) {
        std::string s(at, width);
        at += width;
        return s;
    };
    tag.Title = CleanText(field(30));
    tag.Artist = CleanText(field(30));
    tag.Album = CleanText(field(30));
    tag.Year = CleanText(field(4));
    std::string comment = field(30);
    // A tag of version 1.1 keeps a track number in the comment's last byte
    // after a NUL: it is no text.
    if (comment[28] == '\0') comment[29] = '\0';
    tag.Comment = CleanComment(comment);
    const auto genre = static_cast<unsigned char>(*at);
    // The byte 255 (no genre) does not fit once one is added.
    tag.Genre = genre == 255 ? 0 : static_cast<std::uint8_t>(genre + 1);
    return tag;
}

MP3StreamInfo ReadMP3StreamInfo(const std::string& path) {
    MP3StreamInfo info;
    std::ifstream in(path, std::ios::binary);
    if (!in) return info;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end <= 0) return info;
    const auto length = static_cast<std::uint64_t>(end);
    std::vector<unsigned char> head(10);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), 10);
    in.clear();
    const std::uint64_t start = Id3v2Length(head) < length ? Id3v2Length(head) : 0;
    std::vector<unsigned char> b(kSearchBytes);
    in.seekg(static_cast<std::streamoff>(start));
    in.read(reinterpret_cast<char*>(b.data()), kSearchBytes);
    b.resize(static_cast<std::size_t>(in.gcount()));

    // The frame header: 0xFF, then a byte of version and layer (MPEG 1 and 2
    // as 0xF2-0xF7 and 0xFA-0xFF, MPEG 2.5 as 0xE2-0xE7).
    std::size_t p = 0;
    bool found = false;
    for (; p + 3 < b.size() && p + 5 <= kSearchBytes; ++p) {
        const unsigned char next = b[p + 1];
        if (b[p] == 0xFF && ((next >= 0xF2 && next <= 0xF7) || next >= 0xFA ||
                             (next >= 0xE2 && next <= 0xE7))) {
            found = true;
            break;
        }
    }
    if (!found) return info;
    const unsigned char b2 = b[p + 1], b3 = b[p + 2], b4 = b[p + 3];
    info.CRC = (b2 & 0x01) ? "No" : "Yes";
    const bool mpeg1 = b2 >= 0xFA, mpeg25 = b2 <= 0xE7;
    info.Version = mpeg1 ? "MPEG 1.0" : mpeg25 ? "MPEG 2.5" : "MPEG 2.0";
    const int layerBits = (b2 >> 1) & 0x03;
    const int layer = layerBits == 1 ? 3 : layerBits == 2 ? 2 : 1;
    info.Layer = "Layer " + std::to_string(layer);
    const int rateCode = b3 & 0x0F;
    const int baseRate = rateCode <= 3 ? 22050 : rateCode <= 7 ? 24000 : 16000;
    const int sampleRate = mpeg1 ? baseRate * 2 : mpeg25 ? baseRate / 2 : baseRate;
    info.SampleRate = std::to_string(sampleRate) + " Hz";
    const int rate = BitRate(mpeg1, layer, b3 >> 4);

    // A leading ID3 version 2 tag holds no sound: the constant-rate length
    // counts the bytes behind it.
    const std::int64_t eighth = DivideRoundHalfEven(rate, 8);
    std::int64_t seconds =
        eighth == 0 ? 0 : static_cast<std::int64_t>(length - start) / eighth / 1000;
    if (p + kXingOffset + 12 <= b.size() && b[p + 36] == 'X' && b[p + 37] == 'i' &&
        b[p + 38] == 'n' && b[p + 39] == 'g') {
        const std::int64_t frames = (std::int64_t{b[p + 45]} << 16) |
                                    (std::int64_t{b[p + 46]} << 8) | b[p + 47];
        const std::int64_t n = XingSeconds(frames);
        if (n > 0)
            info.BitRate = std::to_string(static_cast<std::int64_t>(length) * 8 / (n * 1000)) +
                           " Kbit (VBR)";
        seconds = n;
    } else {
        info.BitRate = std::to_string(rate) + " Kbps";
    }
    info.Seconds = seconds;
    info.PlayingTime = PlayingTimeText(seconds);

    info.Copyright = (b4 & 0x08) ? " Yes" : " No";
    info.Original = (b4 & 0x04) ? " Yes" : " No";
    static const char* const kEmphasis[] = {" None", " 50/15 microsec", " invalid", " CITT j. 17"};
    info.Emphasis = kEmphasis[b4 & 0x03];
    static const char* const kChannels[] = {" Stereo", " Joint Stereo", " 2 Channel", " Mono"};
    info.ChannelMode = kChannels[b4 >> 6];
    info.Size = SizeText(length);
    return info;
}

std::string BulletinInfoText(const std::string& path) {
    const ID3Tag tag = ReadID3Tag(path);
    const MP3StreamInfo stream = ReadMP3StreamInfo(path);
    std::string time = stream.PlayingTime;
    std::erase(time, ' ');
    const std::string items[] = {WithoutSpacePairs(tag.Comment),
                                 WithoutSpacePairs(tag.Artist),
                                 WithoutSpacePairs(tag.Title),
                                 WithoutSpacePairs(tag.Album),
                                 WithoutSpacePairs(TMP3Tag::GenreIDToName(tag.Genre)),
                                 "Playing Time: " + time};
    std::string line;
    for (const std::string& item : items) line += " " + CutAtNul(item) + ".....";
    return Latin1ToUtf8(line);
}

}  // namespace vesk
