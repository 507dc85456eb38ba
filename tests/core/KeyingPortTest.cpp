// The keying port opened again when its settings are chosen again while the
// keyer runs.
#include <gtest/gtest.h>

#include "KeyingFixture.h"
#include "core/KeyingPort.h"

namespace vesk::testing_support {
namespace {

class ReopenTest : public KeyingTest {
protected:
    // Starts the keyer and lets the start-up port number sequence end.
    ZelvoControl& StartIdle(const std::string& systemSection = {}) {
        CloseKeyingPort(port);  // as a keyer made before left it
        ZelvoControl& k = Start(systemSection);
        Host().RunUntil(4000);
        log.clear();
        port.ClearEvents();
        return k;
    }
    // The port number display sequence, replayed: the number shows in
    // general format, and after the fourth the countdown takes over again.
    void ExpectSequenceShows(ZelvoControl& k, const std::string& number) {
        const uint64_t begin = Host().Elapsed();
        Host().RunUntil(begin + 500);
        EXPECT_EQ(k.C().dbxIDTimer->Text(), number);
        EXPECT_EQ(k.C().dbxIDTimer->DigitFormat(), dgGeneral);
        Host().RunUntil(begin + 4000);
        EXPECT_EQ(k.C().dbxIDTimer->DigitFormat(), dgShortTime);
        EXPECT_FALSE(k.TimerRuns(k.Timers().TimerInitDisplay));
    }
};

// Each change of IO-PORT or IO-ENABLED, from an idle keyer: what the port
// does, with both outputs low throughout.
TEST_F(ReopenTest, TheNewSettingsTakeEffectAndTheNumberShows) {
    struct Case {
        const char* name;
        const char* before;
        bool keyMode;
        int16_t number;
        Log portLines;
        const char* shown;
    } cases[] = {
        {"another port", "", true, 3, {"port close", "port open 3"}, "03"},
        {"to VOX MODE", "", false, 1, {"port close"}, "01"},
        {"to KEY MODE", "IO-ENABLED=False\n", true, 12, {"port open 12"}, "12"},
        {"VOX MODE, another number", "IO-ENABLED=False\n", false, 5, {}, "05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZelvoControl& k = StartIdle(c.before);
        k.Settings().Port.IOEnabled = c.keyMode;
        k.Settings().Port.PortNumber = c.number;
        ReopenKeyingPort(k);
        EXPECT_EQ(PortLines(), c.portLines);
        EXPECT_EQ(port.PortOpen(), c.keyMode);
        EXPECT_FALSE(port.RtsLevel());
        EXPECT_FALSE(port.DtrLevel());
        ExpectSequenceShows(k, c.shown);
        EXPECT_TRUE(k.C().cmdStationID->Enabled());
        EXPECT_TRUE(prompts.boxes.empty());

        // The next "TX" keys the port chosen, and only in KEY MODE.
        log.clear();
        EXPECT_TRUE(SwitchTxRx(k, "TX"));
        EXPECT_EQ(PortLines(), c.keyMode ? (Log{"port dtr 1", "port rts 1"}) : Log{});
        SwitchTxRx(k, "RX");
    }
}

// A keyed send while the port is chosen again: the old port lets go, the new
// one is keyed for the rest of the send, and the send's end releases it.
// Station ID, out of use while the send runs, stays so when the replayed
// number sequence ends.
TEST_F(ReopenTest, AKeyedSendGoesOnThroughTheNewPort) {
    ZelvoControl& k = StartIdle();
    k.C().cmdStationID->SetEnabled(false);  // as a keyed send's start does
    BeginKeyedSend();
    port.ClearEvents();
    k.Settings().Port.PortNumber = 2;
    ReopenKeyingPort(k);
    EXPECT_EQ(port.FormattedEvents(), (Log{"port rts 0", "port dtr 0", "port close", "port open 2",
                                           "port dtr 1", "port rts 1"}));
    EXPECT_TRUE(k.C().shpXmit->Lit());
    Host().RunUntil(Host().Elapsed() + 4000);
    EXPECT_FALSE(k.C().cmdStationID->Enabled());
    port.ClearEvents();
    StopCommand(k, kLeftButton);
    EXPECT_EQ(port.FormattedEvents(), (Log{"port dtr 0", "port rts 0"}));
    EXPECT_TRUE(k.C().cmdStationID->Enabled());

    // Into VOX MODE during a keyed send: the port closes and stays closed.
    BeginKeyedSend();
    port.ClearEvents();
    k.Settings().Port.IOEnabled = false;
    ReopenKeyingPort(k);
    EXPECT_EQ(port.FormattedEvents(), (Log{"port rts 0", "port dtr 0", "port close"}));
    EXPECT_FALSE(port.PortOpen());
}

// A port that cannot be opened is not reported when it is chosen; the first
// "TX" reports it, as at start-up.
TEST_F(ReopenTest, AMissingPortIsReportedAtTheFirstTxNotWhenChosen) {
    ZelvoControl& k = StartIdle();
    port.SetPresence(7, PortPresence::Absent);
    k.Settings().Port.PortNumber = 7;
    ReopenKeyingPort(k);
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_FALSE(port.PortOpen());
    prompts.QueueAnswer(BoxResult::Cancel);
    EXPECT_FALSE(SwitchTxRx(k, "TX"));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].title, "Comm Port Error");
}

}  // namespace
}  // namespace vesk::testing_support
