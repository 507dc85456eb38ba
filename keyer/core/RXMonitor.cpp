#include "core/RXMonitor.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "audio/MediaErrors.h"
#include "audio/WaveRecording.h"
#include "core/AudioRouting.h"
#include "core/StopCommand.h"
#include "core/TransmitSwitch.h"
#include "core/Waits.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {

int32_t LoopLength(ZelvoControl& k) {
    return k.Settings().Wave.RXLoopLen;
}

int32_t ToMs(long value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// A new pass began now: it ends loopLen milliseconds later by the clock.
void BeginPass(ZelvoControl& k, int32_t loopLen) {
    MainState& st = k.State();
    st.lRXLoopRestartTick =
        static_cast<int32_t>(k.Host().TickCount() + static_cast<uint32_t>(loopLen));
    st.lRXLoopPassLength = loopLen;
}

// The loop tick's stop: the device stopped where it is, the timer with it.
void StopLoop(ZelvoControl& k, WaveRecording& wave) {
    wave.MciStopUnlessStopped(kRXLoopDevice);
    k.State().bRXLoopRecording = false;
    k.StopTimer(k.Timers().TimerRecordRXLoop);
}

void EndReplay(ZelvoControl& k);

void StartReplay(ZelvoControl& k, bool local) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    CompletePendingLoopStop(k);
    c.shpPlay->SetLit(true);
    if (!local) c.shpXmit->SetLit(true);
    st.bRXReplayLocal = local;
    st.bRXReplay = true;
    st.bRXLoopRecording = false;
    st.bRXReplayFirstPart = true;
    WaveRecording wave = k.Wave();
    const long length = wave.MciStatusLength(kRXLoopDevice);
    PlayNextOn(k, local ? OutputRole::Monitor : OutputRole::Transmit);
    const int code = wave.ReplayRXLoop(st.lRXLoopPosition, length, LoopLength(k));
    k.StartTimer(k.Timers().TimerRXPlayBack);
    c.cmdPlay->SetToolTip("Pause RX Monitor Audio Playback");
    // A replay that cannot play (no sound device) ends at once and keys
    // nothing; the media layer has told the operator.
    if (code != kMediaOk) {
        EndReplay(k);
        return;
    }
    if (!local) c.shpXmit->SetLit(SwitchTxRx(k, "TX"));
}

// The end of a replay: released when it went over the air, then the Stop
// command, which ends the replay.
void EndReplay(ZelvoControl& k) {
    if (!k.State().bRXReplayLocal) SwitchTxRx(k, "RX");
    StopCommand(k, kLeftButton);
    k.StopTimer(k.Timers().TimerRXPlayBack);
}

void TogglePause(ZelvoControl& k) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    MCICommands mci(k.Media());
    if (!st.bRXReplayPaused) {
        mci.MciPause(kRXLoopDevice);
        k.StartTimer(k.Timers().TimerRXPaused);
        c.cmdPlay->SetToolTip("Resume RX Monitor Audio Playback");
        st.bRXReplayPaused = true;
    } else {
        mci.MciResume(kRXLoopDevice);
        k.StopTimer(k.Timers().TimerRXPaused);
        c.shpPlay->SetLit(true);
        c.cmdPlay->SetToolTip("Pause RX Monitor Audio Playback");
        st.bRXReplayPaused = false;
    }
}

}  // namespace

std::string RecordToolTip(int32_t loopLenMs) {
    // nearbyint rounds halves to even in the default rounding mode.
    const long seconds = std::lrint(loopLenMs / 1000.0);
    return "Record RX Monitor Audio: " + std::to_string(seconds) + " Second Loop";
}

bool RestartTickPassed(uint32_t now, int32_t restartTick, int32_t passLength) {
    const int32_t ahead = static_cast<int32_t>(static_cast<uint32_t>(restartTick) - now);
    return ahead < 0 || ahead > std::max<int32_t>(passLength, 0);
}

void OpenRXLoopDevice(ZelvoControl& k, bool closeFirst) {
    WaveRecording wave = k.Wave();
    wave.OpenRXLoop(closeFirst);
    wave.SetRXLoopFormat(k.Settings().Wave.RXFormat);
}

void ReopenRXLoop(ZelvoControl& k) {
    OpenRXLoopDevice(k, true);
}

void RXLoopTick(ZelvoControl& k) {
    MainState& st = k.State();
    WaveRecording wave = k.Wave();
    const int32_t loopLen = LoopLength(k);
    st.lRXLoopPosition = ToMs(wave.MciStatusPosition(kRXLoopDevice));
    if (!st.bRXLoopRecording && !st.bRXLoopStopRequest) {
        // A fresh start.
        wave.StartRXLoopRecording(loopLen);
        BeginPass(k, loopLen);
        st.bRXLoopRecording = true;
    } else if (!st.bRXLoopRecording && st.bRXLoopStopRequest) {
        // A start after a stop; the pass ends at the restart tick it had.
        wave.RestartRXLoopRecording(loopLen);
        st.bRXLoopRecording = true;
        st.bRXLoopStopRequest = false;
    } else if (st.bRXLoopRecording && st.bRXLoopStopRequest) {
        StopLoop(k, wave);
        return;
    }
    if (RestartTickPassed(k.Host().TickCount(), st.lRXLoopRestartTick, st.lRXLoopPassLength)) {
        wave.RestartRXLoopRecording(loopLen);
        BeginPass(k, loopLen);
        st.bRXLoopRecording = true;
        st.bRXLoopStopRequest = false;
    }
}

void CompletePendingLoopStop(ZelvoControl& k) {
    MainState& st = k.State();
    if (!st.bRXLoopRecording || !st.bRXLoopStopRequest) return;
    WaveRecording wave = k.Wave();
    st.lRXLoopPosition = ToMs(wave.MciStatusPosition(kRXLoopDevice));
    StopLoop(k, wave);
}

void RXPlayBackTick(ZelvoControl& k) {
    MainState& st = k.State();
    WaveRecording wave = k.Wave();
    // Still playing, or paused. A device that no longer answers (closed)
    // has ended, so a replay on the air cannot stay keyed.
    if (!PlayHasEnded(wave.MciStatusMode(kRXLoopDevice))) return;
    const int32_t loopLen = LoopLength(k);
    if (st.bRXReplayFirstPart) {
        st.bRXReplayFirstPart = false;
        const long length = wave.MciStatusLength(kRXLoopDevice);
        if (length >= loopLen - 100) {
            // The newer audio: from the start of the device to the stop
            // point; a play that cannot start ends the replay here.
            PlayNextOn(k, st.bRXReplayLocal ? OutputRole::Monitor : OutputRole::Transmit);
            if (wave.ReplayRXLoop(0, st.lRXLoopPosition, loopLen) == kMediaOk) return;
        }
    }
    EndReplay(k);
}

void RecordCommand(ZelvoControl& k) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    const MainTimers& t = k.Timers();
    if (k.TimerRuns(t.TimerRecordLed)) {
        // The loop is paused (or a recording is armed): resume it.
        k.StopTimer(t.TimerRecordLed);
        MCICommands(k.Media()).MciResume(kRXLoopDevice);
        c.shpRecord->SetLit(true);
        k.StartTimer(t.TimerRecordRXLoop);
        return;
    }
    // A Stop whose tick has not come yet would otherwise swallow this Record.
    CompletePendingLoopStop(k);
    // The device records or replays, not both: a replay that runs ends first,
    // as at its own end, so that an on-air replay does not keep the
    // transmitter keyed over a recording.
    if (st.bRXReplay && k.TimerRuns(t.TimerRXPlayBack)) EndReplay(k);
    if (!c.shpRecord->Lit()) {
        c.shpRecord->SetLit(true);
        c.cmdSaveRXBuffer->SetEnabled(false);
    }
    c.cmdStop->SetToolTip("Stop Recording RX Audio");
    c.cmdPlay->SetEnabled(false);
    k.StartTimer(t.TimerRecordRXLoop);
    // The next tick starts a fresh pass from position 0, also while the loop
    // records; after a Stop it starts again from 0 within the running pass.
    if (!st.bRXLoopStopRequest) st.bRXLoopRecording = false;
}

void PlayCommand(ZelvoControl& k) {
    if (!k.C().cmdPlay->Enabled()) return;
    if (k.C().shpPlay->Lit() || k.State().bRXReplayPaused) {
        // Pause or resume the replay. The Play lamp lit by another playback
        // (a message being sent) leaves the loop device alone.
        if (k.State().bRXReplay) TogglePause(k);
        return;
    }
    StartReplay(k, true);
}

void PlayOnAirCommand(ZelvoControl& k) {
    if (!k.C().cmdPlay->Enabled()) return;
    if (k.C().shpPlay->Lit() || k.State().bRXReplayPaused) return;
    StartReplay(k, false);
}

void PauseRXMonitor(ZelvoControl& k, bool loop, bool replay) {
    ZelvoControls& c = k.C();
    const MainTimers& t = k.Timers();
    MCICommands mci(k.Media());
    if (loop) {
        k.StopTimer(t.TimerRecordRXLoop);
        c.shpRecord->SetLit(false);
        mci.MciPause(kRXLoopDevice);
        k.StartTimer(t.TimerRecordLed);
    }
    if (replay) {
        k.StopTimer(t.TimerRXPlayBack);
        c.shpPlay->SetLit(false);
        c.shpXmit->SetLit(false);
        mci.MciPause(kRXLoopDevice);
    }
}

void ResumeRXMonitor(ZelvoControl& k, bool loop, bool replay) {
    ZelvoControls& c = k.C();
    const MainTimers& t = k.Timers();
    if (loop || replay) MCICommands(k.Media()).MciResume(kRXLoopDevice);
    if (loop) {
        k.StopTimer(t.TimerRecordLed);
        c.shpRecord->SetLit(true);
        k.StartTimer(t.TimerRecordRXLoop);
    }
    if (replay) {
        if (!k.State().bRXReplayLocal) c.shpXmit->SetLit(SwitchTxRx(k, "TX"));
        c.shpPlay->SetLit(true);
        k.StartTimer(t.TimerRXPlayBack);
    }
}

void RegisterRXMonitor(ZelvoControl& k) {
    k.OnMouseUp("cmdRecord", [&k](int button, int) {
        if (button == kLeftButton) RecordCommand(k);
    });
    k.OnMouseMove("cmdRecord",
                  [&k](int, int) { k.C().cmdRecord->SetToolTip(RecordToolTip(LoopLength(k))); });
    k.OnMouseUp("cmdPlay", [&k](int button, int) {
        if (button == kLeftButton)
            PlayCommand(k);
        else if (button == kRightButton)
            PlayOnAirCommand(k);
    });
    k.OnTimer(k.Timers().TimerRecordRXLoop, [&k] { RXLoopTick(k); });
    k.OnTimer(k.Timers().TimerRXPlayBack, [&k] { RXPlayBackTick(k); });
}

}  // namespace vesk
