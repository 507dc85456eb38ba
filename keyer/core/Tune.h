#pragma once
// Tuning: the Tune button keys the transmitter for a limited time, either a
// plain carrier (left button, at most 30 s) or while the two-tone test file
// plays (right button, at most 10 s). A second press of the same button, the
// time limit or the Stop command ends it.

#include <cstdint>
#include <filesystem>
#include <string>

namespace vesk {

class ZelvoControl;

inline constexpr uint32_t kCarrierTuneMs = 30000;
inline constexpr uint32_t kTwoToneTuneMs = 10000;

// The two-tone test file the program ships: <program folder>/Tune/TTP.wav.
std::filesystem::path TwoToneFilePath(const std::filesystem::path& programFolder);

// A left press on cmdTune (or Alt+T): carrier tuning on or off.
void ToggleCarrierTune(ZelvoControl& k);
// A right press on cmdTune (or Ctrl+T): two-tone tuning on or off.
void ToggleTwoToneTune(ZelvoControl& k);
// Ends the keying of either kind of tuning: "RX", both lamps dark, the
// tuning timer stopped.
void ReleaseTuning(ZelvoControl& k);
// One tick of TimerTuneCounter: closes the two-tone file once it has played
// to its end, and releases the transmitter once the time limit has passed.
void TuneCounterTick(ZelvoControl& k);

// cmdTune's mouse handler and TimerTuneCounter.
void RegisterTune(ZelvoControl& k);

}  // namespace vesk
