#pragma once
// An event host with a virtual clock, for tests and the scenario runner.
//
// Nothing happens in real time. Processing events jumps the clock to the
// next due item (a timer, a posted event, or the end of the caller's wait),
// so whole minutes of keyer time run in milliseconds, identically each run.
// The tick count and the time of day can be set freely, so midnight and the
// 32-bit wrap of the tick count can be reached on purpose.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/EventHost.h"

namespace vesk {

class VirtualEventHost : public EventHost {
public:
    VirtualEventHost();

    // The clocks at elapsed time 0 (defaults: 2026-12-16 12:00:00, tick 0).
    void SetStartTimeOfDay(int hour, int minute, int second, int millisecond = 0);
    void SetStartDate(int year, int month, int day);
    void SetStartTickCount(uint32_t tick);

    // Virtual milliseconds since the host was made.
    uint64_t Elapsed() const { return now_; }

    // Queues an event at an elapsed time (an operator's action in a script).
    // Events at the same time run in the order they were posted.
    void Post(uint64_t atElapsedMs, std::function<void()> action);

    // Top level: handles everything that falls due until the given elapsed
    // time, then leaves the clock there. Returns false when the program
    // ended meanwhile.
    bool RunUntil(uint64_t elapsedMs);
    // Handles every posted event, then returns (the clock stands at the last
    // one's time, or later when a wait inside it went on). False: ended.
    bool RunPosted();
    // Whether posted events are still waiting.
    bool HasPosted() const { return !posts_.empty(); }

    // Called with the new elapsed time whenever the clock moves forward
    // (the virtual sound card follows the clock this way).
    void AddTimeListener(std::function<void(uint64_t elapsedMs)> listener);

    // EventHost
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
    // The virtual host has one thread: the action is posted at the present time.
    void PostFromAnyThread(std::function<void()> action) override { Post(now_, std::move(action)); }
    // A moment the clock must stop at on its way forward, so that what
    // happens then (a play that ends) is seen at its time: nothing, or an
    // elapsed time later than now. Asked again each time the clock moves.
    void AddStopSource(std::function<bool(uint64_t now, uint64_t& at)> source);
    void EndProgram() override { ended_ = true; }
    bool ProgramHasEnded() const override { return ended_; }

private:
    struct Timer {
        uint32_t interval = 0;
        bool enabled = false;
        bool running = false;  // its tick is in progress
        uint64_t due = 0;
        uint64_t seq = 0;
        std::function<void()> onTick;
    };
    struct Post_ {
        uint64_t at;
        uint64_t seq;
        std::function<void()> action;
    };
    // Orders a heap of posted events with the earliest on top.
    struct PostAfter {
        bool operator()(const Post_& a, const Post_& b) const;
    };

    // The earliest item due at or before `limit`; false when none.
    bool NextDue(uint64_t limit, uint64_t& at) const;
    // The timer's next tick an interval (at least 1 ms) from now, after every
    // tick already scheduled for that moment.
    void Schedule(Timer& t);
    // Runs one item due now; false when nothing is due.
    bool RunOneDue();
    void AdvanceTo(uint64_t t);
    void ThrowIfEnded() const;

    uint64_t now_ = 0;
    uint64_t seq_ = 0;
    uint32_t startTick_ = 0;
    int64_t startMsOfDay_ = 12LL * 3600 * 1000;
    int year_ = 2026, month_ = 12, day_ = 16;
    std::map<TimerId, Timer> timers_;
    TimerId nextTimer_ = 1;
    std::vector<Post_> posts_;  // a heap by PostAfter
    std::vector<std::function<void(uint64_t)>> listeners_;
    std::vector<std::function<bool(uint64_t, uint64_t&)>> stops_;
    bool ended_ = false;
};

}  // namespace vesk
