/*
 * Runs the Qt event host on real time: two repeating timers must go on ticking while a wait
 * started inside one timer's own callback is still running, and the host's clocks are held against
 * plain ranges.
 */
#include "shell/QtEventHost.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core/Waits.h"

namespace vesk {
namespace {

// Runs on the real clock: short intervals keep it quick.
TEST(QtEventHost, WaitsKeepTimersTickingAndATickNeverReentersItself) {
    QtEventHost host;
    int inner = 0, outerTicks = 0, depth = 0, maxDepth = 0;
    TimerId other = host.CreateTimer(10, [&] { ++inner; });
    TimerId outer = host.CreateTimer(10, [&] {
        ++outerTicks;
        // The wait below lasts six of this timer's own 10 ms intervals, so a tick that re-entered
        // the callback would raise depth, and with it maxDepth, to 2.
        maxDepth = std::max(maxDepth, ++depth);
        WaitMilliseconds(host, 60);
        --depth;
    });
    host.SetTimerEnabled(other, true);
    host.SetTimerEnabled(outer, true);
    EXPECT_TRUE(host.TimerEnabled(outer));
    QElapsedTimer clock;
    clock.start();
    WaitMilliseconds(host, 100);
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_GE(outerTicks, 1);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GE(inner, 3);
    host.SetTimerEnabled(outer, false);
    host.SetTimerEnabled(other, false);
    EXPECT_FALSE(host.TimerEnabled(other));
    EXPECT_EQ(host.TimerInterval(other), 10u);
}

TEST(QtEventHost, ClocksAgreeWithThePlatform) {
    QtEventHost host;
    double s = host.SecondsOfDay();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86400.0);
    LocalDateTime now = host.Now();
    EXPECT_GE(now.year, 2024);
    uint32_t a = host.TickCount();
    WaitMilliseconds(host, 20);
    // The unsigned difference stays right even if the tick count wraps past 2^32 between the two
    // readings.
    EXPECT_GE(static_cast<uint32_t>(host.TickCount() - a), 20u);
}

}  // namespace
}  // namespace vesk
