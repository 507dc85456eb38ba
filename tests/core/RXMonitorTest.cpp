// The receive monitor on the virtual sound card, recording a counting ramp:
// every card frame n carries the 16-bit value n, so what a replay played can
// be checked sample by sample for its order and its seams.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KeyerFixture.h"
#include "audio/MediaFactory.h"
#include "audio/MediaTrace.h"
#include "audio/WaveFile.h"
#include "audio/WaveRecording.h"
#include "core/RXMonitor.h"
#include "core/TransmitSwitch.h"

namespace vesk {
namespace {

using testing_support::FreshFolder;
using testing_support::WriteFile;

constexpr int kRate = 11025;  // the card's rate, that of the default loop format

// A run of consecutive ramp values in what was played: frame of the card
// at which it began, its first value and how many frames it holds.
struct RampRun {
    int64_t frame;
    uint16_t first;
    int64_t count;
    uint16_t Last() const { return static_cast<uint16_t>(first + count - 1); }
};

// Splits the played output (first channel) into runs of values that count
// up by one. Silence gives runs of a single 0 and is left out.
std::vector<RampRun> RampRuns(const std::vector<float>& interleaved, int channels, int64_t from) {
    std::vector<RampRun> runs;
    const int64_t frames = static_cast<int64_t>(interleaved.size()) / channels;
    for (int64_t i = 0; i < frames; ++i) {
        const auto v = static_cast<uint16_t>(FloatToS16(interleaved[i * channels]));
        if (!runs.empty() && static_cast<uint16_t>(runs.back().Last() + 1) == v &&
            runs.back().frame + runs.back().count == from + i) {
            ++runs.back().count;
        } else {
            runs.push_back({from + i, v, 1});
        }
    }
    std::erase_if(runs, [](const RampRun& r) { return r.count == 1 && r.first == 0; });
    return runs;
}

// ms of device time as frames of the loop, as the device counts them.
int64_t Frames(int64_t ms) {
    return ms * kRate / 1000;
}

// Positions are whole milliseconds while the device counts frames (11.025 to
// the ms), so the stop point read back can lie up to half a millisecond past
// the last frame the newest pass wrote. The second part then ends with those
// few frames of the older pass, the ones just before where the first part
// began. Takes that tail off, checking it is exactly that.
void TakeOffStopPointTail(std::vector<RampRun>& runs) {
    if (runs.size() < 2) return;
    const RampRun& tail = runs.back();
    if (tail.count <= (kRate + 1999) / 2000 &&
        static_cast<uint16_t>(tail.Last() + 1) == runs.front().first)
        runs.pop_back();
}

int64_t TotalFrames(const std::vector<RampRun>& runs) {
    int64_t n = 0;
    for (const RampRun& r : runs) n += r.count;
    return n;
}

class RXMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        host.AddTimeListener(
            [this](uint64_t ms) { media.card->AdvanceTo(static_cast<int64_t>(ms)); });
        media.card->SetCaptureSource(CaptureSource::Ramp());
    }
    void TearDown() override {
        keyer.reset();
        std::filesystem::remove_all(folder);
    }

    ZelvoControl& Start(int loopLenMs = 15000) {
        WriteFile(folder / "DVKData" / "VESK-2.VESK",
                  "[SYSTEM-SECTION]\nDVK-RX-LOOP-LEN=" + std::to_string(loopLenMs) + "\n");
        keyer = std::make_unique<ZelvoControl>(
            KeyerParts{host, traced, port, prompts, window, folder, FileSettingsRoutines(folder)});
        keyer->Startup();
        return *keyer;
    }
    void Click(const std::string& control, int button = kLeftButton) {
        keyer->MouseDown(control, button);
        keyer->MouseUp(control, button);
    }
    void RunFor(uint64_t ms) { host.RunUntil(host.Elapsed() + ms); }
    // Runs until the replay has ended (at most a minute).
    void RunReplayOut() {
        for (int i = 0; i < 600 && keyer->State().bRXReplay; ++i) RunFor(100);
        ASSERT_FALSE(keyer->State().bRXReplay) << "the replay did not end";
    }
    int Count(const std::string& command) const {
        return static_cast<int>(std::count(commands.begin(), commands.end(), command));
    }
    size_t Index(const std::string& command) const {
        auto it = std::find(commands.begin(), commands.end(), command);
        EXPECT_NE(it, commands.end()) << "missing: " << command;
        return static_cast<size_t>(it - commands.begin());
    }
    long Length() {
        std::string answer;
        traced.SendString("status RX1Loop length", answer, 260);
        commands.pop_back();
        return AnswerNumber(answer);
    }
    int Plays() const {
        int n = 0;
        for (const auto& c : commands) n += c.rfind("play RX1Loop", 0) == 0;
        return n;
    }
    // The card frame at the present virtual time.
    int64_t CardFrame() const { return media.card->ElapsedFrames(); }
    std::vector<RampRun> PlayedSince(int64_t frame) const {
        return RampRuns(media.card->PlayedFrames(frame, CardFrame()), 2, frame);
    }
    // Records the ramp from a Record click for ms, then Stop.
    void RecordFor(uint64_t ms) {
        Click("cmdRecord");
        RunFor(ms);
        Click("cmdStop");
        RunFor(100);
    }

    std::filesystem::path folder;
    VirtualEventHost host;
    VirtualMedia media = MakeVirtualMediaControl(kRate, 2);
    std::vector<std::string> commands;
    TracingMediaControl traced{
        *media.control,
        [this](const std::string& c, int, const std::string&) { commands.push_back(c); }};
    FakeCommPort port;
    ScriptedPrompts prompts;
    StandInWindow window;
    std::unique_ptr<ZelvoControl> keyer;
};

TEST_F(RXMonitorTest, LoopNeverFilledPlaysFromZeroToItsLengthOnce) {
    ZelvoControl& k = Start();
    const int64_t passStart = CardFrame() + Frames(100);  // the first loop tick
    RecordFor(5000);
    ASSERT_FALSE(k.State().bRXLoopRecording);
    const long length = Length();
    EXPECT_GE(length, 5000);
    EXPECT_LE(length, 5100);

    const int64_t before = CardFrame();
    Click("cmdPlay");
    EXPECT_TRUE(k.C().shpPlay->Lit());
    EXPECT_EQ(k.C().cmdPlay->ToolTip(), "Pause RX Monitor Audio Playback");
    RunReplayOut();

    EXPECT_EQ(Count("play RX1Loop from 0 to " + std::to_string(length)), 1);
    EXPECT_EQ(Plays(), 1) << "no second part follows";
    std::vector<RampRun> runs = PlayedSince(before);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].count, Frames(length), 1);
    EXPECT_NEAR(runs[0].first, static_cast<uint16_t>(passStart), Frames(10));
    EXPECT_FALSE(k.C().shpPlay->Lit());
    EXPECT_EQ(k.C().cmdPlay->ToolTip(), "Play RX Monitor Audio");
}

TEST_F(RXMonitorTest, ReplayPlaysOlderAudioThenNewerEndingAtTheStop) {
    ZelvoControl& k = Start();
    Click("cmdRecord");
    RunFor(20000);
    const int64_t stopClick = CardFrame();
    Click("cmdStop");
    EXPECT_TRUE(k.C().cmdPlay->Enabled());
    EXPECT_TRUE(k.C().cmdSaveRXBuffer->Enabled());
    EXPECT_FALSE(k.C().shpRecord->Lit());
    RunFor(100);
    ASSERT_FALSE(k.TimerRuns(k.Timers().TimerRecordRXLoop));
    const int32_t stopAt = k.State().lRXLoopPosition;
    EXPECT_EQ(Length(), 15000);
    EXPECT_GT(stopAt, 4000);
    EXPECT_LT(stopAt, 5000);

    const int64_t before = CardFrame();
    Click("cmdPlay");
    RunReplayOut();
    EXPECT_LT(Index("play RX1Loop from " + std::to_string(stopAt) + " to 15000"),
              Index("play RX1Loop from 0 to " + std::to_string(stopAt)));
    std::vector<RampRun> runs = PlayedSince(before);
    EXPECT_EQ(TotalFrames(runs), Frames(15000)) << "the whole loop, once";
    TakeOffStopPointTail(runs);
    ASSERT_EQ(runs.size(), 2u);
    const RampRun& older = runs[0];
    const RampRun& newer = runs[1];
    EXPECT_LT(older.frame, newer.frame);
    EXPECT_NEAR(newer.count, Frames(stopAt), 6);
    // The older part ends where the previous pass stopped recording, at its
    // full length; the newer pass began at the first loop tick past the
    // restart tick, 100 ms later: that much audio is in neither pass.
    const int gap = static_cast<uint16_t>(newer.first - static_cast<uint16_t>(older.Last() + 1));
    EXPECT_NEAR(gap, kRate / 10.0, 1);
    // The newer part ends where the recording stopped: at the loop tick
    // after the Stop click.
    const int late = static_cast<uint16_t>(static_cast<uint16_t>(newer.Last() + 1) -
                                           static_cast<uint16_t>(stopClick));
    EXPECT_GE(late, 0);
    EXPECT_LE(late, Frames(100));
}

TEST_F(RXMonitorTest, StoppedAtFullLengthPlaysAnEmptyFirstPartAndTheWholeLoop) {
    ZelvoControl& k = Start();
    Click("cmdRecord");
    // The pass records its 15 s and rests until its restart tick, 100 ms on.
    RunFor(15150);
    Click("cmdStop");
    RunFor(100);
    ASSERT_EQ(k.State().lRXLoopPosition, 15000);
    const int64_t before = CardFrame();
    Click("cmdPlay");
    RunReplayOut();
    EXPECT_LT(Index("play RX1Loop from 15000 to 15000"), Index("play RX1Loop from 0 to 15000"));
    std::vector<RampRun> runs = PlayedSince(before);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].count, Frames(15000));
}

TEST_F(RXMonitorTest, RecordWhileRecordingStartsAFreshPassAtTheNextTick) {
    ZelvoControl& k = Start();
    Click("cmdRecord");
    RunFor(5000);
    const size_t starts = Count("seek RX1Loop to start");
    Click("cmdRecord");
    RunFor(50);
    EXPECT_EQ(Count("seek RX1Loop to start"), starts);
    RunFor(50);
    EXPECT_EQ(Count("seek RX1Loop to start"), starts + 1);
    EXPECT_EQ(k.State().lRXLoopRestartTick, static_cast<int32_t>(k.Host().TickCount() + 15000));
    // The rest of the device still holds the earlier audio.
    EXPECT_GE(Length(), 5000);
}

TEST_F(RXMonitorTest, AfterRecordFollowingAStopTheFirstPartHoldsAudioFromBeforeThatStop) {
    ZelvoControl& k = Start();
    Click("cmdRecord");
    RunFor(20000);
    Click("cmdStop");
    RunFor(100);
    const int32_t firstStop = k.State().lRXLoopPosition;
    const auto lastBeforeStop = static_cast<uint16_t>(CardFrame() - Frames(100));
    RunFor(1000);
    Click("cmdRecord");
    RunFor(2000);
    Click("cmdStop");
    RunFor(100);
    const int32_t secondStop = k.State().lRXLoopPosition;
    ASSERT_LT(secondStop, firstStop);

    const int64_t before = CardFrame();
    Click("cmdPlay");
    RunReplayOut();
    std::vector<RampRun> runs = PlayedSince(before);
    EXPECT_EQ(TotalFrames(runs), Frames(15000));
    TakeOffStopPointTail(runs);
    // First part: the pass before the first Stop (secondStop..firstStop),
    // then the pass before that; second part: the new audio.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0].count, Frames(firstStop - secondStop), 1);
    EXPECT_NEAR(runs[0].Last(), lastBeforeStop, Frames(100));
    EXPECT_NEAR(runs[2].count, Frames(secondStop), 6);
}

TEST_F(RXMonitorTest, PlayRightAfterStopFirstCompletesTheStop) {
    ZelvoControl& k = Start();
    Click("cmdRecord");
    RunFor(20000);
    RunFor(30);  // between two loop ticks
    Click("cmdStop");
    const int64_t before = CardFrame();
    Click("cmdPlay");
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRecordRXLoop));
    EXPECT_FALSE(k.State().bRXLoopRecording);
    const int32_t stopAt = k.State().lRXLoopPosition;
    EXPECT_LT(Index("stop RX1Loop"),
              Index("play RX1Loop from " + std::to_string(stopAt) + " to 15000"));
    RunReplayOut();
    EXPECT_EQ(Count("seek RX1Loop to start"), 2) << "no pass starts over the replay";
    std::vector<RampRun> runs = PlayedSince(before);
    EXPECT_EQ(TotalFrames(runs), Frames(15000));
    TakeOffStopPointTail(runs);
    ASSERT_EQ(runs.size(), 2u);
    // The newer part ends at the Stop itself.
    EXPECT_NEAR(static_cast<uint16_t>(runs[1].Last() + 1), static_cast<uint16_t>(before),
                Frames(10));
}

TEST_F(RXMonitorTest, SaveRightAfterStopWritesTheWholeStoppedLoop) {
    ZelvoControl& k = Start();
    const std::string saved = (folder / "DVKData" / "RXMonitor" / "loop.wav").string();
    prompts.QueueDialog({true, "loop"});
    k.Settings().Group.bNameTXMessage = true;
    Click("cmdRecord");
    RunFor(20030);
    Click("cmdStop");
    Click("cmdSaveRXBuffer");
    EXPECT_FALSE(k.Settings().Group.bNameTXMessage) << "the dialog's RX use";
    EXPECT_LT(Index("stop RX1Loop"),
              Index("save RX1Loop " + (folder / "Temp" / "loop.wav").string()));
    PcmData pcm;
    ASSERT_TRUE(ReadSoundFile(saved, pcm));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.rate, kRate);
    ASSERT_EQ(pcm.Frames(), Frames(15000));
    // The file holds the device as it is: the newest pass first, then the
    // rest of the older one; each counts up sample by sample.
    const int64_t p = Frames(k.State().lRXLoopPosition);
    for (int64_t i = 1; i < pcm.Frames(); ++i) {
        if (i == p) continue;
        ASSERT_EQ(static_cast<uint16_t>(pcm.samples[i * 2]),
                  static_cast<uint16_t>(pcm.samples[(i - 1) * 2] + 1))
            << "at frame " << i;
    }
}

TEST_F(RXMonitorTest, AStationIDDuringAPassDoesNotLengthenIt) {
    ZelvoControl& k = Start();
    Click("cmdRecord");
    RunFor(10000);
    const int32_t restart = k.State().lRXLoopRestartTick;
    PauseRXMonitor(k, true, false);
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRecordRXLoop));
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerRecordLed));
    EXPECT_EQ(commands.back(), "pause RX1Loop");
    RunFor(8000);  // the restart tick passes during the ID
    const size_t starts = Count("seek RX1Loop to start");
    ResumeRXMonitor(k, true, false);
    EXPECT_EQ(commands.back(), "resume RX1Loop");
    EXPECT_TRUE(k.C().shpRecord->Lit());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRecordLed));
    RunFor(100);
    EXPECT_EQ(Count("seek RX1Loop to start"), starts + 1);
    EXPECT_NE(k.State().lRXLoopRestartTick, restart);
    EXPECT_EQ(k.State().lRXLoopRestartTick, static_cast<int32_t>(k.Host().TickCount() + 15000));
}

TEST_F(RXMonitorTest, RecordResumesALoopPausedForAnID) {
    ZelvoControl& k = Start();
    Click("cmdRecord");
    RunFor(1000);
    PauseRXMonitor(k, true, false);
    RunFor(300);
    Click("cmdRecord");
    EXPECT_EQ(commands.back(), "resume RX1Loop");
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRecordLed));
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerRecordRXLoop));
    EXPECT_TRUE(k.C().shpRecord->Lit());
}

struct KeyingCase {
    const char* name;
    int button;
    bool onAir;
};

class RXReplayPauseForID : public RXMonitorTest,
                           public ::testing::WithParamInterface<KeyingCase> {};

TEST_P(RXReplayPauseForID, OnAirIsUnkeyedAndKeyedAgainLocalNeverKeyed) {
    const KeyingCase& c = GetParam();
    ZelvoControl& k = Start();
    RecordFor(20000);
    Click("cmdPlay", c.button);
    RunFor(1000);
    EXPECT_EQ(port.RtsLevel(), c.onAir);
    EXPECT_EQ(k.C().shpXmit->Lit(), c.onAir);
    EXPECT_EQ(k.State().bRXReplayLocal, !c.onAir);

    PauseRXMonitor(k, false, true);
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRXPlayBack));
    EXPECT_FALSE(k.C().shpPlay->Lit());
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_EQ(commands.back(), "pause RX1Loop");
    // The ID itself keys and unkeys; when it has ended the line is low.
    SwitchTxRx(k, "RX");
    RunFor(3000);
    ResumeRXMonitor(k, false, true);
    EXPECT_EQ(port.RtsLevel(), c.onAir);
    EXPECT_EQ(k.C().shpXmit->Lit(), c.onAir);
    EXPECT_TRUE(k.C().shpPlay->Lit());
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerRXPlayBack));
    RunReplayOut();
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(k.C().shpXmit->Lit());
}

INSTANTIATE_TEST_SUITE_P(Replays, RXReplayPauseForID,
                         ::testing::Values(KeyingCase{"Local", kLeftButton, false},
                                           KeyingCase{"OnAir", kRightButton, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RXMonitorTest, PlayPausesAndResumesTheReplayWithTheLampBlinking) {
    ZelvoControl& k = Start();
    RecordFor(6000);
    Click("cmdPlay");
    RunFor(1000);
    Click("cmdPlay");
    EXPECT_TRUE(k.State().bRXReplayPaused);
    EXPECT_EQ(commands.back(), "pause RX1Loop");
    EXPECT_EQ(k.C().cmdPlay->ToolTip(), "Resume RX Monitor Audio Playback");
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerRXPaused));
    // Play on air does nothing while paused.
    Click("cmdPlay", kRightButton);
    EXPECT_FALSE(k.C().shpXmit->Lit());
    RunFor(10000);
    EXPECT_TRUE(k.State().bRXReplay) << "a paused replay does not end";
    Click("cmdPlay");
    EXPECT_EQ(commands.back(), "resume RX1Loop");
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRXPaused));
    EXPECT_TRUE(k.C().shpPlay->Lit());
    EXPECT_EQ(k.C().cmdPlay->ToolTip(), "Pause RX Monitor Audio Playback");
    RunReplayOut();
}

TEST_F(RXMonitorTest, RecordDuringAnOnAirReplayEndsItAndReleasesTheTransmitter) {
    ZelvoControl& k = Start();
    RecordFor(6000);
    Click("cmdPlay", kRightButton);
    RunFor(1000);
    ASSERT_TRUE(port.RtsLevel());
    Click("cmdRecord");
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.C().shpPlay->Lit());
    EXPECT_FALSE(k.State().bRXReplay);
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRXPlayBack));
    EXPECT_TRUE(k.C().shpRecord->Lit());
    RunFor(200);
    // The loop starts again at position 0 within its pass.
    EXPECT_EQ(Count("record RX1Loop to 15000 overwrite"), 2);
    EXPECT_TRUE(k.State().bRXLoopRecording);
}

// The loop device closed under an on-air replay: the replay ends and the
// transmitter is released instead of waiting for a "stopped" that never comes.
TEST_F(RXMonitorTest, AnOnAirReplayWhoseDeviceClosesEndsUnkeyed) {
    ZelvoControl& k = Start();
    RecordFor(6000);
    Click("cmdPlay", kRightButton);
    RunFor(1000);
    ASSERT_TRUE(port.RtsLevel());
    std::string answer;
    traced.SendString("close RX1Loop", answer, 0);
    RunFor(300);
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.State().bRXReplay);
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRXPlayBack));
}

TEST_F(RXMonitorTest, PlayWhileTheLampShowsAnotherPlaybackLeavesTheLoopAlone) {
    ZelvoControl& k = Start();
    RecordFor(3000);
    k.C().shpPlay->SetLit(true);  // a message being sent
    const size_t sent = commands.size();
    Click("cmdPlay");
    Click("cmdPlay", kRightButton);
    EXPECT_EQ(commands.size(), sent);
    EXPECT_FALSE(k.State().bRXReplayPaused);
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerRXPaused));
    EXPECT_FALSE(k.State().bRXReplay);
}

TEST_F(RXMonitorTest, PlayCommandsDoNothingWhileCmdPlayIsDisabled) {
    ZelvoControl& k = Start();
    Click("cmdRecord");
    RunFor(2000);
    ASSERT_FALSE(k.C().cmdPlay->Enabled());
    const size_t sent = commands.size();
    PlayCommand(k);       // Alt+P
    PlayOnAirCommand(k);  // Ctrl+P
    EXPECT_EQ(commands.size(), sent);
    EXPECT_FALSE(k.State().bRXReplay);
    EXPECT_FALSE(k.C().shpPlay->Lit());
}

TEST_F(RXMonitorTest, ReopeningEmptiesTheLoopAndRecordingResumesAtTheNextRestartTick) {
    ZelvoControl& k = Start();
    Click("cmdRecord");
    RunFor(5000);
    const int32_t restart = k.State().lRXLoopRestartTick;
    k.Settings().Wave.RXFormat =
        "alignment 2 bitspersample 16 samplespersec 11025 channels 1 bytespersec 22050";
    ReopenRXLoop(k);
    EXPECT_EQ(Length(), 0);
    const size_t starts = Count("seek RX1Loop to start");
    RunFor(9900);  // the restart tick, 15.1 s, is not past yet
    EXPECT_EQ(Count("seek RX1Loop to start"), starts);
    EXPECT_EQ(Length(), 0);
    RunFor(400);
    EXPECT_EQ(Count("seek RX1Loop to start"), starts + 1);
    EXPECT_NE(k.State().lRXLoopRestartTick, restart);
    RunFor(2000);
    EXPECT_GE(Length(), 1900);
}

TEST_F(RXMonitorTest, TheLoopKeepsRollingAcrossTheTickWrap) {
    host.SetStartTickCount(0xFFFFFFFFu - 7000);  // wraps 7 s into the run
    Start();
    Click("cmdRecord");
    // Passes begin at 0.1 s, 15.2 s, 30.3 s, 45.4 s.
    RunFor(46000);
    EXPECT_EQ(Count("seek RX1Loop to start"), 4);
    Click("cmdStop");
    RunFor(100);
    EXPECT_EQ(Length(), 15000);
}

TEST(RestartTick, ComparesByDifferenceAcrossTheWrap) {
    struct Case {
        uint32_t now;
        int32_t restart;
        bool passed;
    } cases[] = {
        {1000, 2000, false},
        {2000, 2000, false},  // reached, not past
        {2001, 2000, true},
        {0xFFFFFF00u, static_cast<int32_t>(0x00000100u), false},  // restart after the wrap
        {0x00000101u, static_cast<int32_t>(0x00000100u), true},
        {0x7FFFFFF0u, static_cast<int32_t>(0x80000010u), false},  // across the sign change
        {0x80000011u, static_cast<int32_t>(0x80000010u), true},
        {5000, 5000 + 60000, true},  // further ahead than a pass lasts: stale
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestartTickPassed(c.now, c.restart, 15000), c.passed)
            << c.now << " vs " << c.restart;
}

TEST(RecordToolTip, NamesTheLoopInWholeSecondsHalvesToEven) {
    EXPECT_EQ(RecordToolTip(15000), "Record RX Monitor Audio: 15 Second Loop");
    EXPECT_EQ(RecordToolTip(16500), "Record RX Monitor Audio: 16 Second Loop");
    EXPECT_EQ(RecordToolTip(17500), "Record RX Monitor Audio: 18 Second Loop");
    EXPECT_EQ(RecordToolTip(15400), "Record RX Monitor Audio: 15 Second Loop");
}

TEST_F(RXMonitorTest, HoverOnRecordShowsTheLoopLengthAndRecordChangesTheButtons) {
    ZelvoControl& k = Start(16500);
    k.MouseMove("cmdRecord");
    EXPECT_EQ(k.C().cmdRecord->ToolTip(), "Record RX Monitor Audio: 16 Second Loop");
    Click("cmdRecord");
    EXPECT_TRUE(k.C().shpRecord->Lit());
    EXPECT_FALSE(k.C().cmdSaveRXBuffer->Enabled());
    EXPECT_FALSE(k.C().cmdPlay->Enabled());
    EXPECT_EQ(k.C().cmdStop->ToolTip(), "Stop Recording RX Audio");
    RunFor(100);
    EXPECT_EQ(commands.back(), "record RX1Loop to 16500 overwrite");
}

}  // namespace
}  // namespace vesk
