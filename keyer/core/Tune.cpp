#include "core/Tune.h"

#include <cstdint>

#include "audio/MediaErrors.h"
#include "audio/ShortPath.h"
#include "audio/WaveRecording.h"
#include "core/PlayFailure.h"
#include "core/TransmitSwitch.h"
#include "core/ZelvoControl.h"
#include "store/GroupNames.h"

namespace vesk {

namespace {

constexpr const char* kTwoToneAlias = "twotone";

// True once the tick count has gone past the deadline. Compared as a signed
// difference, so a deadline across the 32-bit wrap of the tick count (after
// 49.7 days of uptime) still comes after the press that set it.
bool TickPast(uint32_t now, uint32_t deadline) {
    return static_cast<int32_t>(now - deadline) > 0;
}

bool HasPlayedToItsEnd(WaveRecording& wave, const std::string& device) {
    return ContainsNoCase(wave.MciStatusMode(device), "stopped");
}

}  // namespace

void ReleaseTuning(ZelvoControl& k) {
    SwitchTxRx(k, "RX");
    k.C().shpXmit->SetLit(false);
    k.C().shpPlay->SetLit(false);
    k.StopTimer(k.Timers().TimerTuneCounter);
}

std::filesystem::path TwoToneFilePath(const std::filesystem::path& programFolder) {
    return programFolder / "Tune" / "TTP.wav";
}

void ToggleCarrierTune(ZelvoControl& k) {
    MainState& st = k.State();
    st.TuneOn = !st.TuneOn;
    if (st.TuneOn) {
        st.TuneDeadline = k.Host().TickCount() + kCarrierTuneMs;
        k.StartTimer(k.Timers().TimerTuneCounter);
        k.C().shpXmit->SetLit(SwitchTxRx(k, "TX"));
    } else {
        SwitchTxRx(k, "RX");
        k.C().shpXmit->SetLit(false);
        k.StopTimer(k.Timers().TimerTuneCounter);
    }
}

void ToggleTwoToneTune(ZelvoControl& k) {
    MainState& st = k.State();
    st.TwoToneOn = !st.TwoToneOn;
    // Empty when the file is missing: then nothing plays, and the
    // transmitter is keyed silent for the time limit.
    const std::string path = TwoToneFilePath(k.ProgramFolder()).string();
    st.TwoToneDevice = GetShortPath(path);
    // A file that is there is checked before anything is keyed for it: one
    // that cannot be played (a folder, a forged header that holds no sound)
    // keys nothing and is told once.
    if (st.TwoToneOn && !st.TwoToneDevice.empty() && !FileCanPlay(k, path, st.TwoToneDevice)) {
        st.TwoToneOn = false;
        return;
    }
    if (st.TwoToneOn) {
        st.TuneDeadline = k.Host().TickCount() + kTwoToneTuneMs;
        k.StartTimer(k.Timers().TimerTuneCounter);
        k.C().shpXmit->SetLit(SwitchTxRx(k, "TX"));
        k.C().shpPlay->SetLit(true);
        const int code = k.Wave().MciPlayWaveFile(kTwoToneAlias, st.TwoToneDevice);
        // Without the file nothing plays and the carrier stays silent to the
        // limit; a file there whose play cannot start releases the
        // transmitter at once.
        if (code != kMediaOk && !st.TwoToneDevice.empty()) {
            st.TwoToneOn = false;
            ReleaseTuning(k);
            TellPlayFailed(k, path, code);
        }
    } else {
        k.Wave().MciStopAndClose(st.TwoToneDevice);
        ReleaseTuning(k);
    }
}

void TuneCounterTick(ZelvoControl& k) {
    MainState& st = k.State();
    const TimerId timer = k.Timers().TimerTuneCounter;
    k.StopTimer(timer);
    WaveRecording wave = k.Wave();
    // The file has played to its end: it is closed; the transmitter stays
    // keyed until the time limit.
    if (st.TwoToneOn && HasPlayedToItsEnd(wave, st.TwoToneDevice)) {
        wave.MciStopAndClose(st.TwoToneDevice);
        st.TwoToneOn = false;
    }
    if (TickPast(k.Host().TickCount(), st.TuneDeadline)) {
        // A two-tone file longer than the limit stops with the keying, so it
        // never plays on with the transmitter released, and the next right
        // press starts two-tone tuning again.
        if (st.TwoToneOn) {
            wave.MciStopAndClose(st.TwoToneDevice);
            st.TwoToneOn = false;
        }
        ReleaseTuning(k);
        st.TuneOn = false;
        return;
    }
    k.StartTimer(timer);
}

void RegisterTune(ZelvoControl& k) {
    k.OnMouseUp("cmdTune", [&k](int button, int) {
        if (button == kLeftButton)
            ToggleCarrierTune(k);
        else if (button == kRightButton)
            ToggleTwoToneTune(k);
    });
    k.OnTimer(k.Timers().TimerTuneCounter, [&k] { TuneCounterTick(k); });
}

}  // namespace vesk
