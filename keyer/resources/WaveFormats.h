#pragma once
// The program's string table of wave formats. A format number names the
// channel count in its hundreds digit (1 mono, 2 stereo) and the rate and
// sample size in its units digit: 1 = 44100 Hz 16 bit, 2 = 22050 Hz 16 bit,
// 3 = 11025 Hz 16 bit, 4 = 11025 Hz 8 bit, 5 = 8000 Hz 8 bit, 6 = 6000 Hz 8 bit.

#include <string>

namespace vesk {

// The number used when a stored format number is not one of the twelve.
inline constexpr int kDefaultWaveFormat = 203;

// True for 101 to 106 and 201 to 206.
bool IsValidWaveFormat(int number);

// The media command text of a format ("alignment 2 bitspersample 16 ..."),
// or an empty text for a number that names no format.
std::string WaveFormatText(int number);

}  // namespace vesk
