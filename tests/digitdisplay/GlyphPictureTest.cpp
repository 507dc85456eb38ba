// The committed glyph pictures are what the generator draws, and they have
// the layout the control copies from.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "GlyphMetrics.h"
#include "GlyphSheet.h"

using namespace VeskDigitDisplay;

namespace {

// Both sides of a comparison are brought to RGB32, so pixels are compared by colour and not by
// palette index. A picture that cannot be loaded comes back null, with size 0 x 0.
QImage Committed(int picture) {
    return QImage(QString::fromUtf8(VESK_SOURCE_DIR "/digitdisplay/") +
                  QString::fromLatin1(VeskDigitGlyphs::GlyphSheetFileName(picture)))
        .convertToFormat(QImage::Format_RGB32);
}

// QRect's right() and bottom() are the last column and row inside the rectangle, hence the <= in
// both loops.
std::set<QRgb> Colours(const QImage& image, const QRect& r) {
    std::set<QRgb> colours;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) colours.insert(image.pixel(x, y));
    }
    return colours;
}

class GlyphPicture : public ::testing::TestWithParam<int> {};

TEST_P(GlyphPicture, CommittedPictureIsTheGeneratorsOutput) {
    const int picture = GetParam();
    const QImage committed = Committed(picture);
    const QImage drawn =
        VeskDigitGlyphs::DrawGlyphSheet(picture).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(committed.size(), drawn.size());
    EXPECT_EQ(committed, drawn) << "run: cmake --build build --target digit-glyphs";
    const PixelSize size = PictureSize(picture);
    EXPECT_EQ(committed.size(), QSize(size.width, size.height));
    // Counted on the picture as drawn, because an RGB32 image has no colour table and reports 0.
    EXPECT_LE(VeskDigitGlyphs::DrawGlyphSheet(picture).colorCount(), 16);
}

TEST_P(GlyphPicture, CellsShowBrightAndDarkSegmentsOfTheirRow) {
    const int picture = GetParam();
    const QImage image = Committed(picture);
    // Indexed by colour row: cyan, green, red, the same order in which RowTop counts the rows.
    const QRgb bright[3] = {qRgb(0, 255, 255), qRgb(0, 255, 0), qRgb(255, 0, 0)};
    const QRgb dark[3] = {qRgb(0, 56, 64), qRgb(0, 56, 0), qRgb(48, 0, 0)};
    const QRgb black = qRgb(0, 0, 0);
    for (int large = 0; large < 2; ++large) {
        const GlyphMetrics m = MetricsFor(kPictureDpi[picture], large == 1);
        for (int colour = 0; colour < 3; ++colour) {
            for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
                // Left, top, width and height are each rounded on their own, as the control does
                // when it copies. In picture 1 the small blank starts at 162.5, so at 162, and is
                // 16.25, so 16, wide.
                const QRect cell(RoundHalfEven(GlyphLeft(m, glyph)),
                                 RoundHalfEven(RowTop(m, colour)),
                                 RoundHalfEven(GlyphWidth(m, glyph)), RoundHalfEven(m.cellHeight));
                const auto colours = Colours(image, cell);
                std::set<QRgb> expected = {black, bright[colour], dark[colour]};
                // An 8 lights all its segments, and the colon and the glyphs after it have no
                // unlit ones, so the dark colour must be absent there. A blank is the reverse:
                // unlit segments only. Comparing whole sets also rules out blended edge colours.
                if (glyph == 8 || glyph >= kGlyphColon) expected.erase(dark[colour]);
                if (glyph == kGlyphBlank) expected.erase(bright[colour]);
                EXPECT_EQ(colours, expected)
                    << "glyph " << glyph << " colour " << colour << (large ? " large" : " small");
            }
        }
    }
    // Nothing lies right of the small rows: white.
    const GlyphMetrics small = MetricsFor(kPictureDpi[picture], false);
    // The point is the last glyph of a row. The strip checked is as high as the three small rows,
    // 3 x 21 = 63 at 96 dpi, because the wider large rows start below them.
    const int end = RoundHalfEven(GlyphLeft(small, kGlyphPoint) + small.narrowWidth);
    const auto right =
        Colours(image, QRect(end, 0, image.width() - end, RoundHalfEven(3 * small.cellHeight)));
    EXPECT_EQ(right, std::set<QRgb>({qRgb(255, 255, 255)}));
}

// Relative luminance of a colour (sRGB).
double Luminance(QRgb c) {
    // Undoes the sRGB curve, so that the weighted sum below works on linear light; 255 gives 1,
    // and pure green therefore 0.7152.
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// A lit segment stands out from the unlit ones of its cell: in each colour
// row the brightest and the dimmest segment colour differ by a contrast of at
// least 4.5 : 1.
TEST_P(GlyphPicture, UnlitSegmentsAreClearlyDimmerThanLitOnes) {
    const int picture = GetParam();
    const QImage image = Committed(picture);
    const GlyphMetrics m = MetricsFor(kPictureDpi[picture], false);
    for (int colour = 0; colour < 3; ++colour) {
        // The minus: its middle segment lit, the other six unlit.
        const QRect cell(RoundHalfEven(GlyphLeft(m, kGlyphMinus)), RoundHalfEven(RowTop(m, colour)),
                         RoundHalfEven(GlyphWidth(m, kGlyphMinus)), RoundHalfEven(m.cellHeight));
        std::vector<double> lum;
        for (QRgb c : Colours(image, cell))
            if (c != qRgb(0, 0, 0)) lum.push_back(Luminance(c));
        // Stops the test here if the count is wrong, since lum[0] and lum[1] are read next. Which
        // of the two is the lit colour is left to max and min, as the set is ordered by pixel
        // value.
        ASSERT_EQ(lum.size(), 2u) << colour;
        const double hi = std::max(lum[0], lum[1]), lo = std::min(lum[0], lum[1]);
        // The 0.05 on both sides belongs to the WCAG contrast ratio. Red comes closest to the
        // limit: 0.2126 against about 0.0063 gives 0.2626 / 0.0563, roughly 4.67, so a slightly
        // lighter dark red would fail.
        EXPECT_GE((hi + 0.05) / (lo + 0.05), 4.5) << "colour row " << colour;
    }
}

// The parameter is the picture index, 0 for 96 dpi and 1 for 120, and also the index into
// kPictureDpi.
INSTANTIATE_TEST_SUITE_P(Pictures, GlyphPicture, ::testing::Values(0, 1));

}  // namespace
