/*
 * Runs the port checks against a scripted port and compares the complete log of what the user
 * would see and hear, mixed with the port events. The checks wait through the host or the view,
 * and both move one shared tick count, so the times in front of the echoes show exactly how long
 * each step waited. Some tests also call the modem search and the send-and-wait step directly,
 * then look at the bytes written and the speed left on the port.
 */
#include "port/PortChecks.h"

#include <gtest/gtest.h>

#include "TimerlessHost.h"
#include "port/FakeCommPort.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

// A clock that moves only while events are processed or the view waits.
class ClockHost : public TimerlessHost {
public:
    uint32_t TickCount() const override { return tick; }
    // The full wait is added at once, so a loop that waits for a deadline ends without real delay.
    // A wait of 0 would leave the clock where it is.
    void ProcessPendingEvents(uint32_t maxWaitMs) override { tick += maxWaitMs; }
    uint32_t tick = 0;
};

// Writes the calls of the checks into the same list as the port events, so their order relative to
// each other can be compared. Only echoes carry the tick; beeps and list openings stand without
// one.
class LoggingView : public PortCheckView {
public:
    LoggingView(ClockHost& host, Lines& log) : host_(host), log_(log) {}
    void ShowPortEcho(const std::string& text) override {
        log_.push_back(std::to_string(host_.tick) + " echo \"" + text + "\"");
    }
    void Beep() override { log_.push_back("beep"); }
    void DropDownPortList() override { log_.push_back("drop down"); }
    void WaitMilliseconds(uint32_t ms) override { host_.tick += ms; }

private:
    ClockHost& host_;
    Lines& log_;
};

class PortChecksTest : public ::testing::Test {
protected:
    PortChecksTest() {
        // COM1 free, COM2 absent, COM3 free with the modem, COM4 in use.
        port.SetPresence(2, PortPresence::Absent);
        port.SetPresence(4, PortPresence::InUse);
        // The observer feeds the log of the fixture, which a test may clear without touching the
        // event list the port keeps for itself.
        port.SetObserver([this](const PortEvent& e) { log.push_back(FormatPortEvent(e)); });
    }
    // The log and the host are declared before the port, the view and the checks, which refer to
    // them, so they are built first and destroyed last.
    Lines log;
    ClockHost host;
    FakeCommPort port{[this] { return host.tick; }};
    LoggingView view{host, log};
    PortChecks checks{port, host, view};
};

TEST_F(PortChecksTest, AFreePortIsOpenedWithoutRaisingALineClosedAndReportedReady) {
    // The flow option left both enables on: the look at the port keys nothing.
    port.SetRTSEnable(true);
    port.SetDTREnable(true);
    checks.CheckPortManual(1);
    // No rts or dtr event stands between open and close although both enables are on. The first
    // message stays for 1500 ms before the second replaces it.
    EXPECT_EQ(log, (Lines{"port open 1", "port close", "0 echo \"Port 1 is ready.\"",
                          "1500 echo \"VESK-2 Voice Keyer on Comm Port: 1\""}));
    EXPECT_FALSE(port.PortOpen());
}

TEST_F(PortChecksTest, APortThatCannotBeOpenedIsReportedWithItsErrorAndTheListDropsDown) {
    struct Case {
        int number;
        bool automatic;
        Lines echoes;
    };
    // In these cases the last message ends in CPO after a manual check and in CPM after an
    // automatic one. The three messages come at 0, 1500 and 3000, because the view waits 1500 ms
    // after each of the first two.
    const Case cases[] = {
        {0,
         false,
         {"port error \"Port number 0 is outside 1 to 16\"", "0 echo \"Port  0  is unavailable.\"",
          "beep", "drop down", "1500 echo \"The selected port is not available.\"",
          "3000 echo \"Err#= 1 Desc= Port number 0 is outside 1 to 16 Mod CPO\""}},
        {2,
         true,
         {"port error \"COM2 (fake2) does not exist\"", "0 echo \"Port  2  is unavailable.\"",
          "beep", "drop down", "1500 echo \"The selected port is not available.\"",
          "3000 echo \"Err#= 2 Desc= COM2 (fake2) does not exist Mod CPM\""}},
        {4,
         false,
         {"port error \"COM4 (fake4) is in use by another program\"",
          "0 echo \"Port  4  is unavailable.\"", "beep", "drop down",
          "1500 echo \"The selected port is not available.\"",
          "3000 echo \"Err#= 3 Desc= COM4 (fake4) is in use by another program Mod CPO\""}},
    };
    for (const Case& c : cases) {
        log.clear();
        // The expected texts hold times counted from 0, so the clock restarts for each case.
        host.tick = 0;
        if (c.automatic)
            checks.CheckPortAuto(c.number);
        else
            checks.CheckPortManual(c.number);
        EXPECT_EQ(log, c.echoes) << "port " << c.number;
        EXPECT_FALSE(port.PortOpen());
    }
}

TEST_F(PortChecksTest, AModemSilentToATKeepsThePortOpenAt1200AndReportsResponseError2) {
    // The modem answers this one command, with its echo in front of the OK, and stays silent to a
    // plain AT. The search must find the OK behind the echo.
    port.SetModemAnswer(3, "ATV1Q0", "ATV1Q0\r\r\nOK\r\n");
    int16_t speed = 0;
    EXPECT_EQ(checks.LocateModem(3, speed), 3);
    // The reported speed is that of the first command, 1200, while the port itself is left at
    // 2400, the last speed tried.
    EXPECT_EQ(speed, 1200);
    EXPECT_TRUE(port.PortOpen());
    EXPECT_TRUE(port.RTSEnable());
    // 1200 for the first command, then 19200 down to 2400; the port stays at
    // the last speed set.
    EXPECT_EQ(port.Written(), "ATV1Q0\rAT\rAT\rAT\rAT\r");
    EXPECT_EQ(port.Settings(), "2400,n,8,1");

    log.clear();
    host.tick = 0;
    // The port is still open from the search above. Closing it also adds events to the cleared
    // log, which the filter below leaves out.
    port.SetPortOpen(false);
    port.ClearEvents();
    checks.CheckPortAuto(3);
    Lines echoes;
    for (const auto& l : log)
        if (l.find("echo") != std::string::npos || l == "drop down") echoes.push_back(l);
    // The four silent speeds take a second each, the final AT one more.
    EXPECT_EQ(echoes,
              (Lines{"0 echo \"Locating Modem on port: 3\"", "4000 echo \"Modem found on Comm  3\"",
                     "5500 echo \"Unable to use Comm  3\"",
                     "7000 echo \"Please select another Comm Port\"", "drop down",
                     "8000 echo \"Response Error  2\""}));
    EXPECT_TRUE(port.PortOpen());
}

TEST_F(PortChecksTest, AnswersOtherThanOKMeanNoModemAndThePortIsClosedAndReady) {
    // "ERROR" is an answer, but not a modem's yes; a lower-case "ok" is none.
    for (const std::string answer : {"ERROR\r\n", "ok\r\n"}) {
        // This port has no observer, so the log holds the messages of the checks and no port
        // events.
        FakeCommPort quiet{[this] { return host.tick; }};
        quiet.SetModemAnswer(3, "ATV1Q0", answer);
        PortChecks probe{quiet, host, view};
        log.clear();
        host.tick = 0;
        probe.CheckPortAuto(3);
        // "ERROR" ends the wait at once, so the next message comes at 0. "ok" is not recognised as
        // an answer, the wait runs its full second, and the times that follow shift by 1000.
        const uint32_t replied = answer == "ok\r\n" ? 1000 : 0;
        const std::string at = [](uint32_t t) { return std::to_string(t); }(replied);
        EXPECT_EQ(log, (Lines{"0 echo \"Locating Modem on port: 3\"",
                              at + " echo \"No Modem Found on Port 3\"",
                              std::to_string(replied + 1500) + " echo \"\"",
                              std::to_string(replied + 1500) + " echo \"Port 3 is ready.\"",
                              std::to_string(replied + 3000) +
                                  " echo \"VESK-2 Voice Keyer on Comm Port: 3\""}))
            << answer;
        EXPECT_FALSE(quiet.PortOpen());
    }
}

TEST_F(PortChecksTest, TheFastestSpeedThatAnswersIsFoundAndTheFinalATGetsItsOK) {
    port.SetModemAnswer(3, "ATV1Q0", "OK\r\n");
    // The last argument ties this answer to 9600: the try at 19200 stays silent and the search
    // goes on to the next lower speed.
    port.SetModemAnswer(3, "AT", "OK\r\n", 9600);
    int16_t speed = 0;
    EXPECT_EQ(checks.LocateModem(3, speed), 3);
    EXPECT_EQ(speed, 9600);
    EXPECT_EQ(port.Settings(), "9600,n,8,1");
    // The same command is sent twice to show that one exchange leaves the port ready for the next.
    EXPECT_EQ(checks.SendAndWait("AT\r", "OK\r\n"), kModemOK);
    EXPECT_EQ(checks.SendAndWait("AT\r", "OK\r\n"), kModemOK);
    port.SetPortOpen(false);
    // A closed port answers "done" at once, without sending.
    const std::string before = port.Written();
    EXPECT_EQ(checks.SendAndWait("AT\r", "OK\r\n"), kModemOK);
    EXPECT_EQ(port.Written(), before);
}

TEST_F(PortChecksTest, FlushingDropsWhatWasReceivedAndLeavesAClosedPortAlone) {
    port.SetPortOpen(true);
    port.PushInput("RING\r\n");
    checks.FlushPortInput();
    EXPECT_EQ(port.InBufferCount(), 0);
    port.SetPortOpen(false);
    checks.FlushPortInput();
    // Flushing a closed port must not leave an error behind; number 0 stands for none.
    EXPECT_EQ(checks.LastError().Number, 0);
}

}  // namespace
}  // namespace vesk
