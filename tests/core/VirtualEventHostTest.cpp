/*
 * Pins down the order in which the virtual clock runs timer ticks and posted events, including
 * those that fall due while a handler is itself waiting. Time moves only when a test calls
 * RunUntil or RunPosted, or when a handler calls ProcessPendingEvents, so the moments can be
 * compared exactly. Handlers note Elapsed() as they run, and the tests compare those notes.
 * RunPosted returns true when the posted events are used up and false when the program was ended.
 */
#include "core/VirtualEventHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

TEST(VirtualEventHost, TimersTickAtTheirIntervalAndStopWhenDisabled) {
    VirtualEventHost host;
    std::vector<uint64_t> fast, slow;
    TimerId a = host.CreateTimer(250, [&] { fast.push_back(host.Elapsed()); });
    TimerId b = host.CreateTimer(1000, [&] { slow.push_back(host.Elapsed()); });
    host.SetTimerEnabled(a, true);
    host.SetTimerEnabled(b, true);
    // The end is included: ticks due at exactly 1000 still run.
    host.RunUntil(1000);
    EXPECT_EQ(fast, (std::vector<uint64_t>{250, 500, 750, 1000}));
    EXPECT_EQ(slow, (std::vector<uint64_t>{1000}));
    host.SetTimerEnabled(a, false);
    host.RunUntil(5000);
    EXPECT_EQ(fast.size(), 4u);
    // One tick at 1000 and four more from 2000 to 5000. Switching off the fast timer leaves the
    // slow one alone.
    EXPECT_EQ(slow.size(), 5u);
    EXPECT_EQ(host.Elapsed(), 5000u);
}

TEST(VirtualEventHost, ATickNeverReentersItselfButOthersRunDuringItsWait) {
    VirtualEventHost host;
    int outerTicks = 0, otherTicks = 0, maxDepth = 0, depth = 0;
    TimerId outer = 0;
    outer = host.CreateTimer(100, [&] {
        ++outerTicks;
        maxDepth = std::max(maxDepth, ++depth);
        uint64_t until = host.Elapsed() + 1000;
        // The rest of the wait is worked out anew on each pass, so a call that returns early after
        // an event does not shorten it.
        while (host.Elapsed() < until)
            host.ProcessPendingEvents(static_cast<uint32_t>(until - host.Elapsed()));
        --depth;
    });
    TimerId other = host.CreateTimer(100, [&] { ++otherTicks; });
    host.SetTimerEnabled(outer, true);
    host.SetTimerEnabled(other, true);
    // The outer tick starts at 100 and waits until 1100. Its own ticks due in that time must not
    // nest, which would take the depth to 2, while the other timer goes on ticking every 100.
    host.RunUntil(1100);
    EXPECT_EQ(outerTicks, 1);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GE(otherTicks, 10);
}

TEST(VirtualEventHost, PostedEventsHappenOnTimeEvenInsideAWait) {
    VirtualEventHost host;
    std::vector<std::string> log;
    host.Post(0, [&] {
        log.push_back("wait from " + std::to_string(host.Elapsed()));
        // Both events at 1200 run inside this loop, which is why they are logged between the start
        // and the end of the wait.
        while (host.Elapsed() < 5000)
            host.ProcessPendingEvents(static_cast<uint32_t>(5000 - host.Elapsed()));
        log.push_back("wait done " + std::to_string(host.Elapsed()));
    });
    host.Post(1200, [&] { log.push_back("click at " + std::to_string(host.Elapsed())); });
    host.Post(1200, [&] { log.push_back("second at " + std::to_string(host.Elapsed())); });
    EXPECT_TRUE(host.RunPosted());
    EXPECT_EQ(log, (std::vector<std::string>{"wait from 0", "click at 1200", "second at 1200",
                                             "wait done 5000"}));
}

TEST(VirtualEventHost, PostedEventsRunByTimeThenInTheOrderPostedAmongTimerTicks) {
    VirtualEventHost host;
    std::vector<std::string> log;
    const auto note = [&](std::string what) {
        // The time is read when the handler runs, not when it is made. The text is copied, but the
        // log and the host are held by reference and must outlive the handler.
        return [&log, &host, what] { log.push_back(what + "@" + std::to_string(host.Elapsed())); };
    };
    // A timer whose ticks fall at the same moments as posted events. Each
    // tick is scheduled when the one before it runs: the first before every
    // post, the one at 1000 at 500, after the events posted at the start.
    TimerId timer = host.CreateTimer(500, note("tick"));
    host.SetTimerEnabled(timer, true);
    host.Post(1000, note("c"));
    host.Post(300, note("a"));
    host.Post(1000, note("d"));
    host.Post(500, note("b"));
    // An event posted while another runs, for the same moment: after it and
    // after every event already waiting for that moment.
    host.Post(1000, [&] {
        log.push_back("e@" + std::to_string(host.Elapsed()));
        host.Post(1000, note("g"));
    });
    host.Post(1000, note("f"));
    host.Post(0, note("first"));
    // Returns when no posted event is left, although the timer is still enabled and would tick
    // without end.
    EXPECT_TRUE(host.RunPosted());
    host.SetTimerEnabled(timer, false);
    // At 1000 the events c, d, e and f were posted at the start, the tick was scheduled at 500 and
    // g was posted only at 1000, so they run in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"first@0", "a@300", "tick@500", "b@500", "c@1000",
                                             "d@1000", "e@1000", "f@1000", "tick@1000", "g@1000"}));
    EXPECT_FALSE(host.HasPosted());
}

TEST(VirtualEventHost, ClocksFollowVirtualTimeAcrossMidnightAndTheTickWrap) {
    VirtualEventHost host;
    host.SetStartDate(2026, 12, 31);
    host.SetStartTimeOfDay(23, 59, 59, 500);
    host.SetStartTickCount(0xFFFFFF00u);
    host.RunUntil(1000);
    // The start lies 256 below the wrap, so 1000 steps later the count reads 744.
    EXPECT_EQ(host.TickCount(), 0xFFFFFF00u + 1000u);  // wrapped
    EXPECT_LT(host.TickCount(), 1000u);
    // Half a second before midnight plus one second is 0.5 s into the new day, which is also a new
    // month and year.
    EXPECT_DOUBLE_EQ(host.SecondsOfDay(), 0.5);
    LocalDateTime t = host.Now();
    EXPECT_EQ(t.year, 2027);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.second, 0);
}

TEST(VirtualEventHost, TimeListenersSeeEveryStepOfTheClock) {
    VirtualEventHost host;
    std::vector<uint64_t> seen;
    host.AddTimeListener([&](uint64_t t) { seen.push_back(t); });
    TimerId t = host.CreateTimer(300, [] {});
    host.SetTimerEnabled(t, true);
    host.RunUntil(700);
    // The clock jumps from one event to the next, so listeners hear of the ticks at 300 and 600
    // and of the end at 700, but of nothing between.
    EXPECT_EQ(seen, (std::vector<uint64_t>{300, 600, 700}));
}

TEST(VirtualEventHost, EndingTheProgramUnwindsWaitsInProgress) {
    VirtualEventHost host;
    bool carriedOn = false;
    host.Post(0, [&] {
        // This loop has no exit of its own, so RunPosted coming back at all shows that
        // ProcessPendingEvents was left by another way.
        for (;;) host.ProcessPendingEvents(1000);  // a wait that never ends by itself
        carriedOn = true;
    });
    host.Post(3000, [&] { host.EndProgram(); });
    EXPECT_FALSE(host.RunPosted());
    EXPECT_FALSE(carriedOn);
    EXPECT_TRUE(host.ProgramHasEnded());
    EXPECT_EQ(host.Elapsed(), 3000u);
}

TEST(VirtualEventHost, EnablingARunningTimerKeepsItsScheduleAndANewIntervalRestartsIt) {
    VirtualEventHost host;
    std::vector<uint64_t> ticks;
    TimerId t = host.CreateTimer(500, [&] { ticks.push_back(host.Elapsed()); });
    host.SetTimerEnabled(t, true);
    host.RunUntil(400);
    host.SetTimerEnabled(t, true);
    host.RunUntil(600);
    host.SetTimerInterval(t, 1000);
    host.RunUntil(1700);
    // Enabling again at 400 does not move the tick from 500 to 900. The new interval counts from
    // the change at 600, giving 1600, and not from the last tick, which would give 1500.
    EXPECT_EQ(ticks, (std::vector<uint64_t>{500, 1600}));
}

}  // namespace
}  // namespace vesk
