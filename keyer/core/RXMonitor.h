#pragma once
// The receive monitor: a rolling recording of the receiver's audio on the
// loop device "RX1Loop", replayed locally or over the air, paused, resumed
// and saved. It lives in the main window: the buttons cmdRecord, cmdPlay and
// cmdSaveRXBuffer, the lamps shpRecord, shpPlay and shpXmit, and the timers
// TimerRecordRXLoop (rolling), TimerRXPlayBack (replay watcher), TimerRXPaused
// and TimerRecordLed (the lamp blinkers, run by the window itself).
//
// The device holds the ring: after a stop, 0..lRXLoopPosition is the newest
// pass and lRXLoopPosition..length the older one. A replay plays the older
// span first and then the newer one, so the operator hears the loop in the
// order it was received.

#include <cstdint>
#include <string>

#include "audio/WaveRecording.h"

namespace vesk {

class ZelvoControl;

inline constexpr const char* kRXLoopDevice = WaveRecording::kRXLoopAlias;

// cmdRecord's tool tip for a loop length in milliseconds: whole seconds,
// halves to even ("Record RX Monitor Audio: 15 Second Loop").
std::string RecordToolTip(int32_t loopLenMs);

// True once the tick count has gone past the restart tick. Both are 32-bit
// tick counts that wrap; they are compared by their difference, so a pass
// keeps its length across the wrap. A restart tick further ahead than a
// pass can last (passLength) is stale, from a loop held for weeks, and
// counts as passed.
bool RestartTickPassed(uint32_t now, int32_t restartTick, int32_t passLength);

// Opens the loop device without a file and gives it the RX wave format;
// closeFirst closes it before (the audio is lost, the monitor's state
// stays). Start-up calls it without closing.
void OpenRXLoopDevice(ZelvoControl& k, bool closeFirst);
// What the settings dialog calls after it changed the wave formats, the
// channels, the TX message length or the loop length. A loop that was
// recording records again on the new device from its next restart tick.
void ReopenRXLoop(ZelvoControl& k);

// One tick of TimerRecordRXLoop: reads the record position, starts,
// restarts or stops the pass as the flags ask, and starts the next pass once
// the restart tick has passed.
void RXLoopTick(ZelvoControl& k);
// One tick of TimerRXPlayBack: when the device has stopped, the first part
// of a replay is followed by the second, and the second by the end (switch
// "RX" on the air, then the Stop command).
void RXPlayBackTick(ZelvoControl& k);

// Record (left click on cmdRecord, Alt+R): starts the loop or a fresh pass;
// while the Record lamp blinks, resumes the paused loop instead.
void RecordCommand(ZelvoControl& k);
// Play (left click on cmdPlay, Alt+P): a local replay, or during a replay
// its pause and resume. Nothing while cmdPlay is disabled.
void PlayCommand(ZelvoControl& k);
// Play on air (right click on cmdPlay, Ctrl+P): a replay with the
// transmitter keyed. Nothing while cmdPlay is disabled, a replay plays or
// one is paused.
void PlayOnAirCommand(ZelvoControl& k);

// A Stop asked the loop to stop and its tick has not come yet: stops it now,
// as that tick would, so that a replay or a save never reads a buffer that is
// still being written. The Save command (the name-and-save dialog's RX use)
// calls it first.
void CompletePendingLoopStop(ZelvoControl& k);

// The monitor's parts of the pause and resume around a station ID sent
// outside a bulletin. loop: TimerRecordRXLoop ran (PausedRXRecord); replay:
// TimerRXPlayBack ran (PausedRXReplay). Pausing stops the timer, darkens the
// lamps and pauses the device (the Record lamp blinks for a paused loop);
// resuming resumes the device once, lights the lamps, keys the transmitter
// again for a replay on the air and starts the timers.
void PauseRXMonitor(ZelvoControl& k, bool loop, bool replay);
void ResumeRXMonitor(ZelvoControl& k, bool loop, bool replay);

// The monitor's handlers: cmdRecord (click and hover tool tip), cmdPlay
// (left and right), TimerRecordRXLoop and TimerRXPlayBack.
void RegisterRXMonitor(ZelvoControl& k);

}  // namespace vesk
