/*
 * Runs the Tune button against the virtual clock and sound card: a left press keys a bare carrier
 * for up to 30 s, a right press keys with the two-tone file for up to 10 s. A second press of the
 * same button or Esc ends either one early. Start leaves the clock at 4000 and the log empty, so
 * times in the expected lines count from there and a press right after Start falls at 4000. A
 * limit is noticed on a timer tick, which is why releases are checked against a window of half a
 * second.
 */
#include <gtest/gtest.h>

#include "TuneFixture.h"
#include "core/Tune.h"

namespace vesk::testing_support {
namespace {

using TuneTest = TunedKeyerTest;
using Log = std::vector<std::string>;

// Media commands other than the timer's mode queries.
Log Commands(const Log& lines) {
    // The kept lines still carry their times, unlike those from Lines. Port and view lines drop
    // out along with the mode queries, whose number depends on how long the clock ran.
    Log out;
    for (const auto& l : lines)
        if (l.find("media ") != std::string::npos && l.find(" mode\"") == std::string::npos)
            out.push_back(l);
    return out;
}

// The carrier keys at once and is released between 30.0 and 30.5 s later,
// also when the tick count wraps around during the tuning.
class CarrierLimitTest : public TunedKeyerTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(CarrierLimitTest, ALeftPressKeysAtOnceAndReleasesBetween30And30HalfSeconds) {
    // Set before Start, so that the keyer runs on this count from its first moment.
    host.SetStartTickCount(GetParam());
    ZelvoControl& k = Start();
    host.RunUntil(4321);  // off the timers' half-second grid
    Click("cmdTune", kLeftButton);
    // Both lines rise in the very millisecond of the press, with no wait for a tick.
    EXPECT_EQ(log, (Log{"4321 port dtr 1", "4321 port rts 1"}));
    EXPECT_TRUE(k.State().TuneOn);
    EXPECT_TRUE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.C().shpPlay->Lit());

    // One millisecond short of the limit.
    host.RunUntil(4321 + 29999);
    EXPECT_TRUE(port.RtsLevel()) << "keyed for the whole 30 s";
    host.RunUntil(4321 + 31000);
    const int64_t released = TimeOf("port rts 0");
    EXPECT_GE(released, 4321 + 30000);
    // Pressed at 4321, the carrier has to drop between 34321 and 34821.
    EXPECT_LE(released, 4321 + 30500);
    EXPECT_FALSE(k.State().TuneOn);
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTuneCounter));
    EXPECT_TRUE(Commands(log).empty()) << "a carrier plays nothing";
}

// The second value starts the count 20000 below its top, so it wraps to zero after 20001 ms, about
// 15.7 s into the carrier. A limit that compared absolute tick counts would break there.
INSTANTIATE_TEST_SUITE_P(StartTicks, CarrierLimitTest, ::testing::Values(0u, 0xFFFFFFFFu - 20000u));

TEST_F(TuneTest, ASecondLeftPressFiveSecondsLaterReleasesThenAndNothingFollows) {
    ZelvoControl& k = Start();
    Click("cmdTune", kLeftButton);
    host.RunUntil(9000);
    Click("cmdTune", kLeftButton);
    EXPECT_EQ(log,
              (Log{"4000 port dtr 1", "4000 port rts 1", "9000 port dtr 0", "9000 port rts 0"}));
    EXPECT_FALSE(k.State().TuneOn);
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTuneCounter));
    // Well past 34500, the latest moment at which the first press's limit would have released the
    // lines.
    host.RunUntil(40000);
    EXPECT_EQ(log.size(), 4u) << "the stopped limit does nothing later";
}

TEST_F(TuneTest, AFourSecondTwoToneFileIsClosedAfterItsEndAndTheKeyingLastsTenSeconds) {
    const std::string file = PutTwoToneFile(4000);
    ZelvoControl& k = Start();
    Click("cmdTune", kRightButton);
    // The device name is the full path, so the play and close commands below name the path and not
    // the alias twotone.
    EXPECT_EQ(k.State().TwoToneDevice, file);
    // The file is checked before the keying, then played.
    EXPECT_EQ(Commands(log), (Log{"4000 media \"status " + file + " length\" -> 0 \"4000\"",
                                  "4000 media \"open waveaudio alias twotone\" -> 0 \"\"",
                                  "4000 media \"play " + file + "\" -> 0 \"\""}));
    EXPECT_TRUE(port.RtsLevel());
    EXPECT_TRUE(k.C().shpXmit->Lit());
    EXPECT_TRUE(k.C().shpPlay->Lit());

    host.RunUntil(9000);
    const int64_t closed = TimeOf("media \"close " + file + "\" -> 0 \"\"");
    // The file starts at 4000 and lasts 4000 ms; the close comes on the first tick that finds it
    // ended, by 8500.
    EXPECT_GE(closed, 8000);
    EXPECT_LE(closed, 8500);
    EXPECT_FALSE(k.State().TwoToneOn);
    EXPECT_TRUE(port.RtsLevel()) << "keyed on after the file's end";
    auto [from, to] = media.Card().PlayedExtent();
    // The played extent divided by 11025 gives seconds: the whole file was heard, to within 20 ms.
    EXPECT_NEAR(static_cast<double>(to - from) / 11025.0, 4.0, 0.02);

    host.RunUntil(15000);
    const int64_t released = TimeOf("port rts 0");
    // The ten seconds count from the press at 4000 and not from the end of the file.
    EXPECT_GE(released, 14000);
    EXPECT_LE(released, 14500);
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.C().shpPlay->Lit());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTuneCounter));
}

TEST_F(TuneTest, ATwoToneFileLongerThanTheLimitStopsWithTheKeying) {
    // Five seconds longer than the limit, so the file is still playing when the keying has to end.
    const std::string file = PutTwoToneFile(15000);
    ZelvoControl& k = Start();
    Click("cmdTune", kRightButton);
    host.RunUntil(16000);
    const int64_t released = TimeOf("port rts 0");
    EXPECT_GE(released, 14000);
    EXPECT_LE(released, 14500);
    // The close and the drop of RTS carry the same time: one tick ends both.
    EXPECT_EQ(TimeOf("media \"close " + file + "\" -> 0 \"\""), released);
    EXPECT_FALSE(k.State().TwoToneOn);
    auto [from, to] = media.Card().PlayedExtent();
    // Turns the last played position into milliseconds; 20 ms of slack are allowed.
    EXPECT_LE(to * 1000 / 11025, released + 20) << "nothing plays once the keying ends";

    // The next right press starts two-tone tuning again.
    log.clear();
    // The limit has to leave TwoToneOn false, or this press would count as the second one and stop
    // instead of starting.
    Click("cmdTune", kRightButton);
    EXPECT_TRUE(k.State().TwoToneOn);
    EXPECT_EQ(Commands(log).back(), "16000 media \"play " + file + "\" -> 0 \"\"");
    EXPECT_TRUE(port.RtsLevel());
}

TEST_F(TuneTest, WithoutTheTwoToneFileTheTransmitterIsKeyedSilentForTenSeconds) {
    ZelvoControl& k = Start();
    Click("cmdTune", kRightButton);
    EXPECT_EQ(k.State().TwoToneDevice, "");
    // Set even though there is no file, so the ten-second limit applies and not the carrier's
    // thirty.
    EXPECT_TRUE(k.State().TwoToneOn);
    EXPECT_TRUE(port.RtsLevel());
    host.RunUntil(15000);
    const int64_t released = TimeOf("port rts 0");
    EXPECT_GE(released, 14000);
    EXPECT_LE(released, 14500);
    // The commands with the empty device name fail, and their failures are
    // not reported: nothing plays.
    EXPECT_EQ(Lines("media \"play"), (Log{"media \"play \" -> 302 \"\""}));
    // The pair of -1 is the extent of a card that has played nothing.
    EXPECT_EQ(media.Card().PlayedExtent(), (std::pair<int64_t, int64_t>{-1, -1}));
    EXPECT_TRUE(prompts.boxes.empty()) << "nothing is reported";
}

TEST_F(TuneTest, ASecondRightPressStopsAndClosesTheFile) {
    const std::string file = PutTwoToneFile(8000);
    ZelvoControl& k = Start();
    Click("cmdTune", kRightButton);
    // Two seconds into an eight-second file, so it is still open and Stop has something to close.
    host.RunUntil(6000);
    log.clear();
    Click("cmdTune", kRightButton);
    EXPECT_EQ(Commands(log), (Log{"6000 media \"stop " + file + "\" -> 0 \"\"",
                                  "6000 media \"close " + file + "\" -> 0 \"\""}));
    EXPECT_EQ(Lines("port "), (Log{"port dtr 0", "port rts 0"}));
    EXPECT_FALSE(k.State().TwoToneOn);
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.C().shpPlay->Lit());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTuneCounter));
}

TEST_F(TuneTest, OtherMouseButtonsAndMovesDoNothing) {
    ZelvoControl& k = Start();
    Click("cmdTune", kMiddleButton);
    k.MouseMove("cmdTune");
    // The middle button went both down and up, so neither half of the click has an effect.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(k.State().TuneOn);
    EXPECT_FALSE(k.State().TwoToneOn);
}

// Esc gives the Stop command, which ends the tuning at once.
struct StopCase {
    const char* name;
    int button;          // the Tune press
    int fileMs;          // 0: no two-tone file
    // Counted on the host's clock, which stands at 4000 at the Tune press: 7000 is three seconds
    // into the tuning.
    uint64_t escAt;      // elapsed ms of the Esc
    bool closesTheFile;  // Stop sends stop and close for the file
};

class EscDuringTuningTest : public TunedKeyerTest,
                            public ::testing::WithParamInterface<StopCase> {};

TEST_P(EscDuringTuningTest, EscReleasesTheTransmitterAtOnce) {
    const StopCase& c = GetParam();
    const std::string file = c.fileMs ? PutTwoToneFile(c.fileMs) : std::string();
    ZelvoControl& k = Start();
    k.C().shpRecord->SetLit(true);  // the receive loop records meanwhile
    Click("cmdTune", c.button);
    host.RunUntil(c.escAt);
    log.clear();
    // One key stroke reaches the keyer as three calls: down, character and up. Together they must
    // give a single Stop.
    Key(kKeyEscape, 0, kKeyEscape);
    EXPECT_EQ(Lines("port "), (Log{"port dtr 0", "port rts 0"}));
    const Log closing = c.closesTheFile ? Log{"media \"stop " + file + "\" -> 0 \"\"",
                                              "media \"close " + file + "\" -> 0 \"\""}
                                        : Log{};
    // The counts show that nothing but the expected commands was sent; their order is not checked
    // here.
    EXPECT_EQ(Lines("media \"stop ").size() + Lines("media \"close ").size(), closing.size());
    for (const auto& l : closing) EXPECT_EQ(Lines(l).size(), 1u) << l;
    EXPECT_FALSE(k.State().TuneOn);
    EXPECT_FALSE(k.State().TwoToneOn);
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTuneCounter));
    // A second Stop from the same stroke would have found the tuning over and darkened this shape.
    EXPECT_TRUE(k.C().shpRecord->Lit()) << "the Stop ended only the tuning";
    // Forty seconds outlast both limits, so a counter still running would have shown itself. The
    // log was cleared just before Esc, and the two port lines are still those of the release.
    host.RunUntil(c.escAt + 40000);
    EXPECT_TRUE(Lines("port ").size() == 2) << "nothing keys or releases later";
}

// The eight-second file would play until 12000, so Esc at 7000 cuts it short. The two-second file
// ends at 6000 and is closed by 6500, while the keying would last to 14000, so Esc at 9000 finds
// only the lines to release.
INSTANTIATE_TEST_SUITE_P(Cases, EscDuringTuningTest,
                         ::testing::Values(StopCase{"Carrier", kLeftButton, 0, 7000, false},
                                           StopCase{"TwoTone", kRightButton, 8000, 7000, true},
                                           // The file has ended and been closed; the keying goes on
                                           // to the limit, and Stop still releases it.
                                           StopCase{"AfterTheFile", kRightButton, 2000, 9000,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk::testing_support
