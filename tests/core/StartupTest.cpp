#include <gtest/gtest.h>

#include "KeyerFixture.h"
#include "store/UserSettings.h"

namespace vesk::testing_support {
namespace {

using StartupTest = KeyerTest;

TEST_F(StartupTest, StepsRunInOrder) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    std::vector<std::string> order = {
        "load main",
        "load news",
        "load port",
        "port open 1",
        "media \"close all\" -> 0 \"\"",
        "media \"open new type waveaudio alias RX1Loop\" -> 0 \"\"",
        "enabled cmdSaveRXBuffer 0",
        "enabled cmdPlay 0",
        "tray add",
        "view 1",
        "move 0 0",
        "show",
        "display \"10:00\" color=0 format=1",
        "enabled cmdStationID 0",
        "visible txtDVKPath 0",
        "visible txtFileName 0",
    };
    // Comparing neighbours fixes the whole order, since each line must come before the next; other
    // trace lines may still fall between them.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(At(order[i - 1]), At(order[i])) << order[i - 1] << " before " << order[i];
    // Opening the port must leave both lines low: a raised RTS would key the transmitter as soon
    // as the program starts.
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(port.DtrLevel());
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerInitDisplay));
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTXPlayback));
    EXPECT_TRUE(k.C().imgOn->Visible());
    EXPECT_FALSE(k.C().shpStationID->Lit());
    EXPECT_EQ(prompts.BoxesShown(), 0);
}

TEST_F(StartupTest, VoxModeLeavesThePortAloneAndTheIdentificationLampShowsTheFile) {
    WriteFile(SettingsFilePath(folder), "[SYSTEM-SECTION]\nIO-ENABLED=False\n");
    // Four bytes are no playable wave, so the lit lamp below shows that start-up goes by the file
    // being there, not by its contents.
    WriteFile(folder / "StationIDMessage" / "StnID.wav", "RIFF");
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    EXPECT_EQ(port.OpenCount(), 0);
    EXPECT_TRUE(k.C().shpStationID->Lit());
}

TEST_F(StartupTest, MediaAndPortFailuresAreReportedAsSaidAndStartUpGoesOn) {
    media.FailCommand("close all", 263);
    media.FailCommand("open new type waveaudio alias RX1Loop", 263);
    port.SetPresence(1, PortPresence::Absent);
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    EXPECT_TRUE(Has("box \"Closing all MCI operations failed!\" \"VESK-2 Voice Keyer\" -> OK"));
    EXPECT_TRUE(Has("box \"Opening new RX Loop wave failed!\" \"VESK-2 Voice Keyer\" -> OK"));
    EXPECT_EQ(prompts.BoxesShown(), 2);  // the port's error is not reported at start-up
    EXPECT_FALSE(port.PortOpen());
    EXPECT_TRUE(Has("show"));
}

TEST_F(StartupTest, MissingSkinsEndStartUpAndCloseTheWindow) {
    window.skinsMissing = true;
    // Whatever view is stored.
    WriteFile(SettingsFilePath(folder), "[SYSTEM-SECTION]\nVIEW-STYLE=4\n");
    ZelvoControl& k = Make();
    EXPECT_FALSE(k.Startup());
    // Startup also returns false for a second copy; this flag tells the two endings apart.
    EXPECT_FALSE(k.AnotherCopyRuns());
    EXPECT_TRUE(Has("box \"Critical Program File Missing or Corrupt. Please re-run VESK-2 Voice "
                    "Keyer setup.\" \"File Missing!\" -> OK"));
    EXPECT_EQ(prompts.BoxesShown(), 1);
    EXPECT_FALSE(Has("view 4"));
    EXPECT_FALSE(Has("show"));
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(host.ProgramHasEnded());
}

// The stored group is CONTEST but the folder is Contest, so the match must ignore case. The stored
// message has no .wav extension, just as the list shows it.
TEST_F(StartupTest, TheLastGroupAndMessageAreSelectedAgainWithTheGroupsMode) {
    WriteFile(SettingsFilePath(folder),
              "[USER-SECTION]\nLAST-GROUP=CONTEST\nLAST-MESSAGE=cq test\n"
              "[SYSTEM-SECTION]\nOP-MODE=False\n");
    WriteFile(GroupsFilePath(folder),
              "[Contest]\nOP-MODE=False\nMESSAGE-1-LOOPS=3\nMESSAGE-2-DELAY=7\n");
    WriteFile(folder / "DVKData" / "Contest" / "Message1" / "cq test.wav", "RIFF");
    WriteFile(folder / "DVKData" / "Contest" / "Message3" / "exchange.wav", "RIFF");
    std::filesystem::create_directories(folder / "DVKData" / "Net");
    std::filesystem::create_directories(folder / "DVKData" / "RXMonitor");
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    ZelvoControls& c = k.C();
    // The RXMonitor folder also lies under DVKData but is not offered as a group.
    EXPECT_EQ(c.lstDVKPaths->Items(), (std::vector<std::string>{"Contest", "Net"}));
    EXPECT_EQ(c.lstDVKPaths->Selected(), 0);
    // The list keeps one row per memory, with a blank for an empty one, so row 0 is slot 1 and
    // "exchange" stays in the third row.
    EXPECT_EQ(c.lstDVKFiles->Items(), (std::vector<std::string>{"cq test", " ", "exchange", " "}));
    EXPECT_EQ(c.lstDVKFiles->Selected(), 0);
    EXPECT_EQ(k.State().SelectedSlot, 1);
    EXPECT_FALSE(k.FourMemoryMode());
    EXPECT_TRUE(c.shpMessage[1]->Lit());
    EXPECT_FALSE(c.shpMessage[3]->Lit());  // two-memory mode keeps 3 and 4 dark
    EXPECT_EQ(c.txtLoops[1]->Text(), "3");
    // The scroll bar holds the negated count: 3 loops are stored as -3.
    EXPECT_EQ(c.vsLoops[1]->Value(), -3);
    // Memory 2 has no wave file, yet its stored delay is loaded.
    EXPECT_EQ(c.txtDelay[2]->Text(), "7");
    // Back to four memories: memory 3's lamp lights from its file.
    k.ToggleOperatingMode();
    EXPECT_TRUE(c.shpMessage[3]->Lit());
}

// The name becomes part of the test's name, so it must be unique and alphanumeric; settings is the
// whole text of the settings file.
struct LastGroupCase {
    const char* name;
    const char* settings;
};

// KeyerTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class LastGroupMissing : public KeyerTest, public ::testing::WithParamInterface<LastGroupCase> {};

TEST_P(LastGroupMissing, NoSelectionAndFourMemoriesWhateverOpModeSays) {
    WriteFile(SettingsFilePath(folder), GetParam().settings);
    WriteFile(folder / "DVKData" / "Contest" / "Message1" / "cq.wav", "RIFF");
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    EXPECT_EQ(k.C().lstDVKPaths->Items().size(), 1u);
    // A lone group is not picked by default; -1 means no selection.
    EXPECT_EQ(k.C().lstDVKPaths->Selected(), -1);
    EXPECT_TRUE(k.C().lstDVKFiles->Items().empty());
    EXPECT_TRUE(k.FourMemoryMode());
    // Memory 1 has a file on disk, but with no group selected its lamp stays dark too. The index
    // starts at 1, like the memories.
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(k.C().shpMessage[n]->Lit()) << n;
}

// The first case stores no last group; the second names Sprint, which has no folder. Both store
// OP-MODE=False, which must not take effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastGroupMissing,
    ::testing::Values(LastGroupCase{"empty", "[SYSTEM-SECTION]\nOP-MODE=False\n"},
                      LastGroupCase{
                          "gone",
                          "[USER-SECTION]\nLAST-GROUP=Sprint\n[SYSTEM-SECTION]\nOP-MODE=False\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, ASecondCopyEndsAtOnceTouchingNeitherPortNorAudio) {
    ZelvoControl& first = Make();
    ASSERT_TRUE(first.Startup());

    VirtualEventHost host2;
    FakeCommPort port2;
    AnsweringMedia media2;
    ScriptedPrompts prompts2;
    StandInWindow window2;
    ZelvoControl second(
        KeyerParts{host2, media2, port2, prompts2, window2, folder, FileSettingsRoutines(folder)});
    EXPECT_FALSE(second.Startup());
    EXPECT_TRUE(second.AnotherCopyRuns());  // the program says so on standard error
    EXPECT_FALSE(first.AnotherCopyRuns());
    EXPECT_TRUE(host2.ProgramHasEnded());
    EXPECT_EQ(port2.OpenCount(), 0);
    EXPECT_TRUE(media2.Commands().empty());
    EXPECT_FALSE(window2.shown);
    EXPECT_EQ(prompts2.BoxesShown(), 0);
    // The first copy runs on; once it has ended, a new copy may start.
    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(port.PortOpen());
    // The first object stays in scope, so closing its window, not its destructor, must make room
    // for another copy.
    first.CloseMainWindow();
    VirtualEventHost host3;
    ZelvoControl third(
        KeyerParts{host3, media2, port2, prompts2, window2, folder, FileSettingsRoutines(folder)});
    EXPECT_TRUE(third.Startup());
}

}  // namespace
}  // namespace vesk::testing_support
