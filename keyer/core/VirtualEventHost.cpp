#include "core/VirtualEventHost.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace vesk {

namespace {
constexpr int64_t kMsPerDay = 86400LL * 1000;
}

VirtualEventHost::VirtualEventHost() = default;

void VirtualEventHost::SetStartTimeOfDay(int hour, int minute, int second, int millisecond) {
    startMsOfDay_ = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
}

void VirtualEventHost::SetStartDate(int year, int month, int day) {
    year_ = year;
    month_ = month;
    day_ = day;
}

void VirtualEventHost::SetStartTickCount(uint32_t tick) {
    startTick_ = tick;
}

uint32_t VirtualEventHost::TickCount() const {
    return static_cast<uint32_t>(startTick_ + now_);  // wraps like the platform's
}

double VirtualEventHost::SecondsOfDay() const {
    int64_t ms = (startMsOfDay_ + static_cast<int64_t>(now_)) % kMsPerDay;
    return static_cast<double>(ms) / 1000.0;
}

LocalDateTime VirtualEventHost::Now() const {
    int64_t total = startMsOfDay_ + static_cast<int64_t>(now_);
    int64_t days = total / kMsPerDay;
    int64_t ms = total % kMsPerDay;
    using namespace std::chrono;
    sys_days d = sys_days(year_month_day{year{year_}, month{static_cast<unsigned>(month_)},
                                         day{static_cast<unsigned>(day_)}}) +
                 std::chrono::days{days};
    year_month_day ymd{d};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    int64_t s = ms / 1000;
    t.hour = static_cast<int>(s / 3600);
    t.minute = static_cast<int>(s / 60 % 60);
    t.second = static_cast<int>(s % 60);
    return t;
}

bool VirtualEventHost::PostAfter::operator()(const Post_& a, const Post_& b) const {
    return a.at != b.at ? a.at > b.at : a.seq > b.seq;
}

void VirtualEventHost::Post(uint64_t atElapsedMs, std::function<void()> action) {
    posts_.push_back({std::max(atElapsedMs, now_), ++seq_, std::move(action)});
    std::push_heap(posts_.begin(), posts_.end(), PostAfter{});
}

void VirtualEventHost::AddTimeListener(std::function<void(uint64_t)> listener) {
    listeners_.push_back(std::move(listener));
}

TimerId VirtualEventHost::CreateTimer(uint32_t intervalMs, std::function<void()> onTick) {
    TimerId id = nextTimer_++;
    Timer t;
    t.interval = intervalMs;
    t.onTick = std::move(onTick);
    timers_.emplace(id, std::move(t));
    return id;
}

void VirtualEventHost::SetTimerEnabled(TimerId id, bool enabled) {
    Timer& t = timers_.at(id);
    if (t.enabled == enabled) return;  // enabling a running timer keeps its schedule
    t.enabled = enabled;
    if (enabled) Schedule(t);
}

void VirtualEventHost::Schedule(Timer& t) {
    t.due = now_ + std::max<uint32_t>(t.interval, 1);
    t.seq = ++seq_;
}

bool VirtualEventHost::TimerEnabled(TimerId id) const {
    return timers_.at(id).enabled;
}

void VirtualEventHost::SetTimerInterval(TimerId id, uint32_t intervalMs) {
    Timer& t = timers_.at(id);
    t.interval = intervalMs;
    if (t.enabled) Schedule(t);  // a new interval starts the count again
}

void VirtualEventHost::TickSoon(TimerId id) {
    Timer& t = timers_.at(id);
    if (!t.enabled || t.running) return;
    t.due = now_;
    t.seq = ++seq_;
}

void VirtualEventHost::AddStopSource(std::function<bool(uint64_t, uint64_t&)> source) {
    stops_.push_back(std::move(source));
}

uint32_t VirtualEventHost::TimerInterval(TimerId id) const {
    return timers_.at(id).interval;
}

bool VirtualEventHost::NextDue(uint64_t limit, uint64_t& at) const {
    bool found = false;
    uint64_t best = std::numeric_limits<uint64_t>::max();
    for (auto& [id, t] : timers_) {
        if (t.enabled && !t.running && t.due <= limit && t.due < best) {
            best = t.due;
            found = true;
        }
    }
    if (!posts_.empty() && posts_.front().at <= limit && posts_.front().at < best) {
        best = posts_.front().at;
        found = true;
    }
    at = best;
    return found;
}

bool VirtualEventHost::RunOneDue() {
    // The earliest item due now, ties broken by the order they were queued.
    Timer* timer = nullptr;
    uint64_t bestAt = 0, bestSeq = 0;
    bool found = false;
    auto better = [&](uint64_t at, uint64_t seq) {
        return !found || at < bestAt || (at == bestAt && seq < bestSeq);
    };
    for (auto& [id, t] : timers_) {
        if (t.enabled && !t.running && t.due <= now_ && better(t.due, t.seq)) {
            timer = &t;
            bestAt = t.due;
            bestSeq = t.seq;
            found = true;
        }
    }
    // The posted events form a heap with the earliest (then the first posted)
    // on top, so a script of many thousand lines costs no scan per event.
    if (!posts_.empty() && posts_.front().at <= now_ &&
        better(posts_.front().at, posts_.front().seq)) {
        timer = nullptr;
        found = true;
    }
    if (!found) return false;
    if (timer) {
        // The next tick is counted from this one; the tick itself may stop,
        // restart or re-time the timer.
        Schedule(*timer);
        timer->running = true;
        // A tick that outlasted its interval (it waited inside) is followed
        // by the next one an interval after it ended, not at once.
        struct Guard {
            VirtualEventHost* host;
            Timer* t;
            ~Guard() {
                t->running = false;
                if (t->enabled && t->due <= host->now_) host->Schedule(*t);
            }
        } guard{this, timer};
        auto tick = timer->onTick;  // the timer map does not move, but keep a copy
        tick();
    } else {
        std::pop_heap(posts_.begin(), posts_.end(), PostAfter{});
        auto action = std::move(posts_.back().action);
        posts_.pop_back();
        action();
    }
    return true;
}

void VirtualEventHost::AdvanceTo(uint64_t t) {
    while (t > now_) {
        uint64_t next = t;
        for (auto& source : stops_) {
            uint64_t at = 0;
            if (source(now_, at) && at > now_ && at < next) next = at;
        }
        now_ = next;
        for (auto& l : listeners_) l(now_);
        // What the stop brought (a posted action) runs at its time.
        uint64_t due = 0;
        if (next < t && NextDue(now_, due)) return;
    }
}

void VirtualEventHost::ThrowIfEnded() const {
    if (ended_) throw ProgramEnded{};
}

void VirtualEventHost::ProcessPendingEvents(uint32_t maxWaitMs) {
    ThrowIfEnded();
    uint64_t at = 0;
    if (!NextDue(now_, at)) {
        // Nothing due: move on to the next item or the end of the wait.
        uint64_t limit = now_ + maxWaitMs;
        if (NextDue(limit, at))
            AdvanceTo(at);
        else
            AdvanceTo(limit);
    }
    while (RunOneDue()) ThrowIfEnded();
}

bool VirtualEventHost::RunUntil(uint64_t elapsedMs) {
    try {
        while (!ended_) {
            uint64_t at = 0;
            if (!NextDue(elapsedMs, at)) break;
            AdvanceTo(at);
            while (!ended_ && RunOneDue()) {
            }
        }
        while (!ended_ && now_ < elapsedMs) {
            AdvanceTo(elapsedMs);
            while (!ended_ && RunOneDue()) {
            }
        }
    } catch (const ProgramEnded&) {
    }
    return !ended_;
}

bool VirtualEventHost::RunPosted() {
    // RunUntil takes in the end of the program itself.
    while (!ended_ && !posts_.empty()) {
        uint64_t last = 0;
        for (auto& p : posts_) last = std::max(last, p.at);
        if (!RunUntil(last)) break;
    }
    return !ended_;
}

}  // namespace vesk
