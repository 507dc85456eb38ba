/*
 * Hands the chosen devices, the PTT timing and the next play's role to the media layer and brings
 * its play-end events back, doing nothing without audio devices.
 */
#include "core/AudioRouting.h"

#include "core/ZelvoControl.h"

namespace vesk {

void ApplyAudioSettings(ZelvoControl& k) {
    AudioDevices* devices = k.Media().Devices();
    if (devices == nullptr) return;
    const AudioSettings& a = k.Settings().Audio;
    devices->Choose({a.RecordDevice, a.TransmitDevice, a.MonitorDevice});
    devices->SetPttTiming(a.PttLeadMs, a.PttTailMs);
}

void PlayNextOn(ZelvoControl& k, OutputRole role) {
    if (AudioDevices* devices = k.Media().Devices()) devices->NextPlayOn(role);
}

void WatchPlayEnds(ZelvoControl& k, std::weak_ptr<bool> alive) {
    AudioDevices* devices = k.Media().Devices();
    if (devices == nullptr) return;
    EventHost& host = k.Host();
    devices->OnPlayEnded([&k, &host, alive] {
        host.PostFromAnyThread([&k, alive] {
            const auto on = alive.lock();
            // Checked on the keyer's thread before k is touched, since the keyer may have gone
            // while this call was queued; on keeps the flag itself alive meanwhile.
            if (!on || !*on) return;
            k.Host().TickSoon(k.Timers().TimerTXPlayback);
            k.Host().TickSoon(k.Timers().TimerStationID);
        });
    });
}

}  // namespace vesk
