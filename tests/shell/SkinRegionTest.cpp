/*
 * Checks how a bottom-up 24-bit picture becomes a list of rectangles covering the pixels that
 * differ from one transparent colour. Draw turns lines of text into such a picture and Scan passes
 * it to ScanPicture with the colour taken from the picture itself. The expected lists depend on
 * order: the bottom line comes first, and runs within a line go from left to right. Right and
 * bottom edges are exclusive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/SkinRegion.h"

namespace vesk {
namespace {

// A picture drawn as text, top line first: '.' is the colour of the
// bottom-left pixel (the picture's first stored pixel), 'a' and 'b' two other
// colours. Stored as a 24-bit picture: bottom-up, padded rows.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> bits;
};

Picture Draw(const std::vector<std::string>& lines) {
    Picture p;
    p.height = static_cast<int>(lines.size());
    p.width = static_cast<int>(lines[0].size());
    const int stride = BytesPerScanLine(p.width);
    // At width 3 a row has 9 pixel bytes and a stride of 12. The 3 spare bytes hold 0xEE, so a
    // scan that ran into them would see a fourth, non-transparent pixel and make the run too long.
    p.bits.assign(static_cast<size_t>(stride) * p.height, 0xEE);  // padding
    for (int y = 0; y < p.height; ++y) {
        uint8_t* row = p.bits.data() + static_cast<size_t>(p.height - 1 - y) * stride;
        for (int x = 0; x < p.width; ++x) {
            const char c = lines[y][x];
            // blue, green, red
            const uint8_t px[3] = {static_cast<uint8_t>(c == 'a' ? 200 : 10),
                                   static_cast<uint8_t>(c == 'b' ? 150 : 20),
                                   static_cast<uint8_t>(c == '.' ? 30 : 90)};
            std::copy(px, px + 3, row + x * 3);
        }
    }
    return p;
}

std::vector<RegionRect> Scan(const std::vector<std::string>& lines) {
    Picture p = Draw(lines);
    // ScanPicture writes the colour it found back through this argument, so it has to be a
    // variable.
    uint32_t trans = kTransparentFromPicture;
    return ScanPicture(p.bits.data(), p.width, p.height, trans);
}

TEST(SkinRegionTest, RowsArePaddedToFourBytes) {
    EXPECT_EQ(BytesPerScanLine(1), 4);
    EXPECT_EQ(BytesPerScanLine(4), 12);
    // Five pixels take 15 bytes and are rounded up to 16; 520 pixels take 1560, already a multiple
    // of four.
    EXPECT_EQ(BytesPerScanLine(5), 16);
    EXPECT_EQ(BytesPerScanLine(520), 1560);
}

TEST(SkinRegionTest, OneRectanglePerRunOfNonTransparentPixelsPerLine) {
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        std::vector<RegionRect> region;
    };
    // Each rectangle is left, top, right, bottom. The bottom line ".aa" of the first case gives
    // {1, 3, 3, 4}, and its line "a.a" gives two rectangles, one on each side of the hole.
    const Case cases[] = {
        {"an inner pixel of the transparent colour is a hole",
         {"aaa", "a.a", "aaa", ".aa"},
         {{1, 3, 3, 4}, {0, 2, 3, 3}, {0, 1, 1, 2}, {2, 1, 3, 2}, {0, 0, 3, 1}}},
        {"a fully transparent line adds nothing; a last pixel that differs is included",
         {"..a", "...", ".ab"},
         {{1, 2, 3, 3}, {2, 0, 3, 1}}},
        {"two colours other than the transparent one make one run",
         {"abba.", ".ab.b"},
         {{1, 1, 3, 2}, {4, 1, 5, 2}, {0, 0, 4, 1}}},
        {"one pixel wide: a column where the pixel differs",
         {"a", "a", ".", "b", "."},
         {{0, 3, 1, 4}, {0, 1, 1, 2}, {0, 0, 1, 1}}},
        {"a picture of one transparent pixel has no region", {"."}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Scan(c.picture), c.region) << c.what;
}

TEST(SkinRegionTest, TheTransparentColourComesFromTheBottomLeftPixelOrIsGiven) {
    Picture p = Draw({"a.", "ba"});
    uint32_t trans = kTransparentFromPicture;
    ScanPicture(p.bits.data(), p.width, p.height, trans);
    // 'b' is stored as the bytes 10, 150, 90, composed as red 10, green 150,
    // blue 90: &H005A960A&.
    EXPECT_EQ(trans, 0x005A960Au);
    // Now 'b' is the transparent colour: the bottom line keeps its 'a' at x = 1, and the top line
    // is covered whole.
    const std::vector<RegionRect> withB = {{1, 1, 2, 2}, {0, 0, 2, 1}};
    EXPECT_EQ(ScanPicture(p.bits.data(), p.width, p.height, trans), withB);
    uint32_t dot = 0x001E140A;  // '.': the bytes 10, 20, 30
    const std::vector<RegionRect> withDot = {{0, 1, 2, 2}, {0, 0, 1, 1}};
    EXPECT_EQ(ScanPicture(p.bits.data(), p.width, p.height, dot), withDot);
    // A colour given by the caller is used as it is, not overwritten with that of the bottom-left
    // pixel.
    EXPECT_EQ(dot, 0x001E140Au);
}

}  // namespace
}  // namespace vesk
