/*
 * Looks up format numbers by scanning one fixed table. Both functions read it, so a number is
 * valid exactly when it has a text.
 */
#include "resources/WaveFormats.h"

#include <array>

namespace vesk {

namespace {

struct FormatEntry {
    int number;
    const char* text;
};

// Alignment is channels times bits / 8, and bytespersec is alignment times samplespersec: 203
// gives 2 x 16 / 8 = 4 and 4 x 11025 = 44100. Keep the array size equal to the number of rows: a
// spare entry would hold number 0 with a null text, and 0 would pass as valid.
constexpr std::array<FormatEntry, 12> kFormats{{
    {101, "alignment 2 bitspersample 16 samplespersec 44100 channels 1 bytespersec 88200"},
    {102, "alignment 2 bitspersample 16 samplespersec 22050 channels 1 bytespersec 44100"},
    {103, "alignment 2 bitspersample 16 samplespersec 11025 channels 1 bytespersec 22050"},
    {104, "alignment 1 bitspersample 8 samplespersec 11025 channels 1 bytespersec 11025"},
    {105, "alignment 1 bitspersample 8 samplespersec 8000 channels 1 bytespersec 8000"},
    {106, "alignment 1 bitspersample 8 samplespersec 6000 channels 1 bytespersec 6000"},
    {201, "alignment 4 bitspersample 16 samplespersec 44100 channels 2 bytespersec 176400"},
    {202, "alignment 4 bitspersample 16 samplespersec 22050 channels 2 bytespersec 88200"},
    {203, "alignment 4 bitspersample 16 samplespersec 11025 channels 2 bytespersec 44100"},
    {204, "alignment 2 bitspersample 8 samplespersec 11025 channels 2 bytespersec 22050"},
    {205, "alignment 2 bitspersample 8 samplespersec 8000 channels 2 bytespersec 16000"},
    {206, "alignment 2 bitspersample 8 samplespersec 6000 channels 2 bytespersec 12000"},
}};

}  // namespace

bool IsValidWaveFormat(int number) {
    for (const auto& f : kFormats)
        if (f.number == number) return true;
    return false;
}

std::string WaveFormatText(int number) {
    for (const auto& f : kFormats)
        if (f.number == number) return f.text;
    return {};
}

}  // namespace vesk
