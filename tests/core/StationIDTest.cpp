// Station identification driven as the operator drives it, in virtual time
// and on a virtual time of day, on the virtual sound card: the manual
// identification and the clock (with and without the wall-clock alignment,
// across midnight, stopped), identifications that fall into a send, the
// receive loop or a bulletin, the missing or unplayable file, recording the
// identification and the button's tool tip. Each case reads the run's trace.
#include "core/StationID.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerFixture.h"
#include "audio/WaveFile.h"
#include "core/MessageMemories.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;

// Seconds of day of hh:mm:ss.
constexpr int64_t T(int h, int m, int s) {
    return h * 3600 + m * 60 + s;
}

TEST(StationIDTime, SecondsPastDueAcrossMidnight) {
    struct Case {
        int64_t now, due, expected;
    } cases[] = {
        {T(12, 3, 27), T(12, 13, 27), -600},
        {T(12, 13, 27), T(12, 13, 27), 0},
        {T(12, 13, 29), T(12, 13, 27), 2},
        // Started at 23:55:00: due 00:05:00 is held as 24:05:00.
        {T(23, 55, 0), T(24, 5, 0), -600},
        {T(23, 59, 59), T(24, 5, 0), -301},
        {T(0, 0, 1), T(24, 5, 0), -299},
        {T(0, 5, 0), T(24, 5, 0), 0},
        {T(0, 5, 3), T(24, 5, 0), 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecondsPastDue(c.now, c.due), c.expected) << c.now << " " << c.due;
}

TEST(StationIDTime, NextTenMinuteMark) {
    struct Case {
        int64_t now, mark;
    } cases[] = {
        {T(12, 3, 27), T(12, 10, 0)},
        {T(12, 9, 59), T(12, 10, 0)},
        {T(12, 10, 0), T(12, 20, 0)},  // a mark just reached is not the next
        {T(23, 55, 0), T(24, 0, 0)},   // midnight
    };
    for (const Case& c : cases) EXPECT_EQ(NextTenMinuteMark(c.now), c.mark) << c.now;
}

class StationIDTest : public testing_support::RunnerTest {
protected:
    void SetUp() override {
        MakeRoot("stationid");
        fs::create_directories(root / "DVKData" / "CQ" / "Message1");
        Settings("DVK-ID-SYNCH=False\n");
        PutWave(StationIDFilePath(root), 2);
    }

    void Settings(const std::string& system) {
        std::ofstream(root / "DVKData" / "VESK-2.VESK")
            << "[USER-SECTION]\nLAST-GROUP=CQ\n[SYSTEM-SECTION]\nIO-ENABLED=True\n"
            << system;
    }
    // Seconds of silence, 11025 Hz stereo.
    static void PutWave(const fs::path& path, int seconds) {
        fs::create_directories(path.parent_path());
        std::vector<uint8_t> bytes(static_cast<size_t>(11025) * 4 * seconds, 0);
        ASSERT_TRUE(WriteWaveFile(path.string(), MakeWaveFormat(2, 11025, 16), bytes.data(),
                                  static_cast<uint32_t>(11025 * seconds)));
    }
    fs::path Message1() const { return root / "DVKData" / "CQ" / "Message1" / "cq.wav"; }

    // Runs the script with the time of day at start-up; see RunTrace.
    Lines Run(const std::string& clock, const std::string& script, const Lines& prefixes,
              const std::function<void(ScenarioRunner&)>& prepare = {}) {
        return RunTrace("clock " + clock + "\n", script, prefixes, prepare);
    }

    // The times at which the transmitter was keyed.
    static std::vector<long> KeyTimes(const Lines& lines) {
        std::vector<long> times;
        for (const auto& l : lines)
            if (l.find(" port rts 1") != std::string::npos) times.push_back(std::stol(l));
        return times;
    }
    // The time of the first line with exactly this text at or after `from`;
    // -1 if none.
    static long TimeOf(const Lines& lines, const std::string& what, long from = 0) {
        for (const auto& l : lines)
            if (std::stol(l) >= from && l.substr(l.find(' ') + 1) == what) return std::stol(l);
        return -1;
    }

    const std::string idPlay = "media \"play $ROOT/StationIDMessage/StnID.wav\" -> 0 \"\"";
};

// A manual identification at 12:03:27 keys, plays the 2 s identification
// and releases; the countdown runs from 10:00, turns red at 0:05 and the
// next identification comes at 12:13:27.
TEST_F(StationIDTest, ManualIdentificationStartsTheTenMinuteClock) {
    const Lines lines = Run("12:03:23", "click cmdStationID\nwait 601000\n",
                            {"port rts", "display", "media \"play"});
    EXPECT_EQ(lines[0], "0 port rts 1");
    EXPECT_EQ(lines[1], "0 " + idPlay);
    // The identification ends on the 250 ms watch after its 2 s.
    EXPECT_EQ(TimeOf(lines, "port rts 0"), 2000);
    EXPECT_EQ(TimeOf(lines, "display \"9:59\" color=0 format=1"), 1000);
    EXPECT_EQ(TimeOf(lines, "display \"0:06\" color=0 format=1"), 594000);
    EXPECT_EQ(TimeOf(lines, "display \"0:05\" color=2 format=1"), 595000);
    EXPECT_EQ(TimeOf(lines, "display \"0:00\" color=2 format=1"), 600000);
    EXPECT_EQ(KeyTimes(lines), (std::vector<long>{0, 600000}));
    // Blue again, counting from the new due time.
    EXPECT_EQ(TimeOf(lines, "display \"0:00\" color=0 format=1"), 600000);
    EXPECT_EQ(TimeOf(lines, "display \"9:59\" color=0 format=1", 600000), 601000);
    EXPECT_EQ(K().State().IDDueTime, T(12, 23, 27));
    EXPECT_TRUE(K().State().IDClockOn);
}

// With the alignment the clock started at 12:03:27 identifies at 12:10:00,
// then every 10 minutes; the alignment is used up for this run and armed
// again for the next, which aligns once more.
TEST_F(StationIDTest, AlignmentWithTheTenMinuteMarksOncePerRun) {
    Settings("");  // DVK-ID-SYNCH defaults to True
    const std::string script = "click cmdStationID\nwait 1300000\nquit\n";
    Lines lines = Run("12:03:23", script, {"port rts 1", "display"});
    // 12:10:00 is 393 s after 12:03:27, then 12:20:00 and 12:30:00.
    EXPECT_EQ(KeyTimes(lines), (std::vector<long>{0, 393000, 993000}));
    // The countdown runs to the mark.
    EXPECT_EQ(TimeOf(lines, "display \"6:32\" color=0 format=1"), 1000);
    EXPECT_EQ(TimeOf(lines, "display \"0:05\" color=2 format=1"), 388000);
    EXPECT_EQ(TimeOf(lines, "display \"9:59\" color=0 format=1", 393000), 394000);
    EXPECT_FALSE(K().Settings().Group.IDSynch);

    lines = Run("14:01:23", script, {"port rts 1"});
    EXPECT_EQ(KeyTimes(lines), (std::vector<long>{0, 513000, 1113000}))
        << "14:10:00 after the restart";
}

// A right click stops the clock: 10:00 in blue, no further identification.
TEST_F(StationIDTest, RightClickStopsTheClock) {
    const Lines lines = Run("12:00:00",
                            "click cmdStationID\nwait 597000\nclick cmdStationID right\n"
                            "wait 1200000\n",
                            {"port rts 1", "display"});
    EXPECT_EQ(KeyTimes(lines), (std::vector<long>{0}));
    EXPECT_EQ(lines.back(), "597000 display \"10:00\" color=0 format=1");
    EXPECT_FALSE(K().State().IDClockOn);
    EXPECT_FALSE(K().TimerRuns(K().Timers().TimerIDClock));
}

// Started at 23:55:00 the clock counts through midnight and identifies at
// 00:05:00.
TEST_F(StationIDTest, DueTimeAcrossMidnight) {
    const Lines lines =
        Run("23:54:56", "click cmdStationID\nwait 601000\n", {"port rts 1", "display"});
    EXPECT_EQ(KeyTimes(lines), (std::vector<long>{0, 600000}));
    EXPECT_EQ(TimeOf(lines, "display \"5:00\" color=0 format=1"), 300000);  // midnight
    EXPECT_EQ(TimeOf(lines, "display \"4:59\" color=0 format=1"), 301000);
}

// An identification that falls due during a send's play waits for the end
// of that play, then pauses the send, plays keyed and resumes the send:
// the transmitter stays keyed from the message through the identification.
// Due during the first play and during a repeat.
TEST_F(StationIDTest, DueDuringASendWaitsForThePlayAndPausesTheSend) {
    PutWave(Message1(), 4);
    struct Case {
        const char* name;
        long sendAt;  // the identification is due at 600000
    } cases[] = {{"first play", 598000}, {"second play", 588000}};
    for (const Case& c : cases) {
        const std::string script =
            "click cmdStationID\nscroll vsLoops(1) -3\n"
            "scroll vsDelay(1) -5\nwait " +
            std::to_string(c.sendAt) + "\nclick cmdMessage(1)\nwait 40000\n";
        const Lines lines = Run("12:00:00", script,
                                {"port rts", "media \"play", "media \"pause", "media \"resume"});
        // The message play that the due time fell into, and its end.
        const long playEnd = c.sendAt + (c.sendAt == 598000 ? 4000 : 13000);
        const long secondId = TimeOf(lines, idPlay, 1);
        EXPECT_GE(secondId, playEnd + 500) << c.name << ": never over the message";
        EXPECT_LE(secondId, playEnd + 750) << c.name;
        // Keyed throughout: no release between the play's start and the
        // identification's end.
        long releasedAfter = -1;
        for (const auto& l : lines) {
            const long t = std::stol(l);
            if (t > playEnd - 4000 && l.find("port rts 0") != std::string::npos) {
                releasedAfter = t;
                break;
            }
        }
        EXPECT_GE(releasedAfter, secondId + 2000) << c.name;
        EXPECT_EQ(TimeOf(lines, "media \"pause $ROOT/DVKData/CQ/Message1/cq.wav\" -> 0 \"\""),
                  secondId)
            << c.name << ": the send paused for it";
        EXPECT_NE(TimeOf(lines, "media \"resume $ROOT/DVKData/CQ/Message1/cq.wav\" -> 0 \"\""), -1)
            << c.name;
        // The send goes on to its three plays and ends unkeyed.
        int messagePlays = 0;
        for (const auto& l : lines)
            if (l.find("play $ROOT/DVKData/CQ/Message1") != std::string::npos) ++messagePlays;
        EXPECT_EQ(messagePlays, 3) << c.name;
        EXPECT_FALSE(SendRunning(K())) << c.name;
        EXPECT_FALSE(K().C().shpXmit->Lit()) << c.name;
        EXPECT_EQ(lines.back().substr(lines.back().find(' ') + 1), "port rts 0") << c.name;
    }
}

// Due in a send's pause between loops (the send has released the
// transmitter): the identification keys, plays and releases at its end, and
// the send keys again for its next loop.
TEST_F(StationIDTest, DueInASendsPauseReleasesAfterTheIdentification) {
    PutWave(Message1(), 4);
    const Lines lines = Run("12:00:00",
                            "click cmdStationID\nscroll vsLoops(1) -2\nscroll vsDelay(1) -5\n"
                            "wait 595000\nclick cmdMessage(1)\nwait 20000\n",
                            {"port rts", "media \"play"}, {});
    EXPECT_EQ(lines, (Lines{"0 port rts 1", "0 " + idPlay, "2000 port rts 0", "595000 port rts 1",
                            "595000 media \"play $ROOT/DVKData/CQ/Message1/cq.wav\" -> 0 \"\"",
                            "599000 port rts 0", "600000 port rts 1", "600000 " + idPlay,
                            "602000 port rts 0", "604000 port rts 1",
                            "604000 media \"play $ROOT/DVKData/CQ/Message1/cq.wav\" -> 0 \"\"",
                            "608000 port rts 0"}));
    EXPECT_FALSE(K().C().shpXmit->Lit());
    EXPECT_FALSE(SendRunning(K()));
}

// Due during a monitored play: the play ends, and the identification after
// it goes on the air.
TEST_F(StationIDTest, DueDuringAMonitoredPlayGoesOnTheAir) {
    PutWave(Message1(), 4);
    const Lines lines =
        Run("12:00:00",
            "click cmdStationID\nwait 598000\nclick cmdMonitor\nclick cmdMessage(1)\n"
            "wait 8000\n",
            {"port rts", "media \"play"});
    EXPECT_EQ(lines, (Lines{"0 port rts 1", "0 " + idPlay, "2000 port rts 0",
                            "598000 media \"play $ROOT/DVKData/CQ/Message1/cq.wav\" -> 0 \"\"",
                            "602501 port rts 1", "602501 " + idPlay, "604501 port rts 0"}));
}

// A memory pressed while the identification plays starts its send half a
// second after the identification has ended (the wait returns once the half
// second has passed), never over it.
TEST_F(StationIDTest, AMemoryPressedDuringTheIdentificationWaitsForItsEnd) {
    PutWave(Message1(), 1);
    const Lines lines =
        Run("12:00:00", "click cmdStationID\nwait 500\nclick cmdMessage(1)\nwait 4000\n",
            {"port rts", "media \"play"});
    EXPECT_EQ(lines, (Lines{"0 port rts 1", "0 " + idPlay, "2000 port rts 0", "2501 port rts 1",
                            "2501 media \"play $ROOT/DVKData/CQ/Message1/cq.wav\" -> 0 \"\"",
                            "3501 port rts 0"}));
}

// With the receive loop recording, an identification pauses the loop (the
// Record lamp blinks meanwhile), releases the transmitter at its end and
// resumes the loop once; also when the Stop command ends it early.
TEST_F(StationIDTest, TheReceiveLoopPausesAroundTheIdentification) {
    struct Case {
        const char* name;
        std::string stop;
        long released;
    } cases[] = {{"played to its end", "", 2000}, {"stopped", "wait 1000\nclick cmdStop\n", 1000}};
    for (const Case& c : cases) {
        const Lines lines = Run(
            "12:00:00", "click cmdRecord\nwait 3000\nclick cmdStationID\n" + c.stop + "wait 5000\n",
            {"port rts", "media \"pause", "media \"resume", "lamp shpRecord"});
        EXPECT_EQ(TimeOf(lines, "port rts 1"), 3000) << c.name;
        EXPECT_EQ(TimeOf(lines, "media \"pause RX1Loop\" -> 0 \"\""), 3000) << c.name;
        // The lamp goes dark and blinks while the identification plays.
        int blinks = 0;
        for (const auto& l : lines)
            if (std::stol(l) > 3000 && std::stol(l) < 3000 + c.released &&
                l.find("lamp shpRecord lit") != std::string::npos)
                ++blinks;
        EXPECT_GE(blinks, 1) << c.name;
        EXPECT_EQ(TimeOf(lines, "port rts 0"), 3000 + c.released) << c.name;
        int resumes = 0;
        for (const auto& l : lines)
            if (l.find("media \"resume RX1Loop\"") != std::string::npos) ++resumes;
        EXPECT_EQ(resumes, 1) << c.name;
        EXPECT_TRUE(K().C().shpRecord->Lit()) << c.name;
        EXPECT_TRUE(K().TimerRuns(K().Timers().TimerRecordRXLoop)) << c.name;
        EXPECT_FALSE(K().TimerRuns(K().Timers().TimerRecordLed)) << c.name;
        EXPECT_FALSE(K().State().SendingID) << c.name;
    }
}

// Without a recorded identification nothing is keyed or played, now or when
// the clock falls due, and the clock keeps running. A file that cannot be
// played keys nothing. A second click while the identification plays does
// not start another.
TEST_F(StationIDTest, MissingUnplayableAndRepeatedIdentifications) {
    fs::remove(StationIDFilePath(root));
    Lines lines = Run("12:00:00", "click cmdStationID\nwait 601000\n",
                      {"port", "media \"play", "display \"0:00\""});
    EXPECT_EQ(lines, (Lines{"600000 display \"0:00\" color=2 format=1",
                            "600000 display \"0:00\" color=0 format=1"}));
    EXPECT_TRUE(K().State().IDClockOn);
    EXPECT_FALSE(K().State().SendingID);

    // A file that cannot be played is found before anything is keyed, and
    // told once per identification: now, and when the clock falls due.
    std::ofstream(StationIDFilePath(root)) << "not a wave file";
    lines = Run("12:00:00", "click cmdStationID\nwait 601000\n", {"port rts", "lamp", "box"});
    const std::string box =
        " box \"Playing file failed, file name was: $ROOT/StationIDMessage/StnID.wav\" "
        "\"VESK-2 Voice Keyer\" -> OK";
    EXPECT_EQ(lines, (Lines{"0" + box, "600000" + box}));
    EXPECT_FALSE(K().State().SendingID);

    // No sound device: the identification keys nothing, nothing is left
    // waiting; the media layer tells of the device itself.
    PutWave(StationIDFilePath(root), 2);
    lines = Run("12:00:00", "click cmdStationID\nwait 2000\n", {"port rts", "lamp", "box"},
                [](ScenarioRunner& r) { r.Media().Card().SetDevicesAvailable(false, true); });
    // The sound output is checked with the file, before anything is keyed.
    EXPECT_EQ(lines, (Lines{"1 box \"No sound can be played: the virtual sound card's output "
                            "could not be opened (the device is not there). Choose a working "
                            "sound output device in the system's sound settings (or name the "
                            "audio driver with the SDL_AUDIODRIVER environment variable); the "
                            "keyer tries the device again at the next play.\" \"VESK-2 Voice "
                            "Keyer\" -> OK"}));
    EXPECT_FALSE(K().State().SendingID);
    EXPECT_FALSE(K().TimerRuns(K().Timers().TimerStationID));

    PutWave(StationIDFilePath(root), 2);
    lines = Run("12:00:00", "click cmdStationID\nwait 500\nclick cmdStationID\nwait 3000\n",
                {"port rts", "media \"play"});
    EXPECT_EQ(lines, (Lines{"0 port rts 1", "0 " + idPlay, "2000 port rts 0"}));
}

// One Stop during an identification that paused a replay on the air ends
// the replay too: the identification's end keys nothing again.
TEST_F(StationIDTest, StopDuringTheIdentificationEndsTheReplayItPaused) {
    const Lines lines = Run("12:00:00",
                            "click cmdRecord\nwait 3000\nclick cmdStop\nwait 500\n"
                            "click cmdPlay right\nwait 500\nclick cmdStationID\nwait 500\n"
                            "key Esc\nwait 5000\n",
                            {"port rts"});
    EXPECT_EQ(lines, (Lines{"3500 port rts 1", "4500 port rts 0"}));
    EXPECT_FALSE(K().State().bRXReplay);
    EXPECT_FALSE(K().TimerRuns(K().Timers().TimerRXPlayBack));
    EXPECT_FALSE(K().C().shpXmit->Lit());
}

// Memo then Station ID records the identification for DVK-TX-MSG-LEN (also
// in two-memory mode), counting down on the display, and saves it through
// Temp as StnID.wav without a naming dialog; Stop ends it early.
TEST_F(StationIDTest, RecordingTheIdentification) {
    fs::remove(StationIDFilePath(root));
    Settings("DVK-ID-SYNCH=False\nDVK-TX-MSG-LEN=4000\nOP-MODE=False\n");
    struct Case {
        const char* name;
        std::string script;
        long savedAt;
        uint32_t frames;
    } cases[] = {
        {"to its length", "click cmdMemo\nclick cmdStationID\nwait 6000\n", 4000, 4 * 11025},
        {"stopped", "click cmdMemo\nclick cmdStationID\nwait 1500\nclick cmdStop\nwait 2000\n",
         1500, 1500 * 11025 / 1000},
    };
    for (const Case& c : cases) {
        fs::remove(StationIDFilePath(root));
        const Lines lines =
            Run("12:00:00", c.script,
                {"media \"record", "media \"save", "display", "lamp shpStation", "dialog", "box"});
        EXPECT_EQ(TimeOf(lines, "media \"record StationIDMessage to 4000\" -> 0 \"\""), 0)
            << c.name;
        EXPECT_EQ(TimeOf(lines, "display \"0:03\" color=0 format=1"), 1000) << c.name;
        const long saved = TimeOf(
            lines, "media \"save StationIDMessage $ROOT/Temp/StnID.wav\" -> 0 \"\"");
        EXPECT_GE(saved, c.savedAt) << c.name;
        EXPECT_LE(saved, c.savedAt + 250) << c.name;
        EXPECT_EQ(TimeOf(lines, "lamp shpStationID lit"), saved) << c.name;
        EXPECT_EQ(lines.back(), std::to_string(saved) + " display \"10:00\" color=0 format=1")
            << c.name;
        for (const auto& l : lines)
            EXPECT_EQ(l.find("dialog"), std::string::npos) << c.name << ": " << l;
        PcmData pcm;
        ASSERT_TRUE(ReadSoundFile(StationIDFilePath(root).string(), pcm)) << c.name;
        EXPECT_EQ(pcm.rate, 11025) << c.name;
        EXPECT_NEAR(static_cast<double>(pcm.Frames()), c.frames, 11025 * 0.06) << c.name;
        EXPECT_FALSE(K().State().RecordArmed) << c.name;
        EXPECT_FALSE(K().C().shpRecord->Lit()) << c.name;
    }
}

// The tool tip: recording armed, with the call sign setting, without it.
TEST_F(StationIDTest, ToolTipNamesTheCallSign) {
    Settings("DVK-CALL-SIGN=W1AW\n");
    Lines lines = Run("12:00:00", "hover cmdStationID\nclick cmdMemo\nhover cmdStationID\n",
                      {"tooltip cmdStationID"});
    EXPECT_EQ(lines, (Lines{"0 tooltip cmdStationID \"Send W1AW Station ID\"",
                            "0 tooltip cmdStationID \"Click to Record Station ID Message\""}));
    Settings("");
    lines =
        Run("12:00:00", "click cmdMemo\nhover cmdStationID\nclick cmdMemo\nhover cmdStationID\n",
            {"tooltip cmdStationID"});
    EXPECT_EQ(lines, (Lines{"0 tooltip cmdStationID \"Click to Record Station ID Message\"",
                            "0 tooltip cmdStationID \"Send Station ID\""}));
}

// During a bulletin on the air the clock pauses the bulletin, plays the
// identification without touching the keying, resumes the bulletin and adds
// the time to the bulletin's paused-time total.
TEST_F(StationIDTest, DuringABulletinTheBulletinPausesAndStaysKeyed) {
    const auto prepare = [](ScenarioRunner& r) {
        ZelvoControl& k = r.Keyer();
        k.SetPauseResumeBulletin(
            [&r](bool paused) { r.Trace(paused ? "bulletin pause" : "bulletin resume"); });
        r.AddLine("bulletin", [&k](const ScriptLine&) -> std::function<void()> {
            return [&k] { k.Settings().News.PlayingNews = true; };
        });
    };
    const Lines lines = Run("12:00:00", "click cmdStationID\nwait 599000\nbulletin\nwait 5000\n",
                            {"port", "bulletin", "media \"play", "lamp"}, prepare);
    EXPECT_EQ(lines,
              (Lines{"0 lamp shpXmit lit", "0 port dtr 1", "0 port rts 1", "0 lamp shpPlay lit",
                     "0 " + idPlay, "2000 lamp shpXmit dark", "2000 lamp shpPlay dark",
                     "2000 port dtr 0", "2000 port rts 0", "600000 bulletin pause",
                     "600000 " + idPlay, "602501 bulletin resume"}));
    EXPECT_EQ(K().State().lBulletinPausedMs, 2501);
    EXPECT_FALSE(K().State().SendingID);
    // 10 minutes from the end of the handling: 12:10:06.5.
    EXPECT_EQ(K().State().IDDueTime, T(12, 20, 6));
}

// While the port number sequence runs the clock neither shows its countdown
// nor identifies; a due time that passed meanwhile is taken up after it.
TEST_F(StationIDTest, TheClockRestsDuringThePortNumberSequence) {
    const auto prepare = [](ScenarioRunner& r) {
        ZelvoControl& k = r.Keyer();
        r.AddLine("portnumbers", [&k](const ScriptLine&) -> std::function<void()> {
            return [&k] { k.StartPortNumberSequence(); };
        });
    };
    const Lines lines = Run("12:00:00", "click cmdStationID\nwait 598000\nportnumbers\nwait 6000\n",
                            {"port rts 1", "display"}, prepare);
    Lines during;
    for (const auto& l : lines)
        if (std::stol(l) > 598000 && std::stol(l) < 601500) during.push_back(l);
    // Only the sequence writes: the port number and "####" (the first line
    // is the format change, with the countdown as it stood).
    ASSERT_FALSE(during.empty());
    EXPECT_EQ(during[0], "598500 display \"0:02\" color=2 format=0");
    for (size_t i = 1; i < during.size(); ++i)
        EXPECT_TRUE(during[i].find("\"01\"") != std::string::npos ||
                    during[i].find("\"####\"") != std::string::npos)
            << during[i];
    EXPECT_EQ(KeyTimes(lines), (std::vector<long>{0, 602000}));
}

}  // namespace
}  // namespace vesk
