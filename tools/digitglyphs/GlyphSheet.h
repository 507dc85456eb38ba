// Draws the glyph pictures of the digit display: six rows of seven-segment
// cells (small cyan, green, red, then large cyan, green, red), each row the
// digits 0-9, blank, minus, E, r, then the narrow colon and point.
#pragma once

#include <QImage>

namespace VeskDigitGlyphs {

// Picture 0 (262 x 144, 96 DPI) or 1 (327 x 180, 120 DPI), 16 colours.
QImage DrawGlyphSheet(int pictureIndex);

// File name of a picture in the digitdisplay folder.
const char* GlyphSheetFileName(int pictureIndex);

}  // namespace VeskDigitGlyphs
