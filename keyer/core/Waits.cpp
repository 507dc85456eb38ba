#include "core/Waits.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

// While waiting on something other than the clock, look again at least this
// often (the device's mode is polled, not signalled).
constexpr uint32_t kPollMs = 50;

bool Over(const WaitOver& done) {
    return done && done();
}

uint32_t MsUntilSecond(double now, double target) {
    double ms = std::ceil((target - now) * 1000.0);
    return ms <= 0 ? 0 : static_cast<uint32_t>(std::min(ms, 3600.0 * 1000));
}

}  // namespace

void WaitMilliseconds(EventHost& host, uint32_t ms, const WaitOver& done) {
    const uint32_t deadline = host.TickCount() + ms;
    // "Exceeds the deadline", read on a wrapping clock: the signed distance.
    auto remaining = [&]() -> int64_t {
        return static_cast<int32_t>(deadline - host.TickCount()) + int64_t{1};
    };
    do {
        for (int i = 0; i < 3 && !Over(done); ++i) {
            int64_t r = remaining();
            host.ProcessPendingEvents(r > 0 ? static_cast<uint32_t>(r) : 0);
        }
    } while (remaining() > 0 && !Over(done));
}

void WaitSeconds(EventHost& host, double seconds, const WaitOver& done) {
    const double target = host.SecondsOfDay() + seconds;
    if (target <= 86399) {
        while (host.SecondsOfDay() < target && !Over(done))
            host.ProcessPendingEvents(MsUntilSecond(host.SecondsOfDay(), target));
        return;
    }
    // Across midnight: until the clock wraps, then up to the rest.
    while (host.SecondsOfDay() >= 1 && !Over(done))
        host.ProcessPendingEvents(MsUntilSecond(host.SecondsOfDay(), 86400.0));
    const double rest = target - 86399;
    while (host.SecondsOfDay() < rest && !Over(done))
        host.ProcessPendingEvents(MsUntilSecond(host.SecondsOfDay(), rest));
}

bool PlayHasEnded(const std::string& mode) {
    return mode.empty() || mode.find("stopped") != std::string::npos;
}

bool WaitWhilePlaying(EventHost& host, const std::function<std::string()>& mode,
                      const WaitOver& done) {
    if (mode().find("playing") == std::string::npos) return false;
    while (!PlayHasEnded(mode()) && !Over(done)) host.ProcessPendingEvents(kPollMs);
    return true;
}

}  // namespace vesk
