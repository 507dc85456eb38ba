// The digit display's two jobs owned by the main window: the identification
// countdown's reset and the port number sequence shown after start-up.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/ZelvoControl.h"

namespace vesk {

// The sign is dropped, so time left and time past look alike: -600 gives "10:00", 65 gives "1:05".
std::string FormatCountdown(int64_t seconds) {
    int64_t s = std::llabs(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
    return buf;
}

// Halves round away from zero: 1499 gives 1, 1500 gives 2.
long RoundedSeconds(long ms) {
    return std::lround(static_cast<double>(ms) / 1000.0);
}

// While the identification clock runs, only the colour is reset and its due time stands.
void ZelvoControl::ResetIDDisplay() {
    Control& dbx = *controls_.dbxIDTimer;
    dbx.SetDigitColor(dgBlue);
    if (TimerRuns(timers_.TimerIDClock)) return;
    // Not wrapped at midnight: 86100 gives 86700, so the difference below is still -600 and shows
    // "10:00".
    state_.IDDueTime = TimeOfDay() + 600;
    dbx.SetText(FormatCountdown(TimeOfDay() - state_.IDDueTime));
}

void ZelvoControl::StartPortNumberSequence() {
    // False here makes the first tick flip to true and show the number.
    state_.InitDisplayPhase = false;
    state_.InitDisplayCount = 0;
    StartTimer(timers_.TimerInitDisplay);
}

void ZelvoControl::InitDisplayTick() {
    Control& dbx = *controls_.dbxIDTimer;
    StopTimer(timers_.TimerInitDisplay);
    state_.InitDisplayPhase = !state_.InitDisplayPhase;
    if (state_.InitDisplayPhase) {
        dbx.SetDigitFormat(dgGeneral);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(settings_.Port.PortNumber));
        dbx.SetText(buf);
        ++state_.InitDisplayCount;
    } else {
        dbx.SetText("####");
    }
    // Numbers show on ticks 1, 3, 5 and 7, with "####" between them. The seventh tick brings the
    // count to 4 and leaves the timer stopped.
    if (state_.InitDisplayCount < 4) {
        StartTimer(timers_.TimerInitDisplay);
        return;
    }
    // The fourth port number: the countdown takes over.
    ResetIDDisplay();
    if (state_.InitDisplayHoldsStationID) {
        controls_.cmdStationID->SetEnabled(true);
        state_.InitDisplayHoldsStationID = false;
    }
    state_.InitDisplayCount = 0;
    state_.InitDisplayPhase = false;
    // Undoes the general format that the number phases set, so the countdown shows as a time.
    dbx.SetDigitFormat(dgShortTime);
}

}  // namespace vesk
