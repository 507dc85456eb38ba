// Keying through a rig link (CAT, rigctld, CM108) with the stand-in link:
// the same switch, the same error flow, and never a serial line.
#include <gtest/gtest.h>

#include "KeyingFixture.h"
#include "core/KeyingPort.h"

namespace vesk::testing_support {
namespace {

using Outcome = FakePttLink::Outcome;

// The three cases share one fixture, so the rig link, the prompts and the serial port carry over
// from one to the next. A box or a serial open in an earlier case would therefore still show in
// the checks of a later one.
TEST_F(KeyingTest, EveryRigMethodKeysThroughItsLinkAndNeverTheSerialLines) {
    struct Case {
        const char* settings;
        const char* open;
    } cases[] = {
        {"IO-PTT-METHOD=CAT\nIO-RIG-MODEL=3073\nIO-RIG-DEVICE=/dev/ttyACM0\nIO-RIG-SPEED=19200\n",
         "rig open cat 3073 /dev/ttyACM0 19200"},
        {"IO-PTT-METHOD=rigctld\nIO-RIGCTLD-ADDRESS=shack:4533\n", "rig open rigctld shack:4533"},
        {"IO-PTT-METHOD=CM108\nIO-CM108-DEVICE=/dev/hidraw3\n", "rig open cm108 /dev/hidraw3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        // Without this the exact comparison below would also find the open, keying and close lines
        // of the case before.
        rig.ClearLines();
        ZelvoControl& k = Start(c.settings);
        // Opened at start-up, never keyed on open.
        EXPECT_EQ(rig.Lines(), (Log{c.open}));
        EXPECT_TRUE(SwitchTxRx(k, "TX"));
        EXPECT_TRUE(rig.Keyed());
        // The result tells whether the transmitter is now keyed, so false is the normal answer to
        // RX; a TX that fails gives the same false.
        EXPECT_FALSE(SwitchTxRx(k, "RX"));
        EXPECT_FALSE(rig.Keyed());
        // An exact match of the whole log: each switch sends its rig command first and repaints
        // both lamps after it.
        EXPECT_EQ(log, (Log{"rig ptt 1", "repaint shpXmit", "repaint shpPlay", "rig ptt 0",
                            "repaint shpXmit", "repaint shpPlay"}));
        // Released and closed when the keyer closes, keyed or not.
        SwitchTxRx(k, "TX");
        log.clear();
        k.CloseMainWindow();
        // The release has to come before the close, while the link can still carry it.
        EXPECT_EQ(Lines("rig "), (Log{"rig ptt 0", "rig close"}));
        EXPECT_TRUE(PortLines().empty());
        EXPECT_TRUE(prompts.boxes.empty());
        EXPECT_EQ(port.OpenCount(), 0);
    }
}

TEST_F(KeyingTest, VoxModeTouchesNoRigLink) {
    ZelvoControl& k = Start("IO-ENABLED=False\nIO-PTT-METHOD=CAT\n");
    // With IO-ENABLED=False the method named in the settings is not used, yet TX still answers
    // true, so a caller goes on as if keyed.
    EXPECT_TRUE(SwitchTxRx(k, "TX"));
    EXPECT_FALSE(SwitchTxRx(k, "RX"));
    EXPECT_TRUE(rig.Lines().empty());
    EXPECT_FALSE(rig.IsOpen());
}

TEST_F(KeyingTest, ARigKeyingThatFailsOrTimesOutIsAPortErrorAndTheRadioIsReleased) {
    struct Case {
        Outcome outcome;
        const char* text;
    } cases[] = {
        {Outcome::Fail, "Port error: Command rejected by the rig, 10, Hamlib, "
                        "Please verify com port settings."},
        {Outcome::Timeout, "Port error: The rig did not answer within 1 second, 11, Hamlib, "
                           "Please verify com port settings."},
    };
    for (const auto& c : cases) {
        // The prompts outlive each case, and the count of two below is per case.
        prompts.boxes.clear();
        ZelvoControl& k = Start("IO-PTT-METHOD=CAT\n");
        k.C().shpXmit->SetLit(true);  // as a caller lights it before keying
        // Queued only after Start, because the open at start-up takes an outcome from the same
        // queue.
        rig.QueueOutcome(c.outcome);
        EXPECT_FALSE(SwitchTxRx(k, "TX"));
        EXPECT_FALSE(k.C().shpXmit->Lit());
        // One more release goes out: a keying that timed out may have keyed.
        EXPECT_EQ(Lines("rig "), (Log{Lines("rig error")[0], "rig ptt 0"}));
        // No answer is queued here, so the first box leads on to the VOX question and then to the
        // port selector. Where a test queues Cancel, the first box is the only one.
        ASSERT_EQ(prompts.boxes.size(), 2u);
        EXPECT_EQ(prompts.boxes[0].text, c.text);
        EXPECT_EQ(prompts.boxes[0].title, "Comm Port Error");
        EXPECT_EQ(prompts.boxes[1].title, "Select VOX Mode");
        EXPECT_EQ(log.back(), "dialog CommPortSelector");
        EXPECT_FALSE(rig.Keyed());
    }
}

TEST_F(KeyingTest, ARigReleaseThatFailsIsTriedOnceMoreAndReportedWhenThatFailsToo) {
    ZelvoControl& k = Start("IO-PTT-METHOD=RIGCTLD\n");
    ASSERT_TRUE(SwitchTxRx(k, "TX"));
    log.clear();
    // One outcome for two tries: the first release times out, the second finds the queue empty and
    // succeeds, so no box appears.
    rig.QueueOutcome(Outcome::Timeout);
    EXPECT_FALSE(SwitchTxRx(k, "RX"));
    EXPECT_FALSE(rig.Keyed()) << "the second try released it";
    EXPECT_TRUE(prompts.boxes.empty());

    ASSERT_TRUE(SwitchTxRx(k, "TX"));
    log.clear();
    // Now both tries fail, each in its own way. The box carries the text and number of the second,
    // 11 for the timeout and not 10 for the rejection.
    rig.QueueOutcome(Outcome::Fail);
    rig.QueueOutcome(Outcome::Timeout);
    prompts.QueueAnswer(BoxResult::Cancel);
    EXPECT_FALSE(SwitchTxRx(k, "RX"));
    EXPECT_EQ(Lines("rig "), (Log{"rig error \"Command rejected by the rig\"",
                                  "rig error \"The rig did not answer within 1 second\""}));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text,
              "Port error: The rig did not answer within 1 second, 11, Hamlib, "
              "Please verify com port settings.");
}

TEST_F(KeyingTest, ALinkThatCouldNotOpenIsOpenedAgainByTheNextKeying) {
    rig.QueueOutcome(Outcome::Fail);  // the open at start-up
    ZelvoControl& k = Start("IO-PTT-METHOD=CM108\n");
    EXPECT_FALSE(rig.Connected());
    EXPECT_TRUE(prompts.boxes.empty()) << "an open that fails is not reported";
    EXPECT_FALSE(SwitchTxRx(k, "RX")) << "releasing a link that never came up does nothing";
    EXPECT_TRUE(Lines("rig ").empty());
    EXPECT_TRUE(SwitchTxRx(k, "TX"));
    // The keying opens the link and then keys it within the same call. The settings name no
    // device, so the open shows the default one.
    EXPECT_EQ(Lines("rig "), (Log{"rig open cm108 /dev/hidraw0", "rig ptt 1"}));
}

TEST_F(KeyingTest, WithoutARigLinkTheRigMethodsFailToKeyAndSaySo) {
    // Has to come before Start, which is where a rig link is opened.
    rigLink = nullptr;
    ZelvoControl& k = Start("IO-PTT-METHOD=CAT\n");
    prompts.QueueAnswer(BoxResult::Cancel);
    EXPECT_FALSE(SwitchTxRx(k, "TX"));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text,
              "Port error: Rig control is not available in this program, 12, Hamlib, "
              "Please verify com port settings.");
    EXPECT_FALSE(SwitchTxRx(k, "RX"));
    // A rig method without its link does not fall back on the serial port.
    EXPECT_EQ(port.OpenCount(), 0);
}

TEST_F(KeyingTest, TheRigMethodsHaveNoStatusInputsToWatch) {
    ZelvoControl& k = Start("IO-PTT-METHOD=CAT\n");
    // Even a serial port left open (by the port test, say) with CTS raised
    // does not stop a send keyed through the rig.
    port.SetPortOpen(true);
    port.SetCTS(true);
    BeginKeyedSend();
    // Gives a watch on the status inputs 1.5 s of virtual time to act on the raised CTS; the
    // playback timer still running afterwards shows that the send was not ended.
    Host().RunUntil(Host().Elapsed() + 1500);
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerTXPlayback));
    EXPECT_TRUE(rig.Keyed());
}

TEST_F(KeyingTest, ChoosingAnotherMethodReleasesTheOldLinkFirst) {
    ZelvoControl& k = Start("IO-PTT-METHOD=CAT\n");
    k.C().shpXmit->SetLit(true);
    ASSERT_TRUE(SwitchTxRx(k, "TX"));
    log.clear();
    k.Settings().Port.Method = PttMethod::Serial;
    // The settings already say Serial when this runs, so the old link has to be released as the
    // one that is open, not as the one the settings name.
    ReopenKeyingPort(k);
    // The activity that holds the transmitter keeps it, now on the serial
    // port's lines.
    EXPECT_EQ(Lines("rig "), (Log{"rig ptt 0", "rig close"}));
    EXPECT_EQ(PortLines(), (Log{"port open 1", "port dtr 1", "port rts 1"}));
}

}  // namespace
}  // namespace vesk::testing_support
