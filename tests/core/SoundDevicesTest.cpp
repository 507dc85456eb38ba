// The sound devices as the operator sets them on the settings dialog's
// second page and as the keyer uses them, on the virtual sound card with
// named devices: plays on the output of their role, a chosen device that is
// missing, PTT lead and tail, the end of a play seen when it happens, and
// the transmit time-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.h"
#include "LibraryLoaded.h"
#include "RunnerFixture.h"
#include "audio/MediaFactory.h"
#include "audio/WaveFile.h"
#include "core/CommPortSelector.h"
#include "core/MessageMemories.h"
#include "store/UserSettings.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;

using testing_support::ReadAll;

// The trace lines that hold text.
Lines With(const Lines& lines, const std::string& text) {
    Lines out;
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
}

long TimeOf(const std::string& line) {
    return std::stol(line.substr(0, line.find(' ')));
}

// "sound "NAME" FROM-TO" -> {FROM, TO}
std::pair<long, long> Span(const std::string& line) {
    const size_t dash = line.rfind('-');
    const size_t blank = line.rfind(' ', dash);
    return {std::stol(line.substr(blank + 1, dash - blank - 1)), std::stol(line.substr(dash + 1))};
}

class SoundDevicesTest : public testing_support::RunnerTest {
protected:
    void SetUp() override {
        MakeRoot("sound");
        Settings("");
        // Memory 1 holds one second of a square wave: no sample is silence,
        // so the sound's first and last frames are those of the file.
        fs::create_directories(root / "DVKData" / "CQ" / "Message1");
        std::vector<int16_t> samples(11025 * 2);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 8000 : -8000;
        ASSERT_TRUE(WriteWaveFile((root / "DVKData" / "CQ" / "Message1" / "cq.wav").string(),
                                  MakeWaveFormat(2, 11025, 16),
                                  reinterpret_cast<const uint8_t*>(samples.data()), 11025));
    }
    void Settings(const std::string& system, const std::string& audio = {}) {
        std::ofstream(SettingsFilePath(root))
            << "[USER-SECTION]\nLAST-GROUP=CQ\n[SYSTEM-SECTION]\nIO-ENABLED=True\n"
            << system << "[AUDIO-SECTION]\n"
            << audio;
    }
    Lines Run(const std::string& before, const std::string& script) {
        return RunTrace(before, script, {"port rts", "sound", "box", "settings items"});
    }
    static inline const std::string kDevices =
        "sounddevice add output Radio USB\nsounddevice add output Speakers\n"
        "sounddevice add input Radio USB\n";
};

TEST_F(SoundDevicesTest, DevicesChosenOnTheSecondPageAreStoredByNameAndRestored) {
    Run(kDevices,
        "dialog settings\nwait 100\nsettings click cmdPage(2)\n"
        "settings select cboTransmitDevice 1\nsettings select cboMonitorDevice 2\n"
        "settings select cboRecordDevice 1\nsettings scroll hsPttLead 200\n"
        "settings scroll hsPttTail 300\nsettings click chkTimeOut\n"
        "settings scroll hsTimeOut 120\nsettings type txtCallSign W1AW\n"
        "settings click chkIDSynch\nsettings click cmdStationApply\nwait 100\n");
    const std::string file = ReadAll(SettingsFilePath(root));
    for (const char* line :
         {"TRANSMIT-DEVICE=Radio USB", "MONITOR-DEVICE=Speakers", "RECORD-DEVICE=Radio USB",
          "PTT-LEAD=200", "PTT-TAIL=300", "TX-TIME-OUT=120", "BULLETIN-TIME-OUT=0",
          "DVK-CALL-SIGN=W1AW", "DVK-ID-SYNCH=False"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    EXPECT_EQ(K().Settings().Group.CallSign, "W1AW");
    EXPECT_FALSE(K().Settings().Group.IDSynch);

    // The next run, with the card's devices gone: the names are kept and
    // shown as not present.
    Run("", "dialog settings\nwait 100\n");
    const AudioSettings& a = K().Settings().Audio;
    EXPECT_EQ(a.TransmitDevice, "Radio USB");
    EXPECT_EQ(a.MonitorDevice, "Speakers");
    EXPECT_EQ(a.RecordDevice, "Radio USB");
    EXPECT_EQ(a.PttLeadMs, 200);
    EXPECT_EQ(a.PttTailMs, 300);
    EXPECT_EQ(a.TxTimeOutS, 120);
    const Control& list = K().SettingsDialog()->Model()["cboTransmitDevice"];
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"System default", "Radio USB (not present)"}));
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(K().SettingsDialog()->Model()["txtCallSign"].Text(), "W1AW");
    // The operator's "off" stays off at the exit save.
    Run("", "quit\n");
    EXPECT_NE(ReadAll(SettingsFilePath(root)).find("DVK-ID-SYNCH=False"), std::string::npos);
}

TEST_F(SoundDevicesTest, CancelOnTheSecondPageChangesNothing) {
    Settings("DVK-CALL-SIGN=K1ABC\n", "PTT-LEAD=100\n");
    const std::string before = ReadAll(SettingsFilePath(root));
    Run(kDevices,
        "dialog settings\nwait 100\nsettings click cmdPage(2)\n"
        "settings select cboTransmitDevice 2\nsettings scroll hsPttLead 500\n"
        "settings click chkTimeOut\nsettings type txtCallSign N0CALL\n"
        "settings click chkIDPause\nsettings click cmdStationCancel\nwait 100\n");
    EXPECT_EQ(ReadAll(SettingsFilePath(root)), before);
    const KeyerSettings& s = K().Settings();
    EXPECT_EQ(s.Audio.TransmitDevice, "");
    EXPECT_EQ(s.Audio.PttLeadMs, 100);
    EXPECT_EQ(s.Audio.TxTimeOutS, 0);
    EXPECT_EQ(s.Group.CallSign, "K1ABC");
    EXPECT_FALSE(s.Group.IDPause);
    EXPECT_EQ(K().SettingsDialog()->Loaded(), false);
}

// A keyed send plays on the transmit output, a monitored play and a play
// from the message list on the monitor output; the default device hears
// nothing.
TEST_F(SoundDevicesTest, PlaysGoToTheOutputOfTheirRole) {
    const Lines lines =
        Run(kDevices, "audio transmit Radio USB\naudio monitor Speakers\nclick cmdMessage(1)\nwait 3000\nsound\nclick cmdMonitor\nclick cmdMessage(1)\n"
            "wait 3000\nsound\ndblselect lstDVKFiles 0\nwait 3000\nsound\n");
    const Lines sounds = With(lines, " sound \"");
    ASSERT_EQ(sounds.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_NE(sounds[0].find("sound \"Radio USB\""), std::string::npos);
    EXPECT_NE(sounds[1].find("sound \"Speakers\""), std::string::npos);
    EXPECT_NE(sounds[2].find("sound \"Speakers\""), std::string::npos);
}

// A chosen device that is not there: the default device plays instead and
// one message names the missing device, however many plays follow; once
// the device is there, the next play uses it again.
TEST_F(SoundDevicesTest, AMissingDeviceFallsBackToTheDefaultWithOneMessage) {
    const Lines lines = Run("", "audio transmit Radio USB\nclick cmdMessage(1)\nwait 3000\nclick cmdMessage(1)\nwait 3000\n"
                            "sound\nsounddevice add output Radio USB\nclick cmdMessage(1)\n"
                            "wait 3000\nsound\n");
    const Lines boxes = With(lines, " box ");
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(boxes[0].find("The sound device \\\"Radio USB\\\" chosen as the transmit output is "
                            "not present: the system's default output plays instead"),
              std::string::npos)
        << boxes[0];
    // Two sends on the default device, then one on the device that came.
    const Lines sounds = With(lines, " sound \"");
    ASSERT_GE(sounds.size(), 2u) << ::testing::PrintToString(lines);
    for (size_t i = 0; i + 1 < sounds.size(); ++i)
        EXPECT_NE(sounds[i].find("sound \"default\""), std::string::npos) << sounds[i];
    EXPECT_NE(sounds.back().find("sound \"Radio USB\""), std::string::npos);
    EXPECT_FALSE(SendRunning(K()));
}

// Lead: the first sample reaches the device `lead` ms after the line rises.
// Tail: the line falls `tail` ms after the last sample has left the device
// (which holds `buffer` ms), seen at the end of the card's 10 ms period; with
// tail 0 never before it.
TEST_F(SoundDevicesTest, LeadAndTailFrameEveryKeyedPlay) {
    struct Case {
        int lead, tail, buffer;
    };
    for (const Case c : {Case{0, 0, 0}, Case{300, 0, 0}, Case{0, 400, 0}, Case{0, 0, 50},
                         Case{150, 250, 40}}) {
        const std::string audio = "audio lead " + std::to_string(c.lead) + "\naudio tail " +
                                  std::to_string(c.tail) + "\n";
        const Lines lines = Run("cardbuffer " + std::to_string(c.buffer) + "\n",
                                audio + "click cmdMessage(1)\nwait 4000\nsound\n");
        const Lines up = With(lines, "port rts 1"), down = With(lines, "port rts 0"),
                    sounds = With(lines, " sound \"");
        ASSERT_EQ(up.size(), 1u) << c.lead << "/" << c.tail;
        ASSERT_EQ(down.size(), 1u);
        ASSERT_EQ(sounds.size(), 1u) << ::testing::PrintToString(lines);
        const auto [first, last] = Span(sounds[0]);
        const long keyed = TimeOf(up[0]) + 4000, released = TimeOf(down[0]) + 4000;
        // Whole milliseconds of the card's frames: within one.
        EXPECT_NEAR(first - keyed, c.lead, 1) << sounds[0];
        EXPECT_EQ(last - first, 1000);
        const long heard = last + c.buffer;
        EXPECT_GE(released, heard + c.tail) << c.lead << "/" << c.tail << "/" << c.buffer;
        EXPECT_LT(released, heard + c.tail + 20) << c.lead << "/" << c.tail << "/" << c.buffer;
    }
}

// The send's end is seen when its play ends, not at the next 250 ms tick:
// a message that ends between ticks releases the transmitter then.
TEST_F(SoundDevicesTest, TheTransmitterIsReleasedWhenThePlayEnds) {
    const Lines lines = Run("", "wait 130\nclick cmdMessage(1)\nwait 3000\nsound\n");
    const Lines down = With(lines, "port rts 0"), sounds = With(lines, " sound \"");
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(sounds.size(), 1u);
    const long released = TimeOf(down[0]) + 4000;
    EXPECT_GE(released, Span(sounds[0]).second);
    EXPECT_LT(released, Span(sounds[0]).second + 20) << ::testing::PrintToString(lines);
}

TEST_F(SoundDevicesTest, TheTimeOutEndsALongSendAndSpaceButNotABulletin) {
    const std::string box =
        "Transmit time-out: the transmitter was keyed for more than 10 seconds, so the "
        "keyer stopped and released it.";
    // 99 loops of one second with one second between them: the keyed time
    // adds up over the loops.
    Lines lines = Run("", "audio timeout 10\nscroll vsLoops(1) -99\nscroll vsDelay(1) -1\nclick cmdMessage(1)\n"
                      "wait 60000\n");
    Lines boxes = With(lines, " box ");
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(boxes[0].find(box), std::string::npos) << boxes[0];
    EXPECT_FALSE(SendRunning(K()));
    EXPECT_FALSE(K().C().shpXmit->Lit());
    EXPECT_EQ(With(lines, "port rts 1").size(), 11u) << "ten whole loops and the one cut";
    EXPECT_EQ(With(lines, "port rts").back().find("port rts 0"),
              With(lines, "port rts").back().find(' ') + 1);

    // Space held down: released at the limit, and not keyed again by the
    // key's repeats until it comes up.
    lines = Run("", "audio timeout 10\nkeydown Space\nwait 5000\nkeydown Space\nwait 7000\nkeydown Space\nwait 1000\n"
                "keyup Space\nwait 1000\n");
    // The watch looks every 250 ms: released at its first look past 10 s.
    EXPECT_EQ(With(lines, "port rts"), (Lines{"0 port rts 1", "10250 port rts 0"}))
        << ::testing::PrintToString(lines);
    EXPECT_EQ(With(lines, " box ").size(), 1u);
    EXPECT_FALSE(K().State().SpaceKeyed);

    // Keyed time, not spans: a short press after a long one counts anew once
    // the keyer was idle.
    lines = Run("", "audio timeout 10\nkeydown Space\nwait 8000\nkeyup Space\nwait 1000\nkeydown Space\nwait 8000\n"
                "keyup Space\n");
    EXPECT_TRUE(With(lines, " box ").empty()) << ::testing::PrintToString(lines);
}

TEST_F(SoundDevicesTest, BulletinsAreExemptUnlessTheirOwnLimitIsSet) {
    fs::create_directories(root / "News");
    fs::copy_file(fs::path(VESK_SOURCE_DIR) / "tests/scenarios/bulletin-pause-and-id.root/News/weekly.mp3",
                  root / "News" / "weekly.mp3");
    const std::string script =
        "menu Load MP3 File\nfile $ROOT/News/weekly.mp3\nclick cmdNewsStop right\n"
        "click cmdNewsPlay\nwait 20000\n";
    Lines lines = Run("", "audio timeout 10\n" + script);
    EXPECT_TRUE(With(lines, "time-out").empty()) << ::testing::PrintToString(lines);
    EXPECT_EQ(With(lines, "port rts").size(), 2u) << ::testing::PrintToString(lines);

    lines = Run("", "audio timeout 60\naudio bulletinlimit 10\n" + script);
    const Lines boxes = With(lines, "Bulletin time-out: the transmitter was keyed for more than 10");
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(lines);
    const Lines down = With(lines, "port rts 0");
    ASSERT_FALSE(down.empty());
    EXPECT_LT(TimeOf(down[0]), TimeOf(boxes[0]) + 1);
}

bool SoundLibraryLoaded() {
    return testing_support::LibraryLoaded(VESK_SDL_SONAME);
}

// The keyer's media layer on the sound card does not load SDL when it is
// made (at start-up), only at its first use or the keyer's background load
// once the window is up. Run in a fresh process of its own.
TEST(SoundLibrary, IsLoadedAtItsFirstUseOrByThePreloadNotWithTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto media = MakeSdlMediaControl();
            const bool made = SoundLibraryLoaded();
            PreloadSoundLibrary();
            std::fprintf(stderr, "made %d preloaded %d\n", made, SoundLibraryLoaded());
            std::exit(!made && SoundLibraryLoaded() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "made 0 preloaded 1");
}

}  // namespace
}  // namespace vesk
