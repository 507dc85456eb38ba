/*
 * Pins down the behaviour of the in-memory port that other tests use in place of a real one. The
 * port keeps a list of timed events for opening, closing, line changes and errors, and passes them
 * to an observer as well. Enables are wishes that become line levels only while the port is open,
 * so the order of the setters and of opening decides which events appear. Failures, port presence,
 * input lines and answers to output are scripted by the test beforehand.
 */
#include "port/FakeCommPort.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

class FakeCommPortTest : public ::testing::Test {
protected:
    uint64_t now = 0;
    // The port asks this function for the time, so a test moves the clock by assigning to now; no
    // real time passes.
    FakeCommPort port{[this] { return now; }};

    Lines Timed() const {
        Lines lines;
        for (const auto& e : port.Events())
            lines.push_back(std::to_string(e.time) + " " + FormatPortEvent(e));
        return lines;
    }
};

TEST_F(FakeCommPortTest, RecordsEveryLineChangeWithItsTimeAndTellsTheObserver) {
    std::vector<PortEvent> seen;
    port.SetObserver([&](const PortEvent& e) { seen.push_back(e); });

    now = 10;
    port.SetCommPort(3);
    // Switching off an enable on a closed port records nothing; the first event below is the
    // opening.
    port.SetDTREnable(false);
    port.SetRTSEnable(false);
    port.SetPortOpen(true);
    now = 20;
    port.SetDTREnable(true);
    port.SetRTSEnable(true);
    port.SetRTSEnable(true);  // no change, no record
    now = 30;
    port.SetDTREnable(false);
    now = 40;
    // RTS is still on here, so closing lowers it and records that before the close. DTR fell at 30
    // and gets no second record.
    port.SetPortOpen(false);
    port.SetPortOpen(false);  // already closed

    EXPECT_EQ(Timed(), (Lines{"10 port open 3", "20 port dtr 1", "20 port rts 1", "30 port dtr 0",
                              "40 port rts 0", "40 port close"}));
    EXPECT_EQ(seen, port.Events());
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(port.DtrLevel());
}

TEST_F(FakeCommPortTest, EnablesSetWhileClosedTakeEffectOnOpen) {
    // On a closed port the enable is only remembered: there is no event and the level stays low
    // until the port opens.
    port.SetRTSEnable(true);
    EXPECT_TRUE(port.Events().empty());
    EXPECT_FALSE(port.RtsLevel());
    port.SetPortOpen(true);
    EXPECT_EQ(port.FormattedEvents(), (Lines{"port open 1", "port rts 1"}));
    EXPECT_TRUE(port.RtsLevel());
    EXPECT_FALSE(port.DtrLevel());
}

TEST_F(FakeCommPortTest, BothLinesRiseRtsFirstAfterOpenAndFallRtsFirstBeforeClose) {
    // DTR is enabled first on purpose: the order of the events comes from the port, RTS before
    // DTR, and not from the order of these calls.
    port.SetDTREnable(true);
    port.SetRTSEnable(true);
    port.SetCommPort(2);
    port.SetPortOpen(true);
    port.SetPortOpen(false);
    EXPECT_EQ(port.FormattedEvents(), (Lines{"port open 2", "port rts 1", "port dtr 1",
                                             "port rts 0", "port dtr 0", "port close"}));
    EXPECT_EQ(port.OpenCount(), 1);
}

TEST_F(FakeCommPortTest, APortSetToFailOpensWithItsOwnErrorAndTheOthersStillOpen) {
    port.FailOpen(3, CommPortError("COM3 refuses", 8002, "Tester"));
    port.SetCommPort(3);
    try {
        port.SetPortOpen(true);
        ADD_FAILURE() << "COM3 opened";
    } catch (const CommPortError& e) {
        EXPECT_EQ(e.Description, "COM3 refuses");
        EXPECT_EQ(e.Number, 8002);
        EXPECT_EQ(e.Source, "Tester");
    }
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(port.OpenCount(), 0);
    // FailOpen makes the opening fail without changing what a probe reports, unlike SetPresence.
    EXPECT_EQ(port.ProbePort(3), PortPresence::Free);
    // The failure belongs to number 3 alone, and after a refused opening the same object can
    // select and open another port.
    port.SetCommPort(4);
    port.SetPortOpen(true);
    EXPECT_EQ(port.FormattedEvents(), (Lines{R"(port error "COM3 refuses")", "port open 4"}));
    EXPECT_EQ(port.OpenCount(), 1);
}

TEST_F(FakeCommPortTest, ScriptedPortsFailToOpenWithTheirErrors) {
    port.SetPresence(2, PortPresence::InUse);
    port.SetPresence(3, PortPresence::Absent);
    struct Case {
        int number;
        int error;
        const char* description;
    } cases[] = {
        {2, kCommErrPortInUse, "COM2 (fake2) is in use by another program"},
        {3, kCommErrPortAbsent, "COM3 (fake3) does not exist"},
        {0, kCommErrInvalidPortNumber, "Port number 0 is outside 1 to 16"},
        {17, kCommErrInvalidPortNumber, "Port number 17 is outside 1 to 16"},
    };
    for (const auto& c : cases) {
        // Without this the errors of earlier cases would still be in the list, which is compared
        // as a whole below.
        port.ClearEvents();
        // Selecting a number outside 1 to 16 is accepted; the error comes from the opening.
        port.SetCommPort(c.number);
        try {
            port.SetPortOpen(true);
            ADD_FAILURE() << "COM" << c.number << " opened";
        } catch (const CommPortError& e) {
            EXPECT_EQ(e.Number, c.error);
            EXPECT_EQ(e.Description, c.description);
            EXPECT_EQ(e.Source, "CommPort");
        }
        EXPECT_FALSE(port.PortOpen());
        EXPECT_EQ(port.FormattedEvents(),
                  Lines{"port error \"" + std::string(c.description) + "\""});
    }
    EXPECT_EQ(port.ProbePort(1), PortPresence::Free);
    EXPECT_EQ(port.ProbePort(2), PortPresence::InUse);
    EXPECT_EQ(port.ProbePort(3), PortPresence::Absent);
    EXPECT_EQ(port.ProbePort(17), PortPresence::Absent);
}

TEST_F(FakeCommPortTest, FailingLineChangesKeepTheLinesAndCloseStillDropsThem) {
    port.SetPortOpen(true);
    port.SetDTREnable(true);
    port.FailLineChanges(true);
    EXPECT_THROW(port.SetRTSEnable(true), CommPortError);
    // A refused raise leaves the level and the enable off together, so the property does not claim
    // a line that is not up.
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(port.RTSEnable());
    // A refused lowering works the same way in the other direction: DTR stays high.
    EXPECT_THROW(port.SetDTREnable(false), CommPortError);
    EXPECT_TRUE(port.DtrLevel());

    port.FailLineChanges(false);
    // The general switch is cleared first, since otherwise the DTR changes below would fail too.
    port.FailLineChanges(PortEvent::Kind::Rts, true);  // RTS alone
    EXPECT_THROW(port.SetRTSEnable(true), CommPortError);
    EXPECT_NO_THROW(port.SetDTREnable(false));
    EXPECT_NO_THROW(port.SetDTREnable(true));

    // RTS changes are still set to fail, yet closing succeeds and lowers DTR. RTS was not up, so
    // it gets no record of falling.
    port.SetPortOpen(false);
    EXPECT_FALSE(port.DtrLevel());
    Lines events = port.FormattedEvents();
    // The range below starts two places before the end, which is valid only with at least two
    // events.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(Lines(events.end() - 2, events.end()), (Lines{"port dtr 0", "port close"}));
}

TEST_F(FakeCommPortTest, InputsFollowTheirScriptOnTheClock) {
    port.SetPortOpen(true);
    port.ScheduleCTS(100, true);
    port.ScheduleCTS(200, false);
    port.ScheduleDSR(150, true);
    // A change counts from its own time on: CTS is already true at 100. At 250 CTS has fallen
    // again through the entry for 200, while DSR still holds its value from 150.
    const struct {
        uint64_t at;
        bool cts, dsr;
    } reads[] = {{50, false, false}, {100, true, false}, {150, true, true}, {250, false, true}};
    for (const auto& r : reads) {
        now = r.at;
        EXPECT_EQ(port.CTSHolding(), r.cts) << "t=" << r.at;
        EXPECT_EQ(port.DSRHolding(), r.dsr) << "t=" << r.at;
    }
    port.SetCTS(true);  // replaces the script
    now = 1000;
    EXPECT_TRUE(port.CTSHolding());

    // Reading an input of a closed port is an error, not a plain false.
    port.SetPortOpen(false);
    try {
        port.CTSHolding();
        ADD_FAILURE() << "read CTS of a closed port";
    } catch (const CommPortError& e) {
        EXPECT_EQ(e.Number, kCommErrPortNotOpen);
    }
}

TEST_F(FakeCommPortTest, OutputIsAnsweredThroughTheInputBuffer) {
    // An empty answer means that nothing arrives, so only the exact text "AT\r" puts anything into
    // the input buffer.
    port.SetResponder([](const std::string& out) { return out == "AT\r" ? "OK\r\n" : ""; });
    // The refused text is not counted as written: the list at the end holds just the two commands
    // sent after opening.
    EXPECT_THROW(port.Output("AT\r"), CommPortError);
    port.SetSettings("1200,n,8,1");
    EXPECT_THROW(port.SetSettings("1200,n,8"), CommPortError);
    EXPECT_EQ(port.FormattedEvents().back(), R"(port error "Invalid port settings \"1200,n,8\"")");
    // The refused settings leave the last good ones in place.
    EXPECT_EQ(port.Settings(), "1200,n,8,1");
    port.SetPortOpen(true);
    port.Output("ATV1Q0\r");
    EXPECT_EQ(port.InBufferCount(), 0);
    port.Output("AT\r");
    port.PushInput("RING\r\n");
    // The answer and the pushed text queue up in order of arrival: 4 characters of "OK\r\n" and 6
    // of "RING\r\n" make 10. One read then takes the whole buffer.
    EXPECT_EQ(port.InBufferCount(), 10);
    EXPECT_EQ(port.Input(), "OK\r\nRING\r\n");
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.Written(), "ATV1Q0\rAT\r");
}

}  // namespace
}  // namespace vesk
