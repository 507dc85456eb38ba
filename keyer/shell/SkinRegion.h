#pragma once
// The shape of a skin: the rectangles that make up the window region built
// from a skin picture. Plain C++ over the picture's bytes, as a 24-bit
// device-independent picture holds them: rows stored bottom-up (the first
// stored row is the picture's bottom line), three bytes per pixel in the
// order blue, green, red, each row padded to a multiple of 4 bytes.

#include <cstdint>
#include <vector>

namespace vesk {

// Right and bottom edges exclusive; client pixels, y downwards.
struct RegionRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RegionRect&) const = default;
};

// Width × 3 + 3 with the two lowest bits cleared.
inline int BytesPerScanLine(int width) {
    return (width * 3 + 3) & ~3;
}

// The transparent colour value that asks for the first stored pixel's colour.
inline constexpr uint32_t kTransparentFromPicture = 1;

// Builds a region from a picture: one rectangle per run of pixels that
// differ from the transparent colour, per line. A pixel's colour value is
// composed of its first, second and third stored bytes as the red, green and
// blue parts (&H00BBGGRR). transColor is in-out: kTransparentFromPicture is
// replaced by the colour of the first stored pixel (the picture's
// bottom-left pixel); any other value is the colour to leave out. The rows
// are read straight from the bytes; the rectangles come out line by line
// from the picture's bottom line upwards, left to right within a line.
std::vector<RegionRect> ScanPicture(const uint8_t* bits, int width, int height,
                                    uint32_t& transColor);

}  // namespace vesk
