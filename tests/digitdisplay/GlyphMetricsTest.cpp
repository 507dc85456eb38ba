/*
 * Pins down the arithmetic that turns a DPI, a digit size, a format, a place count and an outline
 * flag into whole pixels. The DPI selects one of two glyph pictures and the metrics that go with
 * it; cell sizes may be fractional, so widths are summed first and rounded afterwards, ties going
 * to the even number.
 */
#include <gtest/gtest.h>

#include "GlyphMetrics.h"
#include "VeskDigitBoxTypes.h"

using namespace VeskDigitDisplay;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(162.5), 162);
    EXPECT_EQ(RoundHalfEven(227.5), 228);
    EXPECT_EQ(RoundHalfEven(22.5), 22);
    EXPECT_EQ(RoundHalfEven(78.75), 79);
    EXPECT_EQ(RoundHalfEven(146.25), 146);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
}

TEST(PictureIndexForDpi, OtherDpisUseTheNearerPicture) {
    EXPECT_EQ(PictureIndexForDpi(96), 0);
    EXPECT_EQ(PictureIndexForDpi(120), 1);
    EXPECT_EQ(PictureIndexForDpi(72), 0);
    EXPECT_EQ(PictureIndexForDpi(107), 0);
    EXPECT_EQ(PictureIndexForDpi(108), 0);
    EXPECT_EQ(PictureIndexForDpi(109), 1);
    EXPECT_EQ(PictureIndexForDpi(192), 1);
}

TEST(ControlSize, FollowsFormatPlacesOutlineAndDpi) {
    struct Case {
        int dpi;
        bool large;
        int format;
        int places;
        bool outline;
        int width;
        int height;
    };
    // At 96 dpi a small cell is 13 x 21 and a colon 5 wide: 4 x 13 + 5 = 57, and the outline adds
    // 2 each way. Long time with nine places is as wide as six digits and two colons, 6 x 13 + 2 x
    // 5 = 88.
    const Case cases[] = {
        {96, false, dgShortTime, 4, false, 57, 21},
        {96, false, dgShortTime, 4, true, 59, 23},
        {96, true, dgGeneral, 4, true, 74, 29},
        {96, true, dgDecimal, 4, true, 79, 29},
        {96, false, dgLongTime, 9, false, 88, 21},
        {96, false, dgGeneral, 7, false, 91, 21},
        // 6.25 + 4 x 16.25 = 71.25; 26.25 high.
        {120, false, dgShortTime, 4, false, 71, 26},
        // 4 x 22.5 + 2 = 92; 33.75 + 2 = 35.75.
        {120, true, dgGeneral, 4, true, 92, 36},
        {144, true, dgGeneral, 4, true, 92, 36},
    };
    for (const Case& c : cases) {
        const PixelSize s = ControlSize(MetricsFor(c.dpi, c.large), c.format, c.places, c.outline);
        EXPECT_EQ(s.width, c.width) << c.dpi << " dpi format " << c.format;
        EXPECT_EQ(s.height, c.height) << c.dpi << " dpi format " << c.format;
    }
}
