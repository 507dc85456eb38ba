/*
 * Turns a bottom-up picture into one-line rectangles covering the runs of pixels that are not
 * transparent.
 */
#include "shell/SkinRegion.h"

#include <cstddef>

namespace vesk {

namespace {

uint32_t ColourAt(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16;
}

}  // namespace

std::vector<RegionRect> ScanPicture(const uint8_t* bits, int width, int height,
                                    uint32_t& transColor) {
    std::vector<RegionRect> rects;
    if (!bits || width <= 0 || height <= 0) return rects;
    if (transColor == kTransparentFromPicture) transColor = ColourAt(bits);
    const int stride = BytesPerScanLine(width);
    for (int i = 0; i < height; ++i) {
        const uint8_t* row = bits + static_cast<size_t>(i) * stride;
        // Flips the stored row to window coordinates: of 10 rows, row 0 becomes y 9.
        const int y = height - 1 - i;
        int x = 0;
        while (x < width) {
            while (x < width && ColourAt(row + x * 3) == transColor) ++x;
            if (x >= width) break;
            const int xs = x;
            while (x < width && ColourAt(row + x * 3) != transColor) ++x;
            // Colours may vary within a run: with T transparent, TTABTA gives x 2 to 4 and 5 to 6.
            rects.push_back({xs, y, x, y + 1});
        }
    }
    return rects;
}

}  // namespace vesk
