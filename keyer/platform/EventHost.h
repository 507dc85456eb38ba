#pragma once
// The keyer's one thread: its timers, its clocks and "process pending events".
//
// Long activities wait inside a handler while other events keep being
// handled, so every wait is a loop over ProcessPendingEvents(). Two hosts
// implement this: the Qt event loop for the real program and a virtual host
// with a settable clock for tests and the scenario runner.

#include <cstdint>
#include <functional>

namespace vesk {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

using TimerId = int;

class EventHost {
public:
    virtual ~EventHost() = default;

    // Milliseconds since the system started, 32 bits, wrapping like the
    // platform's tick count.
    virtual uint32_t TickCount() const = 0;
    // Seconds since local midnight, with a fraction.
    virtual double SecondsOfDay() const = 0;
    // Local date and time of day.
    virtual LocalDateTime Now() const = 0;

    // Handles every event that is due, waiting at most maxWaitMs for one to
    // become due when none is (0: do not wait). Never spins.
    virtual void ProcessPendingEvents(uint32_t maxWaitMs = 0) = 0;

    // Timers start stopped. A tick never re-enters itself: while a timer's
    // tick runs, that timer does not fire again.
    virtual TimerId CreateTimer(uint32_t intervalMs, std::function<void()> onTick) = 0;
    virtual void SetTimerEnabled(TimerId id, bool enabled) = 0;
    virtual bool TimerEnabled(TimerId id) const = 0;
    virtual void SetTimerInterval(TimerId id, uint32_t intervalMs) = 0;
    virtual uint32_t TimerInterval(TimerId id) const = 0;
    // Runs an enabled timer's tick at once (at the next turn of the event
    // loop) instead of at the end of its interval, which counts from there;
    // nothing when the timer is stopped or its tick is running. (A host
    // without it leaves the tick to its interval.)
    virtual void TickSoon(TimerId) {}

    // Queues an action for the keyer's thread; callable from any thread
    // (a sound device's). It runs at the next turn of the event loop and
    // ends a wait in ProcessPendingEvents. (A host without it drops the
    // action: nothing may depend on it but timeliness.)
    virtual void PostFromAnyThread(std::function<void()>) {}

    // Ends the program after the main window has gone down. Waits in
    // progress do not return into the logic afterwards: the virtual host
    // unwinds them with ProgramEnded, the Qt host leaves the process.
    virtual void EndProgram() = 0;
    virtual bool ProgramHasEnded() const = 0;
};

// Thrown out of ProcessPendingEvents by a host whose program has ended, so
// that no handler waiting inside a wait carries on after the shutdown.
struct ProgramEnded {};

}  // namespace vesk
