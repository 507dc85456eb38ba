#include "core/StationID.h"

#include "audio/MediaErrors.h"
#include "audio/ShortPath.h"
#include "audio/WaveRecording.h"
#include "core/MessageMemories.h"
#include "core/PlayFailure.h"
#include "core/RXMonitor.h"
#include "core/TransmitSwitch.h"
#include "core/Waits.h"
#include "core/ZelvoControl.h"
#include "store/GroupFolders.h"

namespace vesk {

namespace {

constexpr const char* kIDRecordingDevice = "StationIDMessage";
constexpr const char* kBulletinDevice = "mp3";
constexpr int64_t kSecondsPerDay = 86400;
// After a play that was waited for, the next one starts half a second later.
constexpr uint32_t kSettleMs = 500;

// The Play-lamp blinker of a paused replay rests while an identification
// lights the lamp, and is given back its state afterwards.
class BlinkerRest {
public:
    explicit BlinkerRest(ZelvoControl& k) : k_(k), ran_(k.TimerRuns(k.Timers().TimerRXPaused)) {
        k_.StopTimer(k_.Timers().TimerRXPaused);
    }
    void Restore() {
        if (ran_) k_.StartTimer(k_.Timers().TimerRXPaused);
    }

private:
    ZelvoControl& k_;
    bool ran_;
};

// The clock's identification inside a bulletin on the air.
void IdentifyDuringBulletin(ZelvoControl& k) {
    MainState& st = k.State();
    const uint32_t start = k.Host().TickCount();
    k.PauseResumeBulletin(true);
    k.WaitWhileDevicePlays(kBulletinDevice, kSettleMs);
    st.SendingID = true;
    if (SendStationID(k, true)) k.WaitWhileDevicePlays(st.IDDevice, kSettleMs);
    st.SendingID = false;
    k.PauseResumeBulletin(false);
    st.lBulletinPausedMs += static_cast<uint32_t>(k.Host().TickCount() - start);
}

// The clock's identification while a send runs. The message's present play ends first; the send is
// then paused for the identification (if it still runs) and resumed by
// TimerStationID.
void IdentifyDuringSend(ZelvoControl& k) {
    MainState& st = k.State();
    // While this waits, the send's own tick must not go on to its next loop
    // inside the wait: the identification would then wait for the whole send.
    st.IDWaitingForPlay = true;
    k.WaitWhileDevicePlays(st.MessageDevice, kSettleMs);
    st.IDWaitingForPlay = false;
    if (SendStationID(k, false)) k.WaitWhileDevicePlays(st.IDDevice, kSettleMs);
}

// The clock's identification while no message is sent.
void IdentifyNow(ZelvoControl& k) {
    BlinkerRest blinker(k);
    if (SendStationID(k, false) && k.Settings().Group.IDPause)
        k.WaitWhileDevicePlays(k.State().IDDevice);
    blinker.Restore();
}

// The clock's identification, whichever case applies, and the next due time.
void ClockIdentification(ZelvoControl& k) {
    MainState& st = k.State();
    if (st.SendingID) {
        // An identification is already on the air (the operator's, or the
        // one that the ten-minute mark fell into): it counts as this one,
        // and a second one in a row would undo the pauses it made.
        k.WaitWhileDevicePlays(st.IDDevice, kSettleMs);
    } else if (k.Settings().News.PlayingNews) {
        IdentifyDuringBulletin(k);
    } else if (SendRunning(k)) {
        IdentifyDuringSend(k);
    } else {
        IdentifyNow(k);
    }
    k.C().dbxIDTimer->SetDigitColor(dgBlue);
    st.IDDueTime = k.TimeOfDay() + kIDIntervalSeconds;
}

}  // namespace

std::filesystem::path StationIDFilePath(const std::filesystem::path& programFolder) {
    return programFolder / kStationIDFolder / kStationIDFile;
}

int64_t SecondsPastDue(int64_t now, int64_t due) {
    int64_t d = (now - due) % kSecondsPerDay;
    if (d > kSecondsPerDay / 2) d -= kSecondsPerDay;
    if (d <= -kSecondsPerDay / 2) d += kSecondsPerDay;
    return d;
}

int64_t NextTenMinuteMark(int64_t now) {
    return (now / kIDIntervalSeconds + 1) * kIDIntervalSeconds;
}

bool SendStationID(ZelvoControl& k, bool duringBulletin) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    const MainTimers& t = k.Timers();
    const std::string path = StationIDFilePath(k.ProgramFolder()).string();
    const std::string device = GetShortPath(path);
    // No identification recorded: nothing would play and nothing would end
    // the identification, so nothing is paused or keyed.
    if (device.empty()) return false;
    // A recording that cannot be played is told, and nothing is paused or
    // keyed for it either.
    if (!FileCanPlay(k, path, device)) return false;

    if (!duringBulletin) {
        st.PausedRXRecord = k.TimerRuns(t.TimerRecordRXLoop);
        st.PausedRXReplay = k.TimerRuns(t.TimerRXPlayBack);
        st.PausedTXPlay = k.TimerRuns(t.TimerTXPlayback);
        // A send between its loops has released the transmitter itself.
        st.PausedTXKeyed = st.PausedTXPlay && c.shpXmit->Lit();
        PauseOrResume(k, "Pause", st.PausedRXRecord, st.PausedRXReplay, st.PausedTXPlay);
    }
    st.IDDevice = device;
    st.SendingID = true;
    st.IDPortErrorShown = false;
    if (!duringBulletin) {
        if (!st.MonitorOnly) {
            if (!c.shpXmit->Lit()) c.shpXmit->SetLit(true);
            SwitchTxRx(k, "TX", &st.IDPortErrorShown);
        }
        if (!c.shpPlay->Lit()) c.shpPlay->SetLit(true);
        k.StartTimer(t.TimerStationID);
    }
    const int code = k.Wave().MciPlayWaveFile(WaveRecording::kPlaybackAlias, st.IDDevice);
    if (code == kMediaOk) return true;
    // The play could not start (the file went bad, or the sound device is
    // gone): the identification ends at once, as at the end of its play,
    // releasing the transmitter and resuming what it paused.
    TellPlayFailed(k, path, code);
    if (duringBulletin)
        st.SendingID = false;
    else
        EndStationID(k);
    return false;
}

void PauseOrResume(ZelvoControl& k, const std::string& action, bool rxRecord, bool rxReplay,
                   bool txPlay) {
    if (action == "Pause") {
        PauseRXMonitor(k, rxRecord, rxReplay);
        if (txPlay) PauseSend(k);
    } else if (action == "Resume") {
        ResumeRXMonitor(k, rxRecord, rxReplay);
        // The send's lamps show the keying it finds.
        if (txPlay) ResumeSend(k, k.C().shpXmit->Lit());
    }
}

void StationIDTick(ZelvoControl& k) {
    const TimerId timer = k.Timers().TimerStationID;
    k.StopTimer(timer);
    if (!PlayHasEnded(k.DeviceMode(k.State().IDDevice))) {
        k.StartTimer(timer);
        return;
    }
    EndStationID(k);
}

void EndStationID(ZelvoControl& k) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    k.StopTimer(k.Timers().TimerStationID);
    st.MonitorOnly = false;
    st.SendingID = false;
    // The transmitter stays keyed only for a send interrupted inside a keyed
    // play (without the receive loop, which records the receiver) or an
    // interrupted replay on the air. A send that was in its pause between
    // loops had released it and keys again itself for its next loop, so the
    // rest of the pause is not a dead carrier.
    if (st.PausedRXRecord || !st.PausedTXPlay || !st.PausedTXKeyed ||
        (st.PausedRXReplay && st.bRXReplayLocal)) {
        c.shpXmit->SetLit(false);
        c.shpPlay->SetLit(false);
        SwitchTxRx(k, "RX", &st.IDPortErrorShown);
    }
    PauseOrResume(k, "Resume", st.PausedRXRecord, st.PausedRXReplay, st.PausedTXPlay);
}

void ManualStationID(ZelvoControl& k) {
    MainState& st = k.State();
    // A click while the identification plays does not start another over
    // it (that would also lose what the first one paused).
    if (st.SendingID) return;
    k.WaitWhileDevicePlays(st.MessageDevice, kSettleMs);
    Control& dbx = *k.C().dbxIDTimer;
    if (dbx.DigitColor() != dgBlue) dbx.SetDigitColor(dgBlue);
    IdentifyNow(k);
    // With the alignment still to be used, the first clocked identification
    // is due at the next wall-clock ten-minute mark, and the countdown shows
    // the time to it.
    const int64_t now = k.TimeOfDay();
    st.IDDueTime = k.Settings().Group.IDSynch ? NextTenMinuteMark(now) : now + kIDIntervalSeconds;
    st.IDClockOn = true;
    k.StartTimer(k.Timers().TimerIDClock);
}

void StopIDClock(ZelvoControl& k) {
    k.State().IDClockOn = false;
    k.StopTimer(k.Timers().TimerIDClock);
    k.ResetIDDisplay();
}

void IDClockTick(ZelvoControl& k) {
    MainState& st = k.State();
    Control& dbx = *k.C().dbxIDTimer;
    GroupState& group = k.Settings().Group;
    if (st.IDClockOn && dbx.DigitFormat() == dgShortTime) {
        const int64_t now = k.TimeOfDay();
        const int64_t past = SecondsPastDue(now, st.IDDueTime);
        dbx.SetText(FormatCountdown(past));
        if (past >= -kIDWarningSeconds && dbx.DigitColor() != dgRed) dbx.SetDigitColor(dgRed);
        // Identify once the due time has been reached or passed, so a tick
        // that comes late never skips one. The alignment with the ten-minute
        // marks is used up by the first clocked identification.
        if (past >= 0) {
            group.IDSynch = false;
            ClockIdentification(k);
        }
    }
    // The tick returns to the event loop without handling pending events
    // itself: a send's tick that fell due at the same moment would
    // otherwise run its whole loop inside this tick, and the clock could not
    // tick again (nor identify) until that send had ended.
}

void StartIDRecording(ZelvoControl& k) {
    const long length = k.Settings().Wave.TXMsgLen;
    k.StopTimer(k.Timers().TimerRecordLed);
    k.C().shpRecord->SetLit(true);
    k.Wave().StartIDRecording(length, k.Settings().Wave.TXFormat);
    StartRecordingClock(k, length);
    k.StartTimer(k.Timers().TimerStnID);
}

void StnIDTick(ZelvoControl& k) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    const TimerId timer = k.Timers().TimerStnID;
    k.StopTimer(timer);
    ShowRecordingCountdown(k);
    // The end: the length was reached, or the Stop command stopped it.
    if (k.DeviceMode(kIDRecordingDevice).find("stopped") == std::string::npos) {
        k.StartTimer(timer);
        return;
    }
    // Saved through a temporary file, so a failed save keeps the old
    // identification; a recording that captured no sound (no input device)
    // is not saved at all.
    if (k.Wave().MciStatusLength(kIDRecordingDevice) > 0) k.Wave().SaveIDRecording();
    if (st.RecordArmed) {
        st.RecordArmed = false;
        c.shpRecord->SetLit(false);
        if (StationIDPresent(k.ProgramFolder())) c.shpStationID->SetLit(true);
    }
    k.ResetIDDisplay();
}

std::string StationIDToolTip(const ZelvoControl& k) {
    if (k.State().RecordArmed) return "Click to Record Station ID Message";
    const std::string& call = k.Settings().Group.CallSign;
    // Without a call sign the tip reads as the button's first one.
    if (call.empty()) return "Send Station ID";
    return "Send " + call + " Station ID";
}

void RegisterStationID(ZelvoControl& k) {
    k.OnMouseUp("cmdStationID", [&k](int button, int) {
        if (button == kLeftButton) {
            if (k.State().RecordArmed)
                StartIDRecording(k);
            else
                ManualStationID(k);
        } else if (button == kRightButton) {
            StopIDClock(k);
        }
    });
    k.OnMouseMove("cmdStationID",
                  [&k](int, int) { k.C().cmdStationID->SetToolTip(StationIDToolTip(k)); });
    k.OnTimer(k.Timers().TimerStationID, [&k] { StationIDTick(k); });
    k.OnTimer(k.Timers().TimerIDClock, [&k] { IDClockTick(k); });
    k.OnTimer(k.Timers().TimerStnID, [&k] { StnIDTick(k); });
}

}  // namespace vesk
