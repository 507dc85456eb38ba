#include "core/StopCommand.h"

#include <string>

#include "audio/WaveRecording.h"
#include "core/RXMonitor.h"
#include "core/KeyingPort.h"
#include "core/TransmitSwitch.h"
#include "core/Tune.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {

// A send without a device (its file is missing) has nothing to stop.
void StopUnlessStopped(WaveRecording& wave, const std::string& device) {
    if (!device.empty()) wave.MciStopUnlessStopped(device);
}

// What ends a send, whoever ends it: its loops are used up, its timer and
// the port watch stop, the loops-remaining box goes behind, and the send's
// number moves on, so that a loop of it that still waits (in a pause, or
// for a play) leaves without doing anything more.
void EndSendLoops(ZelvoControl& k) {
    MainState& st = k.State();
    st.LoopCounter = st.CurrentLoops;
    k.StopTimer(k.Timers().TimerTXPlayback);
    k.StopTimer(k.Timers().TimerPortMonitor);
    st.StopRequested = true;
    ++st.SendNumber;
    ShowLoopsRemaining(k, 0, false);
}

// Ends a send, an identification or a replay. False when a monitored
// play only darkened the Play lamp and the command goes on.
bool EndPlayback(ZelvoControl& k) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    const MainTimers& t = k.Timers();
    c.shpPlay->SetLit(false);
    if (st.MonitorOnly) return false;

    c.shpXmit->SetLit(false);
    SwitchTxRx(k, "RX");
    WaveRecording wave = k.Wave();
    if (st.SendingID) {
        StopUnlessStopped(wave, st.IDDevice);
        st.SendingID = false;
        // What the identification paused to play ends with it (the receive
        // loop's recording aside): its end finds no send and no replay to
        // resume, so nothing is keyed again after this Stop.
        if (st.PausedTXPlay) {
            StopUnlessStopped(wave, st.MessageDevice);
            c.cmdStationID->SetEnabled(true);
        }
        st.PausedTXPlay = false;
        st.PausedRXReplay = false;
    } else {
        StopUnlessStopped(wave, st.MessageDevice);
        c.cmdStationID->SetEnabled(true);
    }
    EndSendLoops(k);
    if (st.bRXReplay) {
        k.StopTimer(t.TimerRXPlayBack);
        wave.MciStopUnlessStopped(kRXLoopDevice);
        k.StopTimer(t.TimerRXPaused);
        st.bRXReplayPaused = false;
        st.bRXReplay = false;
        c.cmdPlay->SetToolTip("Play RX Monitor Audio");
    }
    return true;
}

}  // namespace

void ShowLoopsRemaining(ZelvoControl& k, int memory, bool front) {
    ZelvoControls& c = k.C();
    Control& box = *c.txtLoops[0];
    if (memory >= 1 && memory <= 4) {
        box.SetParent(c.FrameControls[memory <= 2 ? 0 : 1]->Name());
        const ControlRect& place = c.txtLoops[memory]->Rect();
        box.Move(place.x, place.y);
    }
    box.SetFront(front);
}

void StopCommand(ZelvoControl& k, int button) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    const MainTimers& t = k.Timers();

    if (button == kLeftButton) {
        // 1. A bulletin on the air: its own Stop, nothing more.
        if (k.Settings().News.PlayingNews) {
            k.GiveMouseUp("cmdNewsStop", kLeftButton);
            return;
        }
        // 2. Carrier tuning.
        if (st.TuneOn) {
            ToggleCarrierTune(k);
            return;
        }
        // 3. Two-tone tuning; also once its file has ended while the
        //    transmitter stays keyed to the time limit (the tuning timer
        //    still runs then), so Stop always releases a tuning transmitter.
        if (st.TwoToneOn || k.TimerRuns(t.TimerTuneCounter)) {
            if (st.TwoToneOn && !st.TwoToneDevice.empty())
                k.Wave().MciStopAndClose(st.TwoToneDevice);
            st.TwoToneOn = false;
            ReleaseTuning(k);
            return;
        }
        // 4. A send, an identification or a replay.
        if (k.TimerRuns(t.TimerTXPlayback) || k.TimerRuns(t.TimerStationID) || st.SendingID ||
            k.TimerRuns(t.TimerRXPlayBack)) {
            if (EndPlayback(k)) return;
        }
        // 5. A recording.
        if (c.shpRecord->Lit()) {
            if (st.RecordArmed) {
                MCICommands mci(k.Media());
                if (k.TimerRuns(t.TimerStnID))
                    mci.StopIDRecording();
                else
                    mci.StopTXMessageRecording();
            } else {
                // The receive loop stops on its next tick.
                st.bRXLoopStopRequest = true;
                c.cmdSaveRXBuffer->SetEnabled(true);
                c.cmdPlay->SetEnabled(true);
            }
            c.shpRecord->SetLit(false);
        }
        // 6. The Record-lamp blinker.
        if (k.TimerRuns(t.TimerRecordLed)) k.StopTimer(t.TimerRecordLed);
    }
    c.cmdStop->SetToolTip("Stop RX Monitor Playback");
    st.MonitorOnly = false;
}

void SendEndStop(ZelvoControl& k) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    c.shpPlay->SetLit(false);
    if (st.SendKeyed) {
        c.shpXmit->SetLit(false);
        SwitchTxRx(k, "RX", &st.SendPortErrorShown);
        WaveRecording wave = k.Wave();
        StopUnlessStopped(wave, st.MessageDevice);
        c.cmdStationID->SetEnabled(true);
    } else {
        // The monitored play has ended; the next message is keyed again.
        c.cmdStop->SetToolTip("Stop RX Monitor Playback");
        st.MonitorOnly = false;
    }
    EndSendLoops(k);
}

void PortMonitorTick(ZelvoControl& k) {
    const MainTimers& t = k.Timers();
    const PortBlock& settings = k.Settings().Port;
    CommPort& port = k.Port();
    k.StopTimer(t.TimerPortMonitor);
    bool raised = false;
    try {
        // Only the serial method has the CTS and DSR inputs to watch.
        raised = !KeysThroughRig(k) && port.PortOpen() &&
                 ((settings.DSREnabled && port.DSRHolding()) ||
                  (settings.CTSEnabled && port.CTSHolding()));
    } catch (const CommPortError&) {
        // A port whose inputs cannot be read has failed (an adapter pulled
        // out), and its lines may be stuck where they were: it is let go of
        // at once, as at a failed release (closed when its lines cannot be
        // lowered, which drops them), and told once for the send. The send
        // plays on unkeyed, as with a port that cannot key; the watch goes on.
        SwitchTxRx(k, "RX", &k.State().SendPortErrorShown);
        k.C().shpXmit->SetLit(false);
    }
    if (raised) {
        StopCommand(k, kLeftButton);
        // The watch belongs to the send: once the Stop has ended the send it
        // is not started again, so a line that stays raised gives no further
        // Stop. (A Stop that ended a bulletin instead leaves the send
        // running, and the watch with it.)
        if (!k.TimerRuns(t.TimerTXPlayback)) return;
    }
    k.StartTimer(t.TimerPortMonitor);
}

void RegisterKeyingHandlers(ZelvoControl& k) {
    k.OnMouseUp("cmdStop", [&k](int button, int) { StopCommand(k, button); });
    k.OnMouseUp("cmdMonitor", [&k](int button, int) {
        if (button == kLeftButton) k.State().MonitorOnly = true;
    });
    k.OnTimer(k.Timers().TimerPortMonitor, [&k] { PortMonitorTick(k); });
}

}  // namespace vesk
