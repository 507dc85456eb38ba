#include "GlyphSheet.h"

#include <algorithm>
#include <array>
#include <vector>

#include "GlyphMetrics.h"

namespace VeskDigitGlyphs {
namespace {

using VeskDigitDisplay::GlyphMetrics;
using VeskDigitDisplay::RoundHalfEven;

// The standard 16-colour palette, except that the three entries the unlit
// segments use are dim (about a tenth of the lit segment's brightness in
// cyan and green, a fifth in red), so that a lit segment stands out at a
// glance; the sheet uses eight of its entries.
const std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(48, 0, 0),    qRgb(0, 56, 0),    qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 56, 64),   qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
constexpr int kBlack = 0;
constexpr int kWhite = 15;
// Bright and dark palette entries per colour row: cyan, green, red.
constexpr int kBright[3] = {14, 10, 9};
constexpr int kDark[3] = {6, 2, 1};

struct Point {
    double x;
    double y;
};

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
enum : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };
constexpr unsigned kSegments[14] = {
    A | B | C | D | E | F,      // 0
    B | C,                      // 1
    A | B | D | E | G,          // 2
    A | B | C | D | G,          // 3
    B | C | F | G,              // 4
    A | C | D | F | G,          // 5
    A | C | D | E | F | G,      // 6
    A | B | C,                  // 7
    A | B | C | D | E | F | G,  // 8
    A | B | C | D | F | G,      // 9
    0,                          // blank
    G,                          // minus
    A | D | E | F | G,          // E
    E | G,                      // r
};

// True when (x, y) lies inside the convex polygon (either winding).
bool Inside(const std::vector<Point>& polygon, double x, double y) {
    int sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % polygon.size()];
        const double cross = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// Sets every pixel whose centre lies in the polygon, within the block.
void Fill(QImage& image, const QRect& block, const std::vector<Point>& polygon, int colour) {
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x) {
            if (Inside(polygon, x - block.left() + 0.5, y - block.top() + 0.5)) {
                image.setPixel(x, y, static_cast<uint>(colour));
            }
        }
    }
}

// A segment lying along x from x0 to x1 at height yc, pointed at both ends.
std::vector<Point> Horizontal(double x0, double x1, double yc, double t) {
    const double h = t / 2;
    return {{x0, yc}, {x0 + h, yc - h}, {x1 - h, yc - h},
            {x1, yc}, {x1 - h, yc + h}, {x0 + h, yc + h}};
}

std::vector<Point> Vertical(double y0, double y1, double xc, double t) {
    const double h = t / 2;
    return {{xc, y0}, {xc + h, y0 + h}, {xc + h, y1 - h},
            {xc, y1}, {xc - h, y1 - h}, {xc - h, y0 + h}};
}

std::vector<Point> Square(double x, double y, double t) {
    return {{x, y}, {x + t, y}, {x + t, y + t}, {x, y + t}};
}

// Box of the seven segments inside a cell of w x h pixels.
struct Frame {
    double left, right, top, bottom, thickness;
};

Frame FrameFor(int w, int h) {
    const int thickness = std::max(2, RoundHalfEven(w / 6.0));
    const int left = RoundHalfEven(w * 0.18);
    const int right = w - std::max(1, RoundHalfEven(w * 0.08));
    const int top = std::max(1, RoundHalfEven(h * 0.07));
    int bottom = h - top;
    // Keep the middle segment on whole pixels.
    if ((bottom - top - thickness) % 2 != 0) --bottom;
    return {double(left), double(right), double(top), double(bottom), double(thickness)};
}

void DrawDigitCell(QImage& image, const QRect& block, unsigned lit, int row) {
    const Frame f = FrameFor(block.width(), block.height());
    const double t = f.thickness;
    const double gap = 1.0;
    const double middle = (f.top + f.bottom) / 2;
    const std::vector<Point> segments[7] = {
        Horizontal(f.left + gap, f.right - gap, f.top + t / 2, t),           // a
        Vertical(f.top + t / 2 + gap, middle - gap, f.right - t / 2, t),     // b
        Vertical(middle + gap, f.bottom - t / 2 - gap, f.right - t / 2, t),  // c
        Horizontal(f.left + gap, f.right - gap, f.bottom - t / 2, t),        // d
        Vertical(middle + gap, f.bottom - t / 2 - gap, f.left + t / 2, t),   // e
        Vertical(f.top + t / 2 + gap, middle - gap, f.left + t / 2, t),      // f
        Horizontal(f.left + gap, f.right - gap, middle, t),                  // g
    };
    for (int s = 0; s < 7; ++s) {
        const bool on = (lit >> s) & 1u;
        Fill(image, block, segments[s], on ? kBright[row % 3] : kDark[row % 3]);
    }
}

// Colon and point: square dots of the segment thickness, placed on the
// heights of the digit cells' segments.
void DrawNarrowCell(QImage& image, const QRect& block, const Frame& f, bool colon, int row) {
    const double t = f.thickness;
    const double x = std::floor((block.width() - t) / 2);
    const double middle = (f.top + f.bottom) / 2;
    const int bright = kBright[row % 3];
    if (colon) {
        Fill(image, block, Square(x, std::floor((f.top + middle) / 2), t), bright);
        Fill(image, block, Square(x, std::floor((middle + f.bottom) / 2 - t), t), bright);
    } else {
        Fill(image, block, Square(x, f.bottom - t, t), bright);
    }
}

QRect BlockOf(const GlyphMetrics& m, int glyph, int row) {
    const int colour = row % 3;
    return QRect(RoundHalfEven(VeskDigitDisplay::GlyphLeft(m, glyph)),
                 RoundHalfEven(VeskDigitDisplay::RowTop(m, colour)),
                 RoundHalfEven(VeskDigitDisplay::GlyphWidth(m, glyph)),
                 RoundHalfEven(m.cellHeight));
}

}  // namespace

QImage DrawGlyphSheet(int pictureIndex) {
    const auto size = VeskDigitDisplay::PictureSize(pictureIndex);
    QImage image(size.width, size.height, QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
    image.fill(kBlack);

    const int dpi = VeskDigitDisplay::kPictureDpi[pictureIndex];
    const GlyphMetrics small = VeskDigitDisplay::MetricsFor(dpi, false);
    const GlyphMetrics large = VeskDigitDisplay::MetricsFor(dpi, true);

    // Right of the small rows there are no glyphs: white.
    const int glyphsEnd = RoundHalfEven(
        VeskDigitDisplay::GlyphLeft(small, VeskDigitDisplay::kGlyphPoint) + small.narrowWidth);
    const int smallRowsEnd = RoundHalfEven(large.rowBase);
    for (int y = 0; y < smallRowsEnd; ++y) {
        for (int x = glyphsEnd; x < size.width; ++x) image.setPixel(x, y, kWhite);
    }

    for (int row = 0; row < 6; ++row) {
        const GlyphMetrics& m = row < 3 ? small : large;
        const Frame digitFrame = FrameFor(RoundHalfEven(m.cellWidth), RoundHalfEven(m.cellHeight));
        for (int glyph = 0; glyph < VeskDigitDisplay::kGlyphCount; ++glyph) {
            const QRect block = BlockOf(m, glyph, row);
            if (glyph < VeskDigitDisplay::kGlyphColon) {
                DrawDigitCell(image, block, kSegments[glyph], row);
            } else {
                DrawNarrowCell(image, block, digitFrame, glyph == VeskDigitDisplay::kGlyphColon,
                               row);
            }
        }
    }
    return image;
}

const char* GlyphSheetFileName(int pictureIndex) {
    return pictureIndex == 1 ? "glyphs120.png" : "glyphs96.png";
}

}  // namespace VeskDigitGlyphs
