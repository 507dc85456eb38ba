/*
 * Paints a row of cells by copying rectangles of pixels out of a ready-made glyph picture.
 * DrawDigits clears the surface, adds the edge and walks the cells from left to right;
 * GlyphMetrics says where each glyph lies, and CopyBlock moves it, clipped at both ends.
 * GlyphPicture supplies the pictures in the 32-bit format that CopyBlock relies on.
 */
#include "DigitPainter.h"

#include <QPainter>
#include <cstring>

namespace VeskDigitDisplay {

void CopyBlock(QImage& dst, int x, int y, const QImage& src, const QRect& from) {
    const QRect source = from.intersected(src.rect());
    if (source.isEmpty()) return;
    // What is clipped off the source's left or top moves the target by as much: with from.x() at
    // -2, copying starts at source column 0 and lands at x + 2.
    const QRect target(x + source.x() - from.x(), y + source.y() - from.y(), source.width(),
                       source.height());
    const QRect clipped = target.intersected(dst.rect());
    if (clipped.isEmpty()) return;
    // The second clip works the other way: a target starting at -3 is cut to 0, so reading starts
    // three columns further into the source.
    const int sx = source.x() + clipped.x() - target.x();
    const int sy = source.y() + clipped.y() - target.y();
    for (int row = 0; row < clipped.height(); ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy + row)) + sx;
        auto* out = reinterpret_cast<QRgb*>(dst.scanLine(clipped.y() + row)) + clipped.x();
        std::memcpy(out, in, sizeof(QRgb) * static_cast<std::size_t>(clipped.width()));
    }
}

namespace {

// A sunken edge of two borders: the outer one dark above and left, light
// below and right; the inner one darkest above and left. Each border is drawn
// bottom and right first, then top and left.
void DrawSunkenEdge(QImage& surface, const QPalette& palette) {
    QPainter painter(&surface);
    auto border = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        if (r.width() <= 0 || r.height() <= 0) return;
        painter.setPen(bottomRight);
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter.setPen(topLeft);
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    };
    const QRect outer = surface.rect();
    border(outer, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    border(outer.adjusted(1, 1, -1, -1), palette.color(QPalette::Shadow),
           palette.color(QPalette::Midlight));
}

}  // namespace

void DrawDigits(QImage& surface, const QImage& glyphs, const DigitDrawing& drawing,
                const QPalette& palette) {
    if (surface.isNull()) return;
    surface.fill(palette.color(QPalette::Window));
    const int offset = drawing.outline ? 1 : 0;
    // Drawn before the cells, which start at pixel 1 and so cover the inner border wherever they
    // lie.
    if (drawing.outline) DrawSunkenEdge(surface, palette);

    const GlyphMetrics& m = drawing.metrics;
    const int top = RoundHalfEven(RowTop(m, drawing.colour));
    const int height = RoundHalfEven(m.cellHeight);
    int x = 0;
    for (const char cell : drawing.cells) {
        const int glyph = GlyphForCell(cell);
        // An unknown character is skipped and takes up no width.
        if (glyph < 0) continue;
        const double width = GlyphWidth(m, glyph);
        const QRect from(RoundHalfEven(GlyphLeft(m, glyph)), top, RoundHalfEven(width), height);
        CopyBlock(surface, offset + x, offset, glyphs, from);
        // Rounded at each step so that blocks meet without gaps: at 22.5 pixels a cell, x runs 0,
        // 22, 44 and each block is 22 wide.
        x = RoundHalfEven(x + width);
    }
}

// Both pictures are loaded on the first call and kept until the program ends. An index other than
// 1 gives the 96 DPI picture.
const QImage& GlyphPicture(int index) {
    static const QImage pictures[2] = {QImage(QStringLiteral(":/VeskDigitDisplay/glyphs96.png"))
                                           .convertToFormat(QImage::Format_RGB32),
                                       QImage(QStringLiteral(":/VeskDigitDisplay/glyphs120.png"))
                                           .convertToFormat(QImage::Format_RGB32)};
    return pictures[index == 1 ? 1 : 0];
}

}  // namespace VeskDigitDisplay
