#pragma once
// An event host for the port tests: no timers and no time of day. Tests
// override the tick count and event processing they need.

#include <cstdint>
#include <functional>

#include "platform/EventHost.h"

namespace vesk {

class TimerlessHost : public EventHost {
public:
    uint32_t TickCount() const override { return 0; }
    double SecondsOfDay() const override { return 0; }
    LocalDateTime Now() const override { return {}; }
    void ProcessPendingEvents(uint32_t) override {}
    TimerId CreateTimer(uint32_t, std::function<void()>) override { return 0; }
    void SetTimerEnabled(TimerId, bool) override {}
    bool TimerEnabled(TimerId) const override { return false; }
    void SetTimerInterval(TimerId, uint32_t) override {}
    uint32_t TimerInterval(TimerId) const override { return 0; }
    void EndProgram() override {}
    bool ProgramHasEnded() const override { return false; }
};

}  // namespace vesk
