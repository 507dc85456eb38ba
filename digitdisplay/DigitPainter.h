// Draws a cell text onto the control's surface by block copies from a glyph
// picture.
#pragma once

#include <QImage>
#include <QPalette>
#include <string_view>

#include "GlyphMetrics.h"

namespace VeskDigitDisplay {

struct DigitDrawing {
    std::string_view cells;
    GlyphMetrics metrics;
    int colour = 0;  // row of the picture: 0 blue, 1 green, 2 red
    bool outline = false;
};

// Clears surface to the palette's window colour, draws the sunken outline if
// asked and copies one block per cell from glyphs, unchanged.
void DrawDigits(QImage& surface, const QImage& glyphs, const DigitDrawing& drawing,
                const QPalette& palette);

// Copies a block of src (clipped to both pictures) to (x, y) of dst; both
// pictures are 32-bit RGB.
void CopyBlock(QImage& dst, int x, int y, const QImage& src, const QRect& from);

// Glyph picture 0 (96 DPI) or 1 (120 DPI) from the library's resources, as
// 32-bit RGB.
const QImage& GlyphPicture(int index);

}  // namespace VeskDigitDisplay
