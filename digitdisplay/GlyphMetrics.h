// Where the glyphs lie in the two glyph pictures and how large the control
// gets. Plain C++, shared by the control and the glyph picture generator.
#pragma once

#include <string_view>

namespace VeskDigitDisplay {

// The screen resolutions the glyph pictures are made for.
inline constexpr int kPictureDpi[2] = {96, 120};

// Glyph index within a row: digits 0-9 by value, then these.
inline constexpr int kGlyphBlank = 10;
inline constexpr int kGlyphMinus = 11;
inline constexpr int kGlyphE = 12;
inline constexpr int kGlyphR = 13;
inline constexpr int kGlyphColon = 14;
inline constexpr int kGlyphPoint = 15;
inline constexpr int kGlyphCount = 16;

// Metrics in pixels of the picture; fractional at 120 DPI.
struct GlyphMetrics {
    double cellWidth = 0;
    double cellHeight = 0;
    double narrowWidth = 0;
    double rowBase = 0;  // top of the blue (first) row of this size
};

// Nearest whole number, halves to the even neighbour.
int RoundHalfEven(double value);

// The picture made for the DPI nearer to dpi (ties go to 96): 0 or 1.
int PictureIndexForDpi(int dpi);

// Metrics for a system DPI and size; DPIs other than 96 and 120 get those of
// the nearer picture.
GlyphMetrics MetricsFor(int dpi, bool large);

// Top of the row for colour k (0 blue, 1 green, 2 red), unrounded.
double RowTop(const GlyphMetrics& m, int colour);

// Left edge of glyph n in its row, unrounded.
double GlyphLeft(const GlyphMetrics& m, int glyph);

// Width of glyph n: the narrow width for colon and point.
double GlyphWidth(const GlyphMetrics& m, int glyph);

// Glyph index for one character of a cell text, or -1.
int GlyphForCell(char cell);

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The control's size for its content: places and narrow cells by format,
// plus 2 pixels for the outline.
PixelSize ControlSize(const GlyphMetrics& m, int format, int placeHolders, bool outline);

// Size of a whole glyph picture.
PixelSize PictureSize(int pictureIndex);

}  // namespace VeskDigitDisplay
