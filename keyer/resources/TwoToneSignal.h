#pragma once
// The two-tone test signal that the keyer ships as Tune/TTP.wav: two sine
// tones of equal level, by default 700 Hz and 1900 Hz (not harmonically
// related, both well inside a voice transmitter's passband), so that a
// transmitter's intermodulation can be judged while it is tuned. Each tone
// is a quarter of full scale, so the sum peaks at half scale (-6 dBFS) and
// leaves the transmitter's audio input room; the signal fades in and out
// over 20 ms so that it starts and ends without a click.

#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

struct TwoToneParams {
    int rate = 11025;      // samples per second
    int lengthMs = 5000;   // length of the signal
    double lowHz = 700.0;  // the two tones
    double highHz = 1900.0;
    double toneLevel = 0.25;  // each tone's amplitude, of full scale
    int fadeMs = 20;          // fade in and fade out
};

// The signal as 16-bit mono samples.
std::vector<int16_t> TwoToneSamples(const TwoToneParams& params);

// Writes the signal as a RIFF WAVE file (PCM, 16 bit, mono), replacing a
// file there. False, with the reason in error, when it cannot be written.
bool WriteTwoToneWave(const std::string& path, const TwoToneParams& params,
                      std::string* error = nullptr);

}  // namespace vesk
