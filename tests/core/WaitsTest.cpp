/*
 * Checks how long three waits last on the virtual clock and that events go on being handled during
 * them. Where time has to pass, the wait is started from an event posted for 0, so it runs nested
 * inside RunPosted as it would inside a handler. When RunPosted returns, Elapsed() tells when the
 * last event or wait ended.
 */
#include "core/Waits.h"

#include <gtest/gtest.h>

#include "core/VirtualEventHost.h"

namespace vesk {
namespace {

struct MsCase {
    uint32_t startTick;
    uint32_t ms;
};

class WaitMillisecondsTest : public testing::TestWithParam<MsCase> {};

TEST_P(WaitMillisecondsTest, ReturnsOnceTheTickCountExceedsTheDeadline) {
    VirtualEventHost host;
    host.SetStartTickCount(GetParam().startTick);
    int ticks = 0;
    TimerId t = host.CreateTimer(100, [&] { ++ticks; });
    host.SetTimerEnabled(t, true);
    host.Post(0, [&] { WaitMilliseconds(host, GetParam().ms); });
    host.RunPosted();
    // The count has to pass the deadline, not just reach it, so 500 ms take 501 and even 0 ms take
    // 1.
    EXPECT_EQ(host.Elapsed(), GetParam().ms + 1u);
    EXPECT_EQ(ticks, static_cast<int>((GetParam().ms + 1) / 100));  // events ran meanwhile
}

// From 0xFFFFFFF0 a wait of 500 has its deadline at 484, after the wrap. A plain comparison would
// find the start already beyond it and return at once. From 0x7FFFFFF0 the count crosses the point
// where a signed value turns negative.
INSTANTIATE_TEST_SUITE_P(Ticks, WaitMillisecondsTest,
                         testing::Values(MsCase{0, 0}, MsCase{0, 500}, MsCase{1000, 4000},
                                         MsCase{0xFFFFFFF0u, 500},  // across the wrap
                                         MsCase{0x7FFFFFF0u, 500}));

struct SecondsCase {
    int h, m, s;
    double seconds;
    uint64_t expectMs;
};

class WaitSecondsTest : public testing::TestWithParam<SecondsCase> {};

// 23:59:58 is second 86398, and 5 more make 86403. That is 2 s to midnight and then 86403 - 86399
// = 4 s, 6 s in all. From 23:59:54 the target is 86399 itself, so nothing wraps.
TEST_P(WaitSecondsTest, WaitsOnTheClockOfTheDay) {
    const SecondsCase& c = GetParam();
    VirtualEventHost host;
    host.SetStartTimeOfDay(c.h, c.m, c.s);
    host.Post(0, [&] { WaitSeconds(host, c.seconds); });
    host.RunPosted();
    EXPECT_EQ(host.Elapsed(), c.expectMs);
}

// A target beyond 86399 waits for the wrap and then for target - 86399, so a
// wait that crosses midnight lasts one second longer than asked.
INSTANTIATE_TEST_SUITE_P(Clock, WaitSecondsTest,
                         testing::Values(SecondsCase{12, 0, 0, 5, 5000},
                                         SecondsCase{23, 59, 54, 5, 5000},  // ends at 86399
                                         SecondsCase{23, 59, 58, 5, 6000},  // crosses midnight
                                         SecondsCase{23, 59, 55, 30, 31000},
                                         SecondsCase{0, 0, 0, 0, 0}));

TEST(WaitWhilePlaying, ReturnsFalseAtOnceWhenNothingPlays) {
    VirtualEventHost host;
    int asked = 0;
    EXPECT_FALSE(WaitWhilePlaying(host, [&] {
        ++asked;
        return std::string("stopped");
    }));
    // One question is enough, and the clock has not moved.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(host.Elapsed(), 0u);
}

TEST(WaitWhilePlaying, HandlesEventsUntilTheDeviceStops) {
    VirtualEventHost host;
    std::string mode = "playing";
    bool clicked = false;
    host.Post(700, [&] { clicked = true; });
    host.Post(1200, [&] { mode = "stopped"; });
    bool result = false;
    // Posted last but due first, so the wait is already running when the events at 700 and 1200
    // arrive.
    host.Post(0, [&] { result = WaitWhilePlaying(host, [&] { return mode; }); });
    host.RunPosted();
    EXPECT_TRUE(result);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(host.Elapsed(), 1200u);
}

// A device that stops answering (closed, or its play failed) ends the wait:
// it would never read "stopped".
TEST(WaitWhilePlaying, EndsWhenTheDeviceNoLongerAnswers) {
    VirtualEventHost host;
    std::string mode = "playing";
    host.Post(900, [&] { mode.clear(); });
    bool result = false;
    host.Post(0, [&] { result = WaitWhilePlaying(host, [&] { return mode; }); });
    host.RunPosted();
    // The result tells that something was playing when the wait began, not how it ended.
    EXPECT_TRUE(result);
    EXPECT_EQ(host.Elapsed(), 900u);
}

}  // namespace
}  // namespace vesk
