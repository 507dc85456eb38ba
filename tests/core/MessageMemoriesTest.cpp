// The message memories driven as the operator drives them, in virtual time,
// on the virtual sound card: sends with loops and delays, Stop, monitored
// play, recording, Reset and the loops in effect. Each case reads the run's
// trace: the keying line, the plays and the loops-remaining box.
#include "core/MessageMemories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerFixture.h"
#include "audio/WaveFile.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;

class MessageMemoriesTest : public testing_support::RunnerTest {
protected:
    void SetUp() override {
        MakeRoot("memories");
        fs::create_directories(root / "DVKData" / "CQ" / "Message2");
        Settings("");
        // Memory 1 holds one second of silence.
        fs::create_directories(root / "DVKData" / "CQ" / "Message1");
        std::vector<uint8_t> bytes(11025 * 4, 0);
        ASSERT_TRUE(
            WriteWaveFile(Message1().string(), MakeWaveFormat(2, 11025, 16), bytes.data(), 11025));
    }

    void Settings(const std::string& system) {
        std::ofstream(root / "DVKData" / "VESK-2.VESK")
            << "[USER-SECTION]\nLAST-GROUP=CQ\n[SYSTEM-SECTION]\nIO-ENABLED=True\n"
            << system;
    }
    fs::path Message1() const { return root / "DVKData" / "CQ" / "Message1" / "cq.wav"; }

    // Runs the script after "start" and 4 s for the port number sequence;
    // times in the returned lines count from the first line of the script.
    Lines Run(const std::string& script, const Lines& prefixes = kKeying) {
        return RunTrace("", script, prefixes);
    }

    static inline const Lines kKeying = {"port rts", "text txtLoops(0)"};
};

TEST_F(MessageMemoriesTest, SendsRepeatTheMessageWithTheLoopsAndDelayInEffect) {
    struct Case {
        const char* name;
        std::string script;
        Lines expected;
    } cases[] = {
        {"loops 1",
         "click cmdMessage(1)\nwait 3000\n",
         {"0 text txtLoops(0) \"0\"", "0 port rts 1", "1000 port rts 0"}},
        {"loops 3 delay 5",
         "scroll vsLoops(1) -3\nscroll vsDelay(1) -5\nclick cmdMessage(1)\nwait 20000\n",
         {"0 text txtLoops(0) \"2\"", "0 port rts 1", "1000 text txtLoops(0) \"1\"",
          "1000 port rts 0", "6000 port rts 1", "7000 text txtLoops(0) \"0\"", "7000 port rts 0",
          "12000 port rts 1", "13000 port rts 0"}},
        // Lowered during the second play: the third loop does not begin.
        {"loops lowered",
         "scroll vsLoops(1) -3\nscroll vsDelay(1) -5\nclick cmdMessage(1)\nwait 6500\n"
         "scroll vsLoops(1) -2\nwait 15000\n",
         {"0 text txtLoops(0) \"2\"", "0 port rts 1", "1000 text txtLoops(0) \"1\"",
          "1000 port rts 0", "6000 port rts 1", "7000 port rts 0"}},
        // Lowered during a pause: the loop after it does not begin, in the
        // first pause (to 1) as in the second (to 2).
        {"loops lowered in the first pause",
         "scroll vsLoops(1) -3\nscroll vsDelay(1) -5\nclick cmdMessage(1)\nwait 3000\n"
         "scroll vsLoops(1) -1\nwait 15000\n",
         {"0 text txtLoops(0) \"2\"", "0 port rts 1", "1000 text txtLoops(0) \"1\"",
          "1000 port rts 0"}},
        {"loops lowered in the second pause",
         "scroll vsLoops(1) -3\nscroll vsDelay(1) -5\nclick cmdMessage(1)\nwait 8000\n"
         "scroll vsLoops(1) -2\nwait 15000\n",
         {"0 text txtLoops(0) \"2\"", "0 port rts 1", "1000 text txtLoops(0) \"1\"",
          "1000 port rts 0", "6000 port rts 1", "7000 text txtLoops(0) \"0\"", "7000 port rts 0"}},
        // Raised during the second play: the send counts on to the new count.
        {"loops raised",
         "scroll vsLoops(1) -2\nscroll vsDelay(1) -1\nclick cmdMessage(1)\nwait 2500\n"
         "scroll vsLoops(1) -3\nwait 15000\n",
         {"0 text txtLoops(0) \"1\"", "0 port rts 1", "1000 text txtLoops(0) \"0\"",
          "1000 port rts 0", "2000 port rts 1", "3000 port rts 0", "4000 port rts 1",
          "5000 port rts 0"}},
        // Stop during the first play ends the send; the next plays all loops.
        {"stop in first play",
         "scroll vsLoops(1) -2\nclick cmdMessage(1)\nwait 500\nclick cmdStop\nwait 1500\n"
         "click cmdMessage(1)\nwait 6000\n",
         {"0 text txtLoops(0) \"1\"", "0 port rts 1", "500 port rts 0", "2000 port rts 1",
          "3000 text txtLoops(0) \"0\"", "3000 port rts 0", "4000 port rts 1", "5000 port rts 0"}},
        // Stop during the pause: no further loop.
        {"stop in pause",
         "scroll vsLoops(1) -3\nscroll vsDelay(1) -5\nclick cmdMessage(1)\nwait 2000\n"
         "click cmdStop\nwait 15000\n",
         {"0 text txtLoops(0) \"2\"", "0 port rts 1", "1000 text txtLoops(0) \"1\"",
          "1000 port rts 0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), c.expected) << c.name;
        EXPECT_FALSE(SendRunning(K())) << c.name;
        EXPECT_FALSE(K().C().shpXmit->Lit()) << c.name;
        EXPECT_FALSE(K().C().shpPlay->Lit()) << c.name;
        EXPECT_FALSE(K().State().StopRequested) << c.name;
    }
}

TEST_F(MessageMemoriesTest, MonitoredPlayNeitherKeysNorLoops) {
    Lines lines = Run("scroll vsLoops(1) -3\nclick cmdMonitor\nclick cmdMessage(1)\nwait 3000\n",
                      {"port", "lamp shpPlay", "media \"play"});
    EXPECT_EQ(lines, (Lines{"0 lamp shpPlay lit",
                            "0 media \"play $ROOT/DVKData/CQ/Message1/cq.wav\" -> 0 \"\"",
                            "1000 lamp shpPlay dark"}));
    EXPECT_FALSE(K().State().MonitorOnly);
    // A second press during the play darkens the lamp and clears the monitor
    // state; the play goes on to its end.
    lines = Run("click cmdMonitor\nclick cmdMessage(1)\nwait 300\nclick cmdMessage(1)\nwait 3000\n",
                {"port", "lamp shpPlay", "media \"play"});
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "300 lamp shpPlay dark");
    EXPECT_FALSE(K().State().MonitorOnly);
}

TEST_F(MessageMemoriesTest, APressDuringAKeyedSendOnlyDarkensTheLampsAndSetsTheValues) {
    fs::copy_file(Message1(), root / "DVKData" / "CQ" / "Message2" / "two.wav");
    Lines lines = Run(
        "scroll vsLoops(1) -2\nscroll vsDelay(1) -1\nscroll vsLoops(2) -3\nscroll vsDelay(2) -2\n"
        "click cmdMessage(1)\nwait 500\nclick cmdMessage(2)\nwait 10000\n",
        {"port rts", "lamp shpXmit"});
    // The send of memory 1 goes on with memory 2's loops 3 and delay 2.
    EXPECT_EQ(lines, (Lines{"0 lamp shpXmit lit", "0 port rts 1", "500 lamp shpXmit dark",
                            "1000 port rts 0", "3000 port rts 1", "3000 lamp shpXmit lit",
                            "4000 port rts 0", "4000 lamp shpXmit dark", "6000 port rts 1",
                            "6000 lamp shpXmit lit", "7000 lamp shpXmit dark", "7000 port rts 0"}));
    // Pressed in the pause between loops it does the same: no second send
    // starts inside the first one's pause (it would stay keyed there), and
    // the send plays its own message with memory 2's values (the pause under
    // way keeps its 3 s; the next pause is 2 s, and there are 3 loops).
    lines = Run(
        "scroll vsLoops(1) -2\nscroll vsDelay(1) -3\nscroll vsLoops(2) -3\nscroll vsDelay(2) -2\n"
        "click cmdMessage(1)\nwait 2000\nclick cmdMessage(2)\nwait 10000\n",
        {"port rts", "media \"play"});
    const std::string play = " media \"play $ROOT/DVKData/CQ/Message1/cq.wav\" -> 0 \"\"";
    EXPECT_EQ(lines, (Lines{"0 port rts 1", "0" + play, "1000 port rts 0", "4000 port rts 1",
                            "4000" + play, "5000 port rts 0", "7000 port rts 1", "7000" + play,
                            "8000 port rts 0"}));
}

// The message is checked before anything is keyed for it: a file that has
// gone since the list was read, or one that cannot be played (not a sound
// file), keys nothing, plays nothing and is told once, keyed or monitored.
TEST_F(MessageMemoriesTest, AFileThatCannotPlayKeysNothingAndIsToldOnce) {
    const std::string box =
        "box \"Playing file failed, file name was: $ROOT/DVKData/CQ/Message1/cq.wav\" "
        "\"VESK-2 Voice Keyer\" -> OK";
    NewRunner();
    std::istringstream in("start\nwait 4000\nclick cmdMessage(1)\nwait 2000\n");
    // The file goes after the list was read at start-up.
    runner->Host().AddTimeListener([this](uint64_t t) {
        if (t >= 3000) fs::remove(Message1());
    });
    ASSERT_EQ(runner->Run(in, "test"), 0);
    const std::string trace = out.str();
    EXPECT_EQ(trace.find("port rts"), std::string::npos);
    EXPECT_EQ(trace.find("media \"play"), std::string::npos);
    EXPECT_NE(trace.find("4000 " + box), std::string::npos);
    EXPECT_FALSE(K().C().shpXmit->Lit());
    EXPECT_FALSE(K().C().shpPlay->Lit());
    EXPECT_FALSE(SendRunning(K()));

    std::ofstream(Message1()) << "not a wave file";
    for (const std::string press : {"", "click cmdMonitor\n"}) {
        EXPECT_EQ(Run("scroll vsLoops(1) -2\nscroll vsDelay(1) -1\n" + press +
                          "click cmdMessage(1)\nwait 5000\n",
                      {"port rts", "lamp", "media \"play", "box"}),
                  (Lines{"0 " + box}))
            << press;
        EXPECT_FALSE(SendRunning(K()));
    }
}

// A play that cannot start ends the send there, unkeyed, with the lamps
// dark: here the sound device goes away in the first pause, so the second
// loop finds no output before it keys, and keys nothing (no keying of 0 ms).
// The media layer tells of a missing device itself, so the keyer shows no
// box of its own.
TEST_F(MessageMemoriesTest, APlayThatFailsAtALaterLoopEndsTheSendUnkeyed) {
    const std::string play = " media \"play $ROOT/DVKData/CQ/Message1/cq.wav\" -> ";
    Lines lines = RunTrace(
        "", "scroll vsLoops(1) -3\nscroll vsDelay(1) -1\nclick cmdMessage(1)\nwait 6000\n",
        {"port rts", "lamp", "media \"play", "box"}, [](ScenarioRunner& r) {
            r.Host().AddTimeListener([&r](uint64_t t) {
                if (t >= 4000 + 1500) r.Media().Card().SetDevicesAvailable(false, true);
            });
        });
    EXPECT_EQ(lines, (Lines{"0 lamp shpXmit lit", "0 port rts 1", "0 lamp shpPlay lit",
                            "0" + play + "0 \"\"", "1000 port rts 0", "1000 lamp shpPlay dark",
                            "1000 lamp shpXmit dark",
                            // The output is checked before the next loop keys:
                            // nothing is keyed for a play that cannot start.
                            // The media layer's own box, once the send has let go.
                            "2001 box \"No sound can be played: the virtual sound card's output "
                            "could not be opened (the device is not there). Choose a working "
                            "sound output device in the system's sound settings (or name the "
                            "audio driver with the SDL_AUDIODRIVER environment variable); the "
                            "keyer tries the device again at the next play.\" \"VESK-2 Voice "
                            "Keyer\" -> OK"}));
    EXPECT_FALSE(SendRunning(K()));
    EXPECT_FALSE(K().TimerRuns(K().Timers().TimerPortMonitor));
    EXPECT_TRUE(K().C().cmdStationID->Enabled());
}

// A port that cannot key: the send plays on unkeyed (VOX users rely on it),
// the Transmit lamp stays dark, and the "Comm Port Error" box comes once for
// the send, not once per loop. In VOX MODE the lamp is lit for every play.
TEST_F(MessageMemoriesTest, APortThatCannotKeyShowsItsBoxOncePerSendAndNoTransmitLamp) {
    const std::string script =
        "scroll vsLoops(1) -3\nscroll vsDelay(1) -1\nanswer Cancel\nclick cmdMessage(1)\n"
        "wait 6000\n";
    const Lines prefixes = {"lamp shpXmit", "box", "media \"play"};
    const std::string play = " media \"play $ROOT/DVKData/CQ/Message1/cq.wav\" -> 0 \"\"";
    Lines lines = RunTrace("portfail 1\n", script, prefixes);
    ASSERT_FALSE(lines.empty());
    // The lamp lit for the keying goes dark before the operator reads the box.
    EXPECT_EQ(lines, (Lines{"0 lamp shpXmit lit", "0 lamp shpXmit dark",
                            "0 box \"Port error: The port COM1 cannot be opened, 8002, "
                            "FakeKeyingPort, Please verify com port settings.\" "
                            "\"Comm Port Error\" -> Cancel",
                            "0" + play, "2000" + play, "4000" + play}));
    EXPECT_FALSE(K().C().shpXmit->Lit());

    std::ofstream(root / "DVKData" / "VESK-2.VESK")
        << "[USER-SECTION]\nLAST-GROUP=CQ\n[SYSTEM-SECTION]\nIO-ENABLED=False\n";
    lines = RunTrace("portfail 1\n", script, {"lamp shpXmit", "box", "media \"play", "port"});
    EXPECT_EQ(lines, (Lines{"0 lamp shpXmit lit", "0" + play, "1000 lamp shpXmit dark",
                            "2000 lamp shpXmit lit", "2000" + play, "3000 lamp shpXmit dark",
                            "4000 lamp shpXmit lit", "4000" + play, "5000 lamp shpXmit dark"}));
}

TEST_F(MessageMemoriesTest, ArmingRecordingAndTwoMemoryLength) {
    // Memo twice: armed, then disarmed with the lamp dark.
    Run("click cmdMemo\nwait 600\nclick cmdMemo\nwait 1000\n");
    EXPECT_FALSE(K().State().RecordArmed);
    EXPECT_FALSE(K().C().shpRecord->Lit());
    EXPECT_FALSE(K().TimerRuns(K().Timers().TimerRecordLed));

    // Two-memory mode doubles the length: tool tip, countdown and command.
    Settings("DVK-TX-MSG-LEN=10000\n");
    Lines lines = Run("click cmdOpMode\nclick cmdMemo\nwait 300\nclick cmdMessage(2)\nwait 300\n",
                      {"display", "media \"record", "lamp shpRecord"});
    K().MouseMove("cmdMemo");
    EXPECT_EQ(K().C().cmdMemo->ToolTip(), "Select prior to recording a TX message: 20 Seconds");
    EXPECT_EQ(lines,
              (Lines{"250 lamp shpRecord lit", "300 media \"record txmessage to 20000\" -> 0 \"\"",
                     "550 display \"0:20\" color=0 format=1"}));
    EXPECT_TRUE(K().State().RecordArmed);
}

TEST_F(MessageMemoriesTest, ResetAsksFirstAndCancelChangesNothing) {
    Run("scroll vsLoops(1) -4\nscroll vsDelay(3) -7\nanswer Cancel\nclick cmdReset\n");
    EXPECT_EQ(K().C().txtLoops[1]->Text(), "4");
    EXPECT_EQ(K().C().txtDelay[3]->Text(), "7");
    EXPECT_EQ(K().State().CurrentDelay, 7);
    Run("scroll vsLoops(1) -4\nscroll vsDelay(3) -7\nanswer OK\nclick cmdReset\n");
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(K().C().txtLoops[n]->Text(), "1");
        EXPECT_EQ(K().C().vsDelay[n]->Value(), -1);
    }
    EXPECT_EQ(K().State().CurrentLoops, 1);
    EXPECT_EQ(K().State().CurrentDelay, 1);
}

TEST_F(MessageMemoriesTest, ToolTipsNameTheMessageWithItsLoopsAndDelay) {
    Run("scroll vsLoops(1) -3\nscroll vsDelay(1) -5\n");
    K().MouseMove("cmdMessage(1)");
    EXPECT_EQ(K().C().cmdMessage[1]->ToolTip(), "Play Message: CQ \\ cq > Loops: 3 Delay: 5");
    K().MouseMove("cmdMessage(2)");
    EXPECT_EQ(K().C().cmdMessage[2]->ToolTip(), "");
    K().MouseMove("txtLoops(1)");
    EXPECT_EQ(K().C().txtLoops[1]->ToolTip(), "Select the number of loops for cq");
    K().MouseMove("txtDelay(1)");
    EXPECT_EQ(K().C().txtDelay[1]->ToolTip(), "Select the delay in seconds for cq");
    // While the send runs, the loops that remain.
    Run("scroll vsLoops(1) -3\nscroll vsDelay(1) -5\nclick cmdMessage(1)\nwait 500\n");
    K().MouseMove("cmdMessage(1)");
    EXPECT_EQ(K().C().cmdMessage[1]->ToolTip(),
              "Play Message: CQ \\ cq > Loops Remaining: 2 Delay: 5");
}

}  // namespace
}  // namespace vesk
