#include "core/TransmitTimeOut.h"

#include <string>

#include "core/MessageMemories.h"
#include "core/StopCommand.h"
#include "core/TransmitSwitch.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {

bool BulletinOnAir(const ZelvoControl& k) {
    return k.Settings().News.PlayingNews;
}

// The limit in seconds for what keys now; 0: none.
int LimitSeconds(const ZelvoControl& k) {
    const AudioSettings& a = k.Settings().Audio;
    return BulletinOnAir(k) ? a.BulletinTimeOutS : a.TxTimeOutS;
}

// Something that keys the transmitter is still going on (it may be in an
// unkeyed pause, like a send between loops).
bool KeyedActivityRuns(const ZelvoControl& k) {
    const MainState& st = k.State();
    return (SendRunning(k) && st.SendKeyed) || st.TuneOn || st.TwoToneOn || st.SpaceKeyed ||
           st.SendingID || k.TimerRuns(k.Timers().TimerStationID) ||
           (st.bRXReplay && !st.bRXReplayLocal) || BulletinOnAir(k);
}

int64_t KeyedMs(ZelvoControl& k) {
    const MainState& st = k.State();
    int64_t ms = st.TxKeyedTotalMs;
    if (st.TxKeyed) ms += static_cast<uint32_t>(k.Host().TickCount() - st.TxKeyedSince);
    return ms;
}

}  // namespace

void NoteKeying(ZelvoControl& k, bool keyed) {
    MainState& st = k.State();
    const uint32_t now = k.Host().TickCount();
    if (keyed && !st.TxKeyed) {
        st.TxKeyed = true;
        st.TxKeyedSince = now;
        const AudioSettings& a = k.Settings().Audio;
        if (a.TxTimeOutS > 0 || a.BulletinTimeOutS > 0) k.StartTimer(k.Timers().TimerTxTimeOut);
    } else if (!keyed && st.TxKeyed) {
        st.TxKeyed = false;
        st.TxKeyedTotalMs += static_cast<uint32_t>(now - st.TxKeyedSince);
    }
}

void TxTimeOutTick(ZelvoControl& k) {
    MainState& st = k.State();
    if (!st.TxKeyed && !KeyedActivityRuns(k)) {
        // Idle: the next activity counts from nothing.
        st.TxKeyedTotalMs = 0;
        k.StopTimer(k.Timers().TimerTxTimeOut);
        return;
    }
    const int limit = LimitSeconds(k);
    if (limit <= 0 || KeyedMs(k) <= static_cast<int64_t>(limit) * 1000) return;

    k.StopTimer(k.Timers().TimerTxTimeOut);
    const bool bulletin = BulletinOnAir(k);
    StopCommand(k, kLeftButton);
    // Space held down is not ended by the Stop command: it is released, and
    // stays so until the key comes up.
    if (st.SpaceKeyed) {
        st.SpaceKeyed = false;
        st.SpaceTimedOut = true;
    }
    if (st.TxKeyed) {
        k.C().shpXmit->SetLit(false);
        SwitchTxRx(k, "RX");
    }
    st.TxKeyedTotalMs = 0;
    k.Prompts().MessageBox(std::string(bulletin ? "Bulletin time-out" : "Transmit time-out") +
                               ": the transmitter was keyed for more than " +
                               std::to_string(limit) +
                               " seconds, so the keyer stopped and released it.",
                           {}, BoxButtons::OK, BoxIcon::Exclamation);
}

void RegisterTransmitTimeOut(ZelvoControl& k) {
    k.OnTimer(k.Timers().TimerTxTimeOut, [&k] { TxTimeOutTick(k); });
}

}  // namespace vesk
