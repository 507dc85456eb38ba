/*
 * Checks how the port numbers are probed and turned into the entries of a list and of a submenu.
 * ProbePorts returns texts, and BuildPortSubmenu takes those texts together with the current
 * number, so the wording of the first is the input of the second. The port scripted by each test
 * decides which numbers are free, in use or absent.
 */
#include "port/PortDiscovery.h"

#include <gtest/gtest.h>

#include "TimerlessHost.h"
#include "port/FakeCommPort.h"

namespace vesk {
namespace {

// Nothing is ever due; time is not needed here.
class IdleHost : public TimerlessHost {
public:
    void ProcessPendingEvents(uint32_t) override { ++processed; }
    int processed = 0;
};

// COM1 free, COM2 absent, COM3 in use, every other number absent.
void OneFreeOneInUse(FakeCommPort& port) {
    // Number 1 is left out of the loop and keeps its initial state, which is free.
    for (int n = 2; n <= 16; ++n) port.SetPresence(n, PortPresence::Absent);
    port.SetPresence(3, PortPresence::InUse);
}

TEST(PortDiscoveryTest, NumbersAreWrittenWithTheBlankOfTheirSign) {
    EXPECT_EQ(SignedNumberText(3), " 3");
    EXPECT_EQ(SignedNumberText(0), " 0");
    EXPECT_EQ(SignedNumberText(12), " 12");
    EXPECT_EQ(SignedNumberText(-2), "-2");
}

TEST(PortDiscoveryTest, ListAndSubmenuShowFreePortsAndTheListAlsoThoseInUse) {
    FakeCommPort port;
    OneFreeOneInUse(port);
    EXPECT_EQ(PortListEntries(port), (std::vector<PortListEntry>{
                                         {"<none>", 0},
                                         {"Comm:  1  fake1", 1},
                                         {" 3 - Not Available  fake3", 0},
                                     }));

    IdleHost host;
    const auto probe = ProbePorts(port, host);
    EXPECT_EQ(probe, (std::vector<std::string>{"1", " 3 - Not Available"}));
    // The submenu takes the free port only. Its id is 2000 plus the port number, and the check
    // mark goes to the port whose number is passed in.
    EXPECT_EQ(BuildPortSubmenu(probe, 1, port),
              (std::vector<PortMenuItem>{{"Comm 1", 2001, true, "fake1"}}));
    // With 3 as the current port nothing is checked, since that number has no item in the submenu.
    EXPECT_EQ(BuildPortSubmenu(probe, 3, port),
              (std::vector<PortMenuItem>{{"Comm 1", 2001, false, "fake1"}}));
}

TEST(PortDiscoveryTest, ProbeClosesTheKeyingPortFirstAndShowsTheBusyPointerAroundTheLook) {
    FakeCommPort port;
    port.SetCommPort(12);
    port.SetPortOpen(true);
    for (int n = 1; n <= 16; ++n)
        if (n != 12) port.SetPresence(n, PortPresence::Absent);
    IdleHost host;
    std::vector<std::string> seen;
    // The observer is set after the port was opened, so the list begins with what ProbePorts
    // itself does. The close must come before the busy pointer, and no port is opened during the
    // look.
    port.SetObserver([&](const PortEvent& e) { seen.push_back(FormatPortEvent(e)); });

    const auto probe =
        ProbePorts(port, host, [&](bool busy) { seen.push_back(busy ? "busy" : "normal"); });

    EXPECT_EQ(probe, (std::vector<std::string>{"12"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"port close", "busy", "normal"}));
    EXPECT_FALSE(port.PortOpen());
    EXPECT_GE(host.processed, 1);
    // Two-digit numbers and checks compare as text.
    EXPECT_EQ(BuildPortSubmenu(probe, 12, port),
              (std::vector<PortMenuItem>{{"Comm 12", 2012, true, "fake12"}}));
}

}  // namespace
}  // namespace vesk
