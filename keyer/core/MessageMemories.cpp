// The memories' loops and delay controls, Reset, pressing a memory, the send
// loop, and pause and resume of a send.
#include "core/MessageMemories.h"

#include <string>

#include "audio/MediaErrors.h"
#include "audio/ShortPath.h"
#include "audio/WaveRecording.h"
#include "core/AudioRouting.h"
#include "core/PlayFailure.h"
#include "core/StopCommand.h"
#include "core/TransmitSwitch.h"
#include "core/Waits.h"
#include "core/ZelvoControl.h"
#include "store/FileOperations.h"
#include "store/GroupFolders.h"

namespace vesk {

namespace {

int CountOf(const Control& box) {
    try {
        return std::stoi(box.Text());
    } catch (const std::exception&) {
        return 0;
    }
}

// A playing identification is waited for, then half a second more. The
// wait of a send that ends meanwhile ends with it.
void WaitForIdentification(ZelvoControl& k, const WaitOver& done = {}) {
    k.WaitWhileDevicePlays(k.State().IDDevice, 500, done);
}

// The end of a send: its own Stop, then the send's timers stopped and the
// transmitter released.
void FinishSend(ZelvoControl& k) {
    MainState& st = k.State();
    SendEndStop(k);
    st.StopRequested = false;
    k.StopTimer(k.Timers().TimerTXPlayback);
    k.StopTimer(k.Timers().TimerPortMonitor);
    SwitchTxRx(k, "RX", &st.SendPortErrorShown);
}

void SetLamps(ZelvoControl& k, bool lit) {
    k.C().shpPlay->SetLit(lit);
    k.C().shpXmit->SetLit(lit);
}

// A new send of the message device begins: it has its own number, and its
// port error has not been shown yet.
void BeginSend(ZelvoControl& k, bool keyed) {
    MainState& st = k.State();
    ++st.SendNumber;
    st.SendKeyed = keyed;
    st.SendPortErrorShown = false;
}

// A play of the send that could not start ends the send at once, unkeyed,
// and the operator is told (unless the media layer already told of a
// missing sound device). fileDevice: the path, quoted when it has a blank.
void PlayFailed(ZelvoControl& k, int code, const std::string& fileDevice) {
    FinishSend(k);
    std::string path = fileDevice;
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    TellPlayFailed(k, path, code);
}

// A memory that shows empty although its folder holds an entry named as a
// recording that is no file (a folder, a named pipe, a link to nothing): the
// operator is told at the press what cannot be played; nothing is keyed.
void TellEntryThatIsNoFile(ZelvoControl& k, int n) {
    const std::string& group = k.State().CurrentGroupPath;
    if (group.empty()) return;
    const std::string folder = group + "/" + MemoryFolderName(n);
    const std::string name = FirstWaveNameThatIsNoFile(folder);
    if (!name.empty()) TellPlayFailed(k, folder + "/" + name, kMediaFileNotFound);
}

// The pointer over the memory controls: their tool tips.
void MemoryToolTip(ZelvoControl& k, int n) {
    ZelvoControls& c = k.C();
    Control& button = *c.cmdMessage[n];
    button.SetToolTip("");
    if (k.State().MessageFiles[n].empty()) return;
    const auto& entries = c.lstDVKFiles->Items();
    const std::string entry = n - 1 < static_cast<int>(entries.size()) ? entries[n - 1] : "";
    std::string tip = "Play Message: " + k.State().CurrentGroup + " \\ " + entry;
    if (k.Settings().Window.ViewStyle != 2) {
        if (SendRunning(k))
            tip +=
                " > Loops Remaining: " + c.txtLoops[0]->Text() + " Delay: " + c.txtDelay[n]->Text();
        else
            tip += " > Loops: " + c.txtLoops[n]->Text() + " Delay: " + c.txtDelay[n]->Text();
    }
    button.SetToolTip(tip);
}

void BoxToolTip(ZelvoControl& k, Control& box, const std::string& lead, int n) {
    const auto& entries = k.C().lstDVKFiles->Items();
    if (n - 1 < static_cast<int>(entries.size())) box.SetToolTip(lead + entries[n - 1]);
}

}  // namespace

std::string MemoryFilePath(const ZelvoControl& k, int n) {
    const MainState& st = k.State();
    const std::string& file = st.MessageFiles[n];
    if (file.empty() || st.CurrentGroupPath.empty()) return {};
    return st.CurrentGroupPath + "/Message" + std::to_string(n) + "/" + file;
}

bool SendRunning(const ZelvoControl& k) {
    return k.TimerRuns(k.Timers().TimerTXPlayback);
}

void MemoryMouseDown(ZelvoControl& k, int n) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    if (st.MonitorOnly) {
        st.CurrentLoops = 0;
        st.CurrentDelay = 0;
    } else {
        st.CurrentLoops = CountOf(*c.txtLoops[n]);
        c.txtLoops[0]->SetText(std::to_string(st.CurrentLoops - 1));
        st.CurrentDelay = CountOf(*c.txtDelay[n]);
    }
    if (n - 1 < static_cast<int>(c.lstDVKFiles->Items().size()))
        k.SelectListEntry("lstDVKFiles", n - 1);
}

void MemoryMouseUp(ZelvoControl& k, int n) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    const MainTimers& t = k.Timers();
    st.SelectedSlot = n;
    if (st.RecordArmed) {
        StartMessageRecording(k);
        return;
    }
    if (!c.shpMessage[n]->Lit()) {
        TellEntryThatIsNoFile(k, n);
        return;
    }
    WaitForIdentification(k);
    const std::string path = MemoryFilePath(k, n);

    if (!st.MonitorOnly) {
        // A press while a keyed send runs, in a play or in a pause between
        // loops: the loops and delay of mouse down are in effect, the lamps
        // go dark and the send goes on; its next loop lights them again. A
        // second send never starts inside the first one's wait.
        if (SendRunning(k) && st.SendKeyed) {
            SetLamps(k, false);
            return;
        }
        // Something else plays (it lit the Play lamp): only the lamps.
        if (c.shpPlay->Lit()) {
            if (!c.shpXmit->Lit()) {
                c.shpXmit->SetLit(true);
                SwitchTxRx(k, "TX");
            } else {
                c.shpXmit->SetLit(false);
            }
            c.shpPlay->SetLit(false);
            return;
        }
        // The message is checked before anything is keyed for it: a file
        // that has gone or cannot be played keys nothing.
        const std::string device = GetShortPath(path);
        if (!FileCanPlay(k, path, device)) return;
        BeginSend(k, true);
        if (!c.shpXmit->Lit()) {
            c.shpXmit->SetLit(true);
            SwitchTxRx(k, "TX", &st.SendPortErrorShown);
        } else {
            c.shpXmit->SetLit(false);
        }
        c.shpPlay->SetLit(true);
        st.MessageDevice = device;
        c.cmdStationID->SetEnabled(false);
        const int code = k.Wave().MciPlayWaveFile(WaveRecording::kPlaybackAlias, device);
        if (code != kMediaOk) {
            PlayFailed(k, code, device);
            return;
        }
        st.StopRequested = false;
        k.StartTimer(t.TimerTXPlayback);
        k.StartTimer(t.TimerPortMonitor);
        ShowLoopsRemaining(k, n, true);
        return;
    }
    // Monitored play: no switch, no loops, no port watch.
    if (!c.shpPlay->Lit()) {
        const std::string device = GetShortPath(path);
        if (!FileCanPlay(k, path, device, OutputRole::Monitor)) return;
        BeginSend(k, false);
        c.shpPlay->SetLit(true);
        st.MessageDevice = device;
        PlayNextOn(k, OutputRole::Monitor);
        const int code = k.Wave().MciPlayWaveFile(WaveRecording::kPlaybackAlias, device);
        if (code != kMediaOk) {
            PlayFailed(k, code, device);
            return;
        }
        k.StartTimer(t.TimerTXPlayback);
    } else {
        c.shpPlay->SetLit(false);
        st.MonitorOnly = false;
    }
}

void TXPlaybackTick(ZelvoControl& k) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    // The play goes on (a device that does not answer has not: a file
    //    that cannot be played must not keep the transmitter keyed).
    if (!PlayHasEnded(k.DeviceMode(st.MessageDevice))) return;
    // A Stop command arrived meanwhile.
    if (st.StopRequested) {
        SendEndStop(k);
        st.StopRequested = false;
        k.StopTimer(k.Timers().TimerTXPlayback);
        k.StopTimer(k.Timers().TimerPortMonitor);
        return;
    }
    // A due identification waits for this play's end: it goes first, with
    // the send paused, and the repeats follow on a later tick. A monitored
    // play ends here as always (it has no repeats), so that the
    // identification after it goes on the air.
    if (st.IDWaitingForPlay && st.SendKeyed) return;
    // Every wait below ends early once this send has ended (a Stop, the
    // port monitor, or a Stop during an identification that paused it);
    // the loop then leaves at once and touches nothing, so that nothing of
    // an ended send (its pause, its next loop) is left behind.
    const uint32_t send = st.SendNumber;
    const WaitOver ended = [&st, send] { return st.SendNumber != send; };
    // Leaving an ended send, the loop takes up the Stop's request, unless
    // another send has begun meanwhile (that one has its own).
    const auto leave = [&k, &st] {
        if (!SendRunning(k)) st.StopRequested = false;
    };
    // The repeats, all inside this tick. The count in effect is read again
    // before each loop, also after its pause: a count lowered below the loop
    // about to begin ends the send, a raised one carries the send on to it.
    if (!st.SendKeyed) {
        st.LoopCounter = st.CurrentLoops + 1;
    } else {
        for (st.LoopCounter = 2; st.LoopCounter <= st.CurrentLoops; ++st.LoopCounter) {
            c.txtLoops[0]->SetText(std::to_string(st.CurrentLoops - st.LoopCounter));
            SwitchTxRx(k, "RX", &st.SendPortErrorShown);
            SetLamps(k, false);
            WaitSeconds(k.Host(), st.CurrentDelay, ended);
            if (ended()) return leave();
            WaitForIdentification(k, ended);
            if (ended()) return leave();
            if (st.LoopCounter > st.CurrentLoops) break;
            // The sound output is checked before the next loop keys: one
            // that has gone keys nothing and ends the send.
            if (const int code = k.Wave().MciCheckOutput(OutputRole::Transmit);
                code != kMediaOk) {
                PlayFailed(k, code, st.MessageDevice);
                return;
            }
            const bool keyed = SwitchTxRx(k, "TX", &st.SendPortErrorShown);
            c.shpPlay->SetLit(true);
            c.shpXmit->SetLit(keyed);
            const int code =
                k.Wave().MciPlayWaveFile(WaveRecording::kPlaybackAlias, st.MessageDevice);
            if (code != kMediaOk) {
                // The file went bad or the sound device is gone: the send ends.
                PlayFailed(k, code, st.MessageDevice);
                return;
            }
            k.Host().ProcessPendingEvents();
            k.WaitWhileDevicePlays(st.MessageDevice, 0, ended);
            if (ended()) return leave();
            st.StopRequested = false;
        }
    }
    // All loops sent: the send ends.
    FinishSend(k);
}

void PauseSend(ZelvoControl& k) {
    k.StopTimer(k.Timers().TimerTXPlayback);
    SetLamps(k, false);
    MCICommands(k.Media()).MciPause(k.State().MessageDevice);
}

void ResumeSend(ZelvoControl& k, bool lampsLit) {
    MCICommands(k.Media()).MciResume(k.State().MessageDevice);
    SetLamps(k, lampsLit);
    k.StartTimer(k.Timers().TimerTXPlayback);
    // A keyed send is watched again (a Stop during the identification
    // would have ended it instead of letting it resume).
    if (k.State().SendKeyed) k.StartTimer(k.Timers().TimerPortMonitor);
}

void ResetLoopsAndDelays(ZelvoControl& k) {
    BoxResult r = k.Prompts().MessageBoxWithDefault(
        "This will reset all Delay and Loop values to 1. Continue?", "Reset Values?",
        BoxButtons::OKCancel, BoxIcon::None, 2);
    if (r != BoxResult::OK) return;
    ZelvoControls& c = k.C();
    for (int n = 1; n <= 4; ++n) {
        c.txtDelay[n]->SetText("1");
        c.txtLoops[n]->SetText("1");
        k.SetScrollValue(Indexed("vsDelay", n), -1);
        k.SetScrollValue(Indexed("vsLoops", n), -1);
    }
}

void RegisterMessageMemories(ZelvoControl& k) {
    ZelvoControls& c = k.C();
    for (int n = 1; n <= 4; ++n) {
        const std::string button = Indexed("cmdMessage", n);
        k.OnMouseDown(button, [&k, n](int b, int) {
            if (b == kLeftButton) MemoryMouseDown(k, n);
        });
        k.OnMouseUp(button, [&k, n](int b, int) {
            if (b == kLeftButton) MemoryMouseUp(k, n);
        });
        k.OnMouseMove(button, [&k, n](int, int) { MemoryToolTip(k, n); });
        // A scroll bar shows its count in its box and makes it the count in
        // effect, also for a send that runs.
        k.OnChange(Indexed("vsLoops", n), [&k, &c, n] {
            c.txtLoops[n]->SetText(std::to_string(-c.vsLoops[n]->Value()));
            if (!c.txtLoops[n]->Text().empty()) k.State().CurrentLoops = CountOf(*c.txtLoops[n]);
        });
        k.OnChange(Indexed("vsDelay", n), [&k, &c, n] {
            c.txtDelay[n]->SetText(std::to_string(-c.vsDelay[n]->Value()));
            if (!c.txtDelay[n]->Text().empty()) k.State().CurrentDelay = CountOf(*c.txtDelay[n]);
        });
        k.OnMouseMove(Indexed("txtLoops", n), [&k, &c, n](int, int) {
            BoxToolTip(k, *c.txtLoops[n], "Select the number of loops for ", n);
        });
        k.OnMouseMove(Indexed("txtDelay", n), [&k, &c, n](int, int) {
            BoxToolTip(k, *c.txtDelay[n], "Select the delay in seconds for ", n);
        });
    }
    k.OnMouseUp("cmdReset", [&k](int b, int) {
        if (b == kLeftButton) ResetLoopsAndDelays(k);
    });
    k.OnTimer(k.Timers().TimerTXPlayback, [&k] { TXPlaybackTick(k); });
    RegisterMessageRecording(k);
}

}  // namespace vesk
