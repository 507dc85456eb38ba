#include "audio/Mp3File.h"

#include <mpg123.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

namespace vesk {

namespace {
// Two seconds ahead at the highest MP3 rate.
constexpr std::size_t kAheadFrames = 2 * 48000;
// One decoded chunk: at most this many frames.
constexpr std::size_t kChunkFrames = 1152 * 2;

void Delete(mpg123_handle* h) {
    mpg123_close(h);
    mpg123_delete(h);
}

// One MPEG audio frame header.
struct FrameHeader {
    int version = 0;  // 1, 2, or 25 for MPEG 2.5
    int layer = 0;
    int bitRate = 0;  // kbit/s
    int sampleRate = 0;
    bool padded = false;
    bool crc = false;
    bool mono = false;

    // The bytes of a frame are bytesNumerator / sampleRate, plus the padding
    // slot (4 bytes in Layer I, 1 byte otherwise).
    std::int64_t BytesNumerator() const {
        const int coefficient = layer == 1 ? 48 : (layer == 3 && version != 1) ? 72 : 144;
        return std::int64_t{coefficient} * bitRate * 1000;
    }
    int Slot() const { return layer == 1 ? 4 : 1; }
    std::int64_t Bytes() const {
        const std::int64_t whole = BytesNumerator() / sampleRate;
        return layer == 1 ? whole / 4 * 4 + (padded ? 4 : 0) : whole + (padded ? 1 : 0);
    }
    int Samples() const { return layer == 1 ? 384 : (layer == 3 && version != 1) ? 576 : 1152; }
    bool SameStream(const FrameHeader& o) const {
        return version == o.version && layer == o.layer && bitRate == o.bitRate &&
               sampleRate == o.sampleRate;
    }
};

std::optional<FrameHeader> ParseHeader(const unsigned char* b) {
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
    FrameHeader h;
    const int v = (b[1] >> 3) & 3, l = (b[1] >> 1) & 3, br = b[2] >> 4, sr = (b[2] >> 2) & 3;
    if (v == 1 || l == 0 || br == 0 || br == 15 || sr == 3) return std::nullopt;
    h.version = v == 3 ? 1 : v == 2 ? 2 : 25;
    h.layer = 4 - l;
    static const int kRates[3][15] = {
        // MPEG 1 Layers I, II, III
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    static const int kRates2[2][15] = {
        // MPEG 2 and 2.5: Layer I; Layers II and III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
    h.bitRate = h.version == 1 ? kRates[h.layer - 1][br] : kRates2[h.layer == 1 ? 0 : 1][br];
    static const int kSampleRates[3] = {44100, 48000, 32000};
    h.sampleRate = kSampleRates[sr] / (h.version == 1 ? 1 : h.version == 2 ? 2 : 4);
    h.padded = (b[2] & 0x02) != 0;
    h.crc = (b[1] & 0x01) == 0;
    h.mono = (b[3] >> 6) == 3;
    return h;
}

std::vector<unsigned char> ReadAt(std::ifstream& in, std::int64_t at, std::size_t count) {
    std::vector<unsigned char> b(count);
    in.clear();
    in.seekg(at);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(count));
    b.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return b;
}

// The number of samples of the file worked out from its start and its size
// alone, where they tell it exactly; nullopt where only reading every frame
// would.
//  - A Xing or Info header with a frame count in the first frame: libmpg123
//    reads the count (and the encoder's delay and padding when the encoder
//    tag follows) at the open, so its length is exact (useXingCount).
//  - Otherwise a constant-rate stream: the frames between the first frame
//    and the end (before an ID3 version 1 tag) are the bytes divided by the
//    mean frame size, when that division comes out whole and a frame of the
//    same kind ends exactly at the end; each frame plays whole.
struct KnownLength {
    bool useXingCount = false;
    std::int64_t samples = 0;
};

std::optional<KnownLength> LengthFromHeaders(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::int64_t size = in.tellg();
    if (size <= 0) return std::nullopt;
    // A leading ID3 version 2 tag: 10 bytes of header, its size in four
    // 7-bit bytes, a footer of 10 bytes when flagged.
    std::int64_t start = 0;
    const std::vector<unsigned char> tag = ReadAt(in, 0, 10);
    if (tag.size() == 10 && tag[0] == 'I' && tag[1] == 'D' && tag[2] == '3' &&
        ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80) == 0)
        start = 10 + ((std::int64_t{tag[6]} << 21) | (tag[7] << 14) | (tag[8] << 7) | tag[9]) +
                ((tag[5] & 0x10) ? 10 : 0);
    // The first frame: a header whose next frame follows it with a header of
    // the same stream (a lone sync pattern in junk does not count).
    const std::vector<unsigned char> head = ReadAt(in, start, 8192);
    std::optional<FrameHeader> first;
    std::size_t at = 0;
    for (; at + 4 <= head.size(); ++at) {
        first = ParseHeader(&head[at]);
        if (!first) continue;
        const std::size_t next = at + static_cast<std::size_t>(first->Bytes());
        if (next + 4 > head.size()) break;
        const std::optional<FrameHeader> second = ParseHeader(&head[next]);
        if (second && second->SameStream(*first)) break;
        first.reset();
    }
    if (!first) return std::nullopt;
    // Xing / Info behind the side information of the first frame.
    const std::size_t side = first->layer != 3 ? 0
                             : first->version == 1 ? (first->mono ? 17 : 32)
                                                   : (first->mono ? 9 : 17);
    const std::size_t xing = at + 4 + (first->crc ? 2 : 0) + side;
    if (first->layer == 3 && xing + 8 <= head.size()) {
        const std::string id(reinterpret_cast<const char*>(&head[xing]), 4);
        if (id == "Xing" || id == "Info") {
            if (head[xing + 7] & 0x01) return KnownLength{true, 0};
            return std::nullopt;  // a header without the frame count
        }
    }
    // A variable-rate header of another kind, whose count libmpg123 does
    // not read.
    if (at + 40 <= head.size() && std::string(reinterpret_cast<const char*>(&head[at + 36]), 4) ==
                                      "VBRI")
        return std::nullopt;
    // Constant rate: the stream's bytes end before an ID3 version 1 tag.
    std::int64_t end = size;
    const std::vector<unsigned char> tail = ReadAt(in, size - 128, 3);
    if (size - 128 > start && tail.size() == 3 && tail[0] == 'T' && tail[1] == 'A' && tail[2] == 'G')
        end -= 128;
    const std::int64_t begin = start + static_cast<std::int64_t>(at);
    const std::int64_t bytes = end - begin;
    const std::int64_t numerator = first->BytesNumerator();
    const std::int64_t frames = (bytes * first->sampleRate + numerator / 2) / numerator;
    if (frames <= 0 || std::llabs(bytes * first->sampleRate - frames * numerator) >
                           std::int64_t{first->Slot()} * first->sampleRate)
        return std::nullopt;
    // A frame of the same stream where the mean frame size puts the frames
    // a quarter, half and three quarters in (give or take the padding).
    for (const std::int64_t k : {frames / 4, frames / 2, frames * 3 / 4}) {
        const std::int64_t expected = begin + k * numerator / first->sampleRate;
        const std::int64_t from = std::max(begin, expected - 2 * first->Slot());
        const std::vector<unsigned char> b = ReadAt(in, from, 4 * first->Slot() + 4);
        bool found = false;
        for (std::size_t i = 0; i + 4 <= b.size() && !found; ++i) {
            const std::optional<FrameHeader> h = ParseHeader(&b[i]);
            found = h && h->SameStream(*first);
        }
        if (!found) return std::nullopt;
    }
    // The last frame, padded or not, ends exactly at the end.
    bool lastFound = false;
    for (int padded = 0; padded < 2 && !lastFound; ++padded) {
        FrameHeader last = *first;
        last.padded = padded != 0;
        const std::vector<unsigned char> b = ReadAt(in, end - last.Bytes(), 4);
        if (b.size() < 4) continue;
        const std::optional<FrameHeader> h = ParseHeader(b.data());
        lastFound = h && h->SameStream(*first) && h->padded == last.padded;
    }
    if (!lastFound) return std::nullopt;
    return KnownLength{false, frames * first->Samples()};
}
}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::Open(const std::string& path, std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    auto fail = [&](const std::string& why, mpg123_handle* h) -> std::unique_ptr<Mp3Stream> {
        if (error) *error = why;
        if (h) Delete(h);
        return nullptr;
    };
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (h == nullptr) return fail(mpg123_plain_strerror(err), nullptr);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate, mono or stereo, always as 16-bit signed samples.
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, path.c_str()) != MPG123_OK) return fail(mpg123_strerror(h), h);
    // The length from the headers where they give it exactly; reading
    // every frame header of a long bulletin would delay its start.
    const std::optional<KnownLength> known = LengthFromHeaders(path);
    if (!known && mpg123_scan(h) != MPG123_OK) return fail(mpg123_strerror(h), h);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        (channels != 1 && channels != 2))
        return fail("not an MPEG audio file", h);
    const off_t length =
        known && !known->useXingCount ? static_cast<off_t>(known->samples) : mpg123_length(h);
    if (length <= 0) return fail("no MPEG audio frames in the file", h);
    return std::unique_ptr<Mp3Stream>(
        new Mp3Stream(h, static_cast<int>(rate), channels, static_cast<std::int64_t>(length)));
}

Mp3Stream::Mp3Stream(mpg123_handle_struct* handle, int rate, int channels, std::int64_t length)
    : handle_(handle), length_(length), stream_(channels, rate, kAheadFrames) {}

Mp3Stream::~Mp3Stream() {
    Delete(handle_);
}

bool Mp3Stream::SeekTo(std::int64_t frame) {
    stream_.Reset();
    ended_ = false;
    return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0;
}

void Mp3Stream::Pump() {
    std::int16_t chunk[kChunkFrames * 2];
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(Channels());
    while (!ended_ && stream_.SpaceFrames() >= kChunkFrames) {
        std::size_t done = 0;
        const int err = mpg123_read(handle_, reinterpret_cast<unsigned char*>(chunk),
                                    kChunkFrames * frameBytes, &done);
        stream_.Write(chunk, done / frameBytes);
        if (err == MPG123_NEW_FORMAT || (err == MPG123_OK && done > 0)) continue;
        // The end of the file, or a stream that cannot be decoded further.
        ended_ = true;
        stream_.SetEnded();
    }
}

}  // namespace vesk
