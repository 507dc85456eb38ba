/*
 * Checks how the transmitter is keyed and released through the port's DTR and RTS lines, by direct
 * calls of SwitchTxRx and by the port watch that runs during a keyed send. SwitchTxRx gives true
 * for a TX that went through and false for RX, for other texts and for failures, so false alone is
 * no sign of an error; the boxes shown tell the two apart. Tests that loop call Start again with
 * new settings while the fake port and the prompts live on, so they clear what the last round left
 * behind.
 */
#include <gtest/gtest.h>

#include "KeyingFixture.h"

namespace vesk::testing_support {
namespace {

// DTR moves before RTS in both directions, and a line disabled in the settings is left alone both
// ways. With IO-ENABLED=False a TX still returns true and repaints the two shapes, though no line
// moves.
TEST_F(KeyingTest, SwitchFollowsTheKeyingSettings) {
    struct Case {
        const char* name;
        const char* settings;
        Log tx, rx;
    } cases[] = {
        {"both lines", "", {"port dtr 1", "port rts 1"}, {"port dtr 0", "port rts 0"}},
        {"RTS only", "IO-DTR-ENABLED=False\n", {"port rts 1"}, {"port rts 0"}},
        {"DTR only", "IO-RTS-ENABLED=False\n", {"port dtr 1"}, {"port dtr 0"}},
        {"VOX MODE", "IO-ENABLED=False\n", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZelvoControl& k = Start(c.settings);
        EXPECT_TRUE(SwitchTxRx(k, "TX"));
        EXPECT_EQ(PortLines(), c.tx);
        EXPECT_EQ(Lines("repaint "), (Log{"repaint shpXmit", "repaint shpPlay"}));
        log.clear();
        EXPECT_FALSE(SwitchTxRx(k, "RX"));
        EXPECT_EQ(PortLines(), c.rx);
        EXPECT_FALSE(port.RtsLevel());
        EXPECT_FALSE(port.DtrLevel());
        EXPECT_TRUE(prompts.boxes.empty());
    }
    // The count spans all four rounds, as they share one port: one open for each of the first
    // three.
    EXPECT_EQ(port.OpenCount(), 3) << "VOX MODE never opens the port";
}

TEST_F(KeyingTest, TxOpensAClosedPortAndOtherTextsDoNothing) {
    ZelvoControl& k = Start("IO-PORT=4\n");
    // Start has opened the port already, so it is closed by hand to make TX open it again.
    k.Port().SetPortOpen(false);
    log.clear();
    EXPECT_FALSE(SwitchTxRx(k, "RX"));  // closed: nothing, no box
    // The text is compared with its case, so tx is not TX.
    EXPECT_FALSE(SwitchTxRx(k, "tx"));
    EXPECT_FALSE(SwitchTxRx(k, ""));
    EXPECT_TRUE(PortLines().empty());
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_TRUE(SwitchTxRx(k, "TX"));
    EXPECT_EQ(PortLines(), (Log{"port open 4", "port dtr 1", "port rts 1"}));
}

TEST_F(KeyingTest, AnUnopenablePortIsReportedAtTheFirstTx) {
    for (BoxResult answer : {BoxResult::Cancel, BoxResult::OK}) {
        // Boxes pile up across the rounds, and the checks below index them from zero.
        prompts.boxes.clear();
        port.SetPresence(2, PortPresence::InUse);
        ZelvoControl& k = Start("IO-PORT=2\n");  // the open at start-up fails silently
        EXPECT_TRUE(prompts.boxes.empty());
        // Queued before the call, because the box is answered while SwitchTxRx is still running.
        prompts.QueueAnswer(answer);
        EXPECT_FALSE(SwitchTxRx(k, "TX"));
        ASSERT_GE(prompts.boxes.size(), 1u);
        const ShownBox& box = prompts.boxes[0];
        EXPECT_EQ(box.text,
                  "Port error: COM2 (fake2) is in use by another program, 3, CommPort, "
                  "Please verify com port settings.");
        EXPECT_EQ(box.title, "Comm Port Error");
        EXPECT_EQ(box.buttons, BoxButtons::OKCancel);
        EXPECT_EQ(box.icon, BoxIcon::None);
        if (answer == BoxResult::Cancel) {
            EXPECT_EQ(prompts.boxes.size(), 1u);
            EXPECT_FALSE(Has("dialog CommPortSelector"));
        } else {
            ASSERT_EQ(prompts.boxes.size(), 2u);
            EXPECT_EQ(prompts.boxes[1].text, "If using VOX to transmit choose VOX Mode.");
            EXPECT_EQ(prompts.boxes[1].title, "Select VOX Mode");
            EXPECT_EQ(prompts.boxes[1].buttons, BoxButtons::OK);
            EXPECT_EQ(prompts.boxes[1].icon, BoxIcon::None);
            // The selector is the last thing logged, after the advice about VOX Mode has been
            // shown.
            EXPECT_EQ(log.back(), "dialog CommPortSelector");
        }
        EXPECT_FALSE(port.PortOpen());
    }
}

TEST_F(KeyingTest, AFailedTxLeavesNoLineRaised) {
    ZelvoControl& k = Start();
    // As DTR goes first, it is already up when RTS fails. The switch has to take it down again, or
    // the transmitter could stay half keyed.
    port.FailLineChanges(PortEvent::Kind::Rts, true);  // DTR goes up, RTS fails
    prompts.QueueAnswer(BoxResult::Cancel);
    EXPECT_FALSE(SwitchTxRx(k, "TX"));
    EXPECT_FALSE(port.DtrLevel());
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_EQ(prompts.boxes.size(), 1u);

    // A device that cannot lower its lines any more is closed, so that the
    // kernel's hang-up drops them.
    port.FailLineChanges(false);
    // The failure leaves nothing behind that blocks the next TX.
    EXPECT_TRUE(SwitchTxRx(k, "TX"));
    ASSERT_TRUE(port.RtsLevel());
    // Without a kind the failure covers both lines, so closing the port is the one way left to
    // drop them.
    port.FailLineChanges(true);
    log.clear();
    prompts.QueueAnswer(BoxResult::Cancel);
    EXPECT_FALSE(SwitchTxRx(k, "RX"));
    EXPECT_FALSE(port.DtrLevel());
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(PortLines().back(), "port close");
    EXPECT_EQ(prompts.boxes.size(), 2u) << "an error during RX is reported too";
}

TEST_F(KeyingTest, MonitorButtonArmsAPlayWithoutKeying) {
    ZelvoControl& k = Start();
    EXPECT_EQ(k.C().cmdMonitor->ToolTip(), "Inhibit TX during selected message playback.");
    k.MouseUp("cmdMonitor", kRightButton);
    EXPECT_FALSE(k.State().MonitorOnly);
    k.MouseUp("cmdMonitor", kLeftButton);
    EXPECT_TRUE(k.State().MonitorOnly);
}

TEST_F(KeyingTest, RaisedInputEndsAKeyedSendWithinOneTickWhenEnabled) {
    struct Case {
        const char* name;
        const char* settings;
        bool cts;  // which input rises (else DSR)
        bool stops;
    } cases[] = {
        {"CTS watched", "", true, true},
        {"CTS ignored", "IO-CTS-ENABLED=False\n", true, false},
        {"DSR watched", "", false, true},
        {"DSR ignored", "IO-DSR-ENABLED=False\n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZelvoControl& k = Start(c.settings);
        // The port outlives the round, and an input left high by the previous case would end this
        // send before its own rise.
        port.SetCTS(false);
        port.SetDSR(false);
        BeginKeyedSend();
        const uint64_t begin = Host().Elapsed(), rise = begin + 700;
        if (c.cts)
            port.ScheduleCTS(rise, true);
        else
            port.ScheduleDSR(rise, true);
        // Forgets the keying done by BeginKeyedSend, so that the events hold only what follows it.
        port.ClearEvents();
        Host().RunUntil(begin + 3000);
        const MainTimers& t = k.Timers();
        if (c.stops) {
            // An ASSERT, since the first event is read right after it and must exist.
            ASSERT_EQ(port.FormattedEvents(), (Log{"port dtr 0", "port rts 0"}));
            const uint64_t stoppedAt = port.Events().front().time;
            EXPECT_GT(stoppedAt, rise);
            // The watch looks at the inputs on its ticks. With the rise at 700 ms the release
            // falls after 700 and by 1200 ms into the send.
            EXPECT_LE(stoppedAt, rise + 500);
            EXPECT_FALSE(k.TimerRuns(t.TimerPortMonitor));
            EXPECT_FALSE(k.TimerRuns(t.TimerTXPlayback));
            EXPECT_TRUE(k.State().StopRequested);
            EXPECT_FALSE(k.C().shpXmit->Lit());
        } else {
            // An ignored input has been high for 2300 ms by now, and the send is still keyed.
            EXPECT_TRUE(port.Events().empty());
            EXPECT_TRUE(k.TimerRuns(t.TimerPortMonitor));
            EXPECT_TRUE(port.RtsLevel());
        }
    }
}

}  // namespace
}  // namespace vesk::testing_support
