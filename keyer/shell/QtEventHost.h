#pragma once
// The keyer's event host on the Qt event loop: QTimers for the timers, and
// "process pending events" that sleeps in the event loop until the next event
// or the caller's deadline, so an idle or waiting keyer uses no CPU.

#include <QObject>
#include <QTimer>
#include <map>

#include "platform/EventHost.h"

namespace vesk {

class QtEventHost : public QObject, public EventHost {
public:
    explicit QtEventHost(QObject* parent = nullptr);
    ~QtEventHost() override;

    uint32_t TickCount() const override;
    double SecondsOfDay() const override;
    LocalDateTime Now() const override;
    void ProcessPendingEvents(uint32_t maxWaitMs = 0) override;
    TimerId CreateTimer(uint32_t intervalMs, std::function<void()> onTick) override;
    void SetTimerEnabled(TimerId id, bool enabled) override;
    bool TimerEnabled(TimerId id) const override;
    void SetTimerInterval(TimerId id, uint32_t intervalMs) override;
    uint32_t TimerInterval(TimerId id) const override;
    void TickSoon(TimerId id) override;
    void PostFromAnyThread(std::function<void()> action) override;
    // Leaves the main event loop; a wait still in progress ends the process
    // (the shutdown has saved everything by then).
    void EndProgram() override;
    bool ProgramHasEnded() const override { return ended_; }

private:
    void RunTick(TimerId id);
    struct Timer {
        QTimer* timer = nullptr;
        bool running = false;
        std::function<void()> onTick;
    };
    std::map<TimerId, Timer> timers_;
    TimerId next_ = 1;
    bool ended_ = false;
};

}  // namespace vesk
