/*
 * Holds the geometry that ties cell characters to places in the glyph pictures. MetricsFor picks
 * the cell sizes, RowTop, GlyphLeft and GlyphWidth derive a glyph's place from them, and
 * ControlSize sums the same widths for the whole control. The place functions return fractions, so
 * their callers must round.
 */
#include "GlyphMetrics.h"

#include <algorithm>
#include <cmath>

#include "CellText.h"
#include "VeskDigitBoxTypes.h"

namespace VeskDigitDisplay {

// 22.5 gives 22 and 23.5 gives 24.
int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return static_cast<int>(floor) + 1;
    if (fraction < 0.5) return static_cast<int>(floor);
    const int lower = static_cast<int>(floor);
    return lower % 2 == 0 ? lower : lower + 1;
}

int PictureIndexForDpi(int dpi) {
    return std::abs(dpi - kPictureDpi[1]) < std::abs(dpi - kPictureDpi[0]) ? 1 : 0;
}

GlyphMetrics MetricsFor(int dpi, bool large) {
    // Small and large rows; the large rows start below the three small rows.
    if (PictureIndexForDpi(dpi) == 0) {
        return large ? GlyphMetrics{18, 27, 5, 3 * 21} : GlyphMetrics{13, 21, 5, 0};
    }
    // Large red row: 2 * 33.75 + 78.75 = 146.25, rounded to 146; with a height of 34 it ends at
    // 180, the picture's height.
    return large ? GlyphMetrics{22.5, 33.75, 6.25, 3 * 26.25} : GlyphMetrics{16.25, 26.25, 6.25, 0};
}

double RowTop(const GlyphMetrics& m, int colour) {
    return m.cellHeight * colour + m.rowBase;
}

double GlyphLeft(const GlyphMetrics& m, int glyph) {
    // The colon itself still starts on the wide grid, at 14 * 18 = 252 for large glyphs at 96 DPI;
    // the point follows one narrow width later, at 257.
    if (glyph <= kGlyphColon) return glyph * m.cellWidth;
    return kGlyphColon * m.cellWidth + (glyph - kGlyphColon) * m.narrowWidth;
}

double GlyphWidth(const GlyphMetrics& m, int glyph) {
    return glyph >= kGlyphColon ? m.narrowWidth : m.cellWidth;
}

int GlyphForCell(char cell) {
    if (cell >= '0' && cell <= '9') return cell - '0';
    switch (cell) {
        case kBlankCell:
            return kGlyphBlank;
        case '-':
            return kGlyphMinus;
        case 'E':
            return kGlyphE;
        case 'r':
            return kGlyphR;
        case ':':
            return kGlyphColon;
        case '.':
            return kGlyphPoint;
        default:
            return -1;
    }
}

// The time formats ignore placeHolders, as their digit count is fixed. Small at 96 DPI with four
// places and an outline: 4 * 13 + 2 = 54 wide, 21 + 2 = 23 high.
PixelSize ControlSize(const GlyphMetrics& m, int format, int placeHolders, bool outline) {
    int places = std::max(placeHolders, 0);
    int narrow = 0;
    switch (format) {
        case dgDecimal:
            narrow = 1;
            break;
        case dgShortTime:
            places = 4;
            narrow = 1;
            break;
        case dgLongTime:
            places = 6;
            narrow = 2;
            break;
        default:
            break;
    }
    const double border = outline ? 2 : 0;
    return {RoundHalfEven(narrow * m.narrowWidth + places * m.cellWidth + border),
            RoundHalfEven(m.cellHeight + border)};
}

PixelSize PictureSize(int pictureIndex) {
    return pictureIndex == 1 ? PixelSize{327, 180} : PixelSize{262, 144};
}

}  // namespace VeskDigitDisplay
