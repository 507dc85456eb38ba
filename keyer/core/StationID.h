#pragma once
// Station identification: the one recorded identification ("StnID.wav"),
// sent on demand with cmdStationID and then every 10 minutes by the
// identification clock TimerIDClock, which shows its countdown on dbxIDTimer.
// An identification pauses whatever else plays (the receive loop, a replay,
// a message send) and resumes it afterwards; during a bulletin it pauses the
// bulletin instead and plays with the transmitter still keyed.

#include <cstdint>
#include <filesystem>
#include <string>

namespace vesk {

class ZelvoControl;

inline constexpr int64_t kIDIntervalSeconds = 600;
// The countdown turns red when this many seconds or fewer remain.
inline constexpr int64_t kIDWarningSeconds = 5;

// <program folder>/StationIDMessage/StnID.wav
std::filesystem::path StationIDFilePath(const std::filesystem::path& programFolder);

// The present time of day minus a due time, in seconds, brought into the
// half day around zero: a due time past midnight is held as more than
// 24 hours, and is still seconds away (negative) just before midnight and
// reached just after it.
int64_t SecondsPastDue(int64_t now, int64_t due);

// The first wall-clock ten-minute mark (hh:m0:00) after the time of day
// `now` in seconds; midnight is 86400.
int64_t NextTenMinuteMark(int64_t now);

// Plays the identification. Outside a bulletin it first pauses the receive
// loop, a replay and a send (noting which in PausedRXRecord, PausedRXReplay
// and PausedTXPlay), keys the transmitter (unless MonitorOnly), lights the
// lamps and starts TimerStationID, which resumes them at the end. During a
// bulletin it only plays: the bulletin keeps the transmitter keyed and the
// caller waits for the end. Without an identification file nothing at all
// happens and it returns false. The file is checked before anything is
// paused or keyed: one that cannot be played is told to the operator and
// nothing happens either. A play that cannot start ends the identification
// at once (EndStationID); false then too.
bool SendStationID(ZelvoControl& k, bool duringBulletin);

// "Pause" or "Resume" the activities the flags name; any other text does
// nothing.
void PauseOrResume(ZelvoControl& k, const std::string& action, bool rxRecord, bool rxReplay,
                   bool txPlay);

// One tick of TimerStationID: once the identification has stopped, releases
// the transmitter unless an interrupted send or replay on the air goes on,
// and resumes what was paused.
void StationIDTick(ZelvoControl& k);
// The end of an identification outside a bulletin, once its play has
// stopped or could not start: the transmitter released (unless an
// interrupted send or replay on the air goes on), and what was paused
// resumed.
void EndStationID(ZelvoControl& k);

// Left click on cmdStationID outside recording (Alt+S): an identification
// now, and the clock started from it.
void ManualStationID(ZelvoControl& k);
// Right click on cmdStationID (Ctrl+S): the clock stops.
void StopIDClock(ZelvoControl& k);
// One tick of TimerIDClock: the countdown, and the identification when due.
void IDClockTick(ZelvoControl& k);

// Left click on cmdStationID while recording is armed: records the
// identification, at most DVK-TX-MSG-LEN long.
void StartIDRecording(ZelvoControl& k);
// One tick of TimerStnID: the recording's countdown, and at its end the
// file saved and the lamps set.
void StnIDTick(ZelvoControl& k);

// cmdStationID's tool tip as the pointer moves over it.
std::string StationIDToolTip(const ZelvoControl& k);

// cmdStationID (left and right button, tool tip), TimerStationID,
// TimerIDClock and TimerStnID.
void RegisterStationID(ZelvoControl& k);

}  // namespace vesk
