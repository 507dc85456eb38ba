/*
 * Presses the Stop button by MouseUp on cmdStop and checks which running activity each press ends.
 * A test first builds that activity, with BeginKeyedSend or by setting flags, lit shapes, lines
 * and timers by hand, and reads the outcome from the keyer's state and from the log shared by port
 * and media. A playing bulletin takes a press for itself, and tuning ends before a receive
 * recording is touched, so some activities need a second press. A monitored play does not use the
 * press up: the same press goes on to the recording.
 */
#include <gtest/gtest.h>

#include "KeyingFixture.h"

namespace vesk::testing_support {
namespace {

using StopTest = KeyingTest;

// The texts differ by one word. A press that returns early leaves the first on the button, and a
// press that runs through to its last step leaves the second.
constexpr const char* kFirstTip = "Stop the RX Monitor Playback";
constexpr const char* kAfterTip = "Stop RX Monitor Playback";

TEST_F(StopTest, ABulletinOnTheAirGoesFirstThenTheSend) {
    ZelvoControl& k = Start();
    BeginKeyedSend();
    // Set once the send is running, so that both are active and the press has to choose between
    // them.
    k.Settings().News.PlayingNews = true;
    // Stands in for the bulletin player's own Stop.
    k.OnMouseUp("cmdNewsStop", [&](int button, int) {
        log.push_back("bulletin stop " + std::to_string(button));
        // The second press depends on this: the flag must be down again before Stop gets past the
        // bulletin to the send.
        k.Settings().News.PlayingNews = false;
    });
    k.C().cmdNewsStop->SetVisible(false);  // given by the logic, reachable or not

    k.MouseUp("cmdStop", kLeftButton);
    // The whole log is compared, so the first press has sent nothing to the port or to media.
    EXPECT_EQ(log, (Log{"bulletin stop 1"}));
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerTXPlayback));
    EXPECT_TRUE(port.RtsLevel());
    EXPECT_EQ(k.C().cmdStop->ToolTip(), kFirstTip);

    log.clear();
    k.MouseUp("cmdStop", kLeftButton);
    EXPECT_EQ(PortLines(), (Log{"port dtr 0", "port rts 0"}));
    EXPECT_TRUE(Has("media \"status msg1 mode\" -> 0 \"stopped\""));
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTXPlayback));
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerPortMonitor));
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.C().shpPlay->Lit());
    EXPECT_TRUE(k.C().cmdStationID->Enabled());
    EXPECT_TRUE(k.State().StopRequested);
    EXPECT_FALSE(k.C().txtLoops[0]->Front());
    EXPECT_EQ(k.C().cmdStop->ToolTip(), kFirstTip) << "a send's Stop ends before the tool tip";
}

TEST_F(StopTest, TuningEndsAndARunningReceiveRecordingIsLeftAlone) {
    ZelvoControl& k = Start();
    // Tuning is put together by hand from the flag, the lit shape, the raised lines and the
    // running counter; the press has to undo all four.
    k.State().TuneOn = true;
    k.C().shpXmit->SetLit(true);
    SwitchTxRx(k, "TX");
    k.StartTimer(k.Timers().TimerTuneCounter);
    k.C().shpRecord->SetLit(true);  // the receive loop records
    k.C().cmdPlay->SetEnabled(false);
    // Drops the lines logged by the switch to TX, which would otherwise stand before the release
    // in PortLines.
    log.clear();

    k.MouseUp("cmdStop", kLeftButton);
    EXPECT_FALSE(k.State().TuneOn);
    EXPECT_EQ(PortLines(), (Log{"port dtr 0", "port rts 0"}));
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTuneCounter));
    EXPECT_TRUE(k.C().shpRecord->Lit());
    EXPECT_FALSE(k.State().bRXLoopStopRequest);

    // The next Stop asks the receive loop to stop at its next tick.
    k.MouseUp("cmdStop", kLeftButton);
    // With TuneOn false the press now gets through to the recording, and this time it reaches the
    // tool tip as well.
    EXPECT_FALSE(k.C().shpRecord->Lit());
    EXPECT_TRUE(k.State().bRXLoopStopRequest);
    EXPECT_TRUE(k.C().cmdPlay->Enabled());
    EXPECT_TRUE(k.C().cmdSaveRXBuffer->Enabled());
    EXPECT_EQ(k.C().cmdStop->ToolTip(), kAfterTip);
}

TEST_F(StopTest, TwoToneTuningClosesItsDevice) {
    ZelvoControl& k = Start();
    k.State().TwoToneOn = true;
    k.State().TwoToneDevice = "twotone";
    k.C().shpXmit->SetLit(true);
    k.C().shpPlay->SetLit(true);
    SwitchTxRx(k, "TX");
    k.StartTimer(k.Timers().TimerTuneCounter);
    log.clear();
    k.MouseUp("cmdStop", kLeftButton);
    // Comparing the full list fixes the order, stop before close, and rules out any further media
    // command.
    EXPECT_EQ(Lines("media "),
              (Log{"media \"stop twotone\" -> 0 \"\"", "media \"close twotone\" -> 0 \"\""}));
    EXPECT_EQ(PortLines(), (Log{"port dtr 0", "port rts 0"}));
    EXPECT_FALSE(k.State().TwoToneOn);
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.C().shpPlay->Lit());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTuneCounter));
}

TEST_F(StopTest, AMonitoredPlayLeavesTheTransmitterAndGoesOnToTheRecording) {
    ZelvoControl& k = Start();
    k.State().MonitorOnly = true;
    // MonitorOnly with the playback timer running stands for a play that keyed nothing, so Stop
    // has no line to lower.
    k.StartTimer(k.Timers().TimerTXPlayback);
    k.C().shpPlay->SetLit(true);
    k.State().RecordArmed = true;  // a TX message is being recorded
    k.C().shpRecord->SetLit(true);
    k.StartTimer(k.Timers().TimerRecordLed);
    log.clear();

    k.MouseUp("cmdStop", kLeftButton);
    EXPECT_FALSE(k.C().shpPlay->Lit());
    EXPECT_TRUE(PortLines().empty());
    EXPECT_EQ(Lines("media "), (Log{"media \"stop txmessage\" -> 0 \"\""}));
    EXPECT_FALSE(k.C().shpRecord->Lit());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRecordLed));
    EXPECT_FALSE(k.State().MonitorOnly);
    EXPECT_EQ(k.C().cmdStop->ToolTip(), kAfterTip);

    // An identification recording is stopped by its own name (the monitored
    // play has ended meanwhile).
    k.StopTimer(k.Timers().TimerTXPlayback);
    k.State().RecordArmed = true;
    k.C().shpRecord->SetLit(true);
    // Of the things set for this second press only this timer is new, and the stop command now
    // names StationIDMessage in place of txmessage.
    k.StartTimer(k.Timers().TimerStnID);
    log.clear();
    k.MouseUp("cmdStop", kLeftButton);
    EXPECT_EQ(Lines("media "), (Log{"media \"stop StationIDMessage\" -> 0 \"\""}));
}

TEST_F(StopTest, AStopBetweenLoopsStopsThePortWatch) {
    ZelvoControl& k = Start();
    BeginKeyedSend();
    Host().RunUntil(Host().Elapsed() + 1200);
    k.MouseUp("cmdStop", kLeftButton);
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerPortMonitor));
    log.clear();
    // Were the port watch still running, a raised input would count as a reason to stop. It
    // answers a rise within 500 ms, so the 3000 ms below leave it ample time to show itself.
    port.SetCTS(true);
    port.SetDSR(true);
    k.C().shpRecord->SetLit(true);  // a later Stop would darken it
    Host().RunUntil(Host().Elapsed() + 3000);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(k.C().shpRecord->Lit());
}

TEST_F(StopTest, AnIdentificationAndAReplayEnd) {
    ZelvoControl& k = Start();
    MainState& st = k.State();
    // The identification and the paused replay are active together, and one press ends both.
    st.SendingID = true;
    st.IDDevice = "stnid";
    st.bRXReplay = true;
    st.bRXReplayPaused = true;
    k.StartTimer(k.Timers().TimerRXPlayBack);
    k.StartTimer(k.Timers().TimerRXPaused);
    k.C().cmdStationID->SetEnabled(false);
    media.FailCommand("status", 0);
    log.clear();

    k.MouseUp("cmdStop", kLeftButton);
    EXPECT_FALSE(st.SendingID);
    EXPECT_FALSE(k.C().cmdStationID->Enabled()) << "only a message's Stop enables it";
    EXPECT_FALSE(st.bRXReplay);
    EXPECT_FALSE(st.bRXReplayPaused);
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRXPlayBack));
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRXPaused));
    EXPECT_EQ(k.C().cmdPlay->ToolTip(), "Play RX Monitor Audio");
    // Each device is asked for its mode once, the identification before the replay.
    EXPECT_EQ(Lines("media \"status"), (Log{"media \"status stnid mode\" -> 0 \"stopped\"",
                                            "media \"status RX1Loop mode\" -> 0 \"stopped\""}));
}

TEST_F(StopTest, ARightClickOnlySetsTheToolTipAndClearsMonitorOnly) {
    ZelvoControl& k = Start();
    BeginKeyedSend();
    k.State().MonitorOnly = true;
    k.MouseUp("cmdStop", kRightButton);
    // An empty log means that the lines stay raised and the message plays on.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerTXPlayback));
    EXPECT_TRUE(k.C().shpPlay->Lit());
    EXPECT_FALSE(k.State().MonitorOnly);
    EXPECT_EQ(k.C().cmdStop->ToolTip(), kAfterTip);
}

}  // namespace
}  // namespace vesk::testing_support
