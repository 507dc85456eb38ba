/*
 * Takes the whole keyer through start-up and exit and checks what it leaves behind: the order of
 * the closing steps, the message boxes and the files in DVKData. The fixture's log records what
 * the keyer does to media, port, tray and window, and the cases search it for lines. Files and
 * modes that start-up is to meet are set before Startup runs. Most cases then end the keyer with a
 * close image or CloseMainWindow and compare the files on disk with what was there before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "KeyerFixture.h"
#include "store/UserSettings.h"

namespace vesk::testing_support {
namespace {

using ShutdownTest = KeyerTest;

TEST_F(ShutdownTest, StepsRunInOrderAndTheProgramEnds) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    // Drops the lines of start-up, so the positions compared below come from the exit alone.
    log.clear();
    k.MouseUp("cmdClose(1)", kLeftButton);
    std::vector<std::string> order = {"media \"close all\" -> 0 \"\"",
                                      "save exit",
                                      "port close",
                                      "tray remove",
                                      "window close"};
    // Comparing each step with the one before it proves the whole order, while other lines may
    // stand between them.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(At(order[i - 1]), At(order[i])) << order[i - 1] << " before " << order[i];
    EXPECT_TRUE(host.ProgramHasEnded());
    EXPECT_FALSE(k.Running());
    // A second close does nothing.
    log.clear();
    k.CloseMainWindow();
    EXPECT_TRUE(log.empty());
}

TEST_F(ShutdownTest, OnlyTheLeftButtonOnACloseImageCloses) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    k.MouseUp("cmdClose(0)", kRightButton);
    k.MouseUp("cmdClose(0)", kMiddleButton);
    EXPECT_TRUE(k.Running());
    // The same image does close on the left button, so the two clicks before were refused for
    // their button.
    k.MouseUp("cmdClose(0)", kLeftButton);
    EXPECT_FALSE(k.Running());
}

std::string ReadFile(const std::filesystem::path& p) {
    // Binary, so that files are compared byte for byte.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of the log that are message boxes.
std::vector<std::string> BoxLines(const std::vector<std::string>& log) {
    std::vector<std::string> boxes;
    // rfind with position 0 matches only at the start of a line; "box " further in does not count.
    for (const auto& line : log)
        if (line.rfind("box ", 0) == 0) boxes.push_back(line);
    return boxes;
}

TEST_F(ShutdownTest, ASettingsFileThatCannotBeWrittenIsKeptAndReportedOnce) {
    const std::string before = "[SYSTEM-SECTION]\nIO-PORT=1\n";
    WriteFile(SettingsFilePath(folder), before);
    // Only the settings file is read-only. Its folder stays writable, which is why the groups file
    // can still be stored.
    ASSERT_EQ(::chmod(SettingsFilePath(folder).c_str(), 0444), 0);
    WriteFile(folder / "DVKData" / "Net" / "Message1" / "cq.wav", "RIFF");
    WriteFile(folder / "DVKData" / "Rag" / "Message1" / "cq.wav", "RIFF");
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    k.ListClick("lstDVKPaths", 0);
    k.ListClick("lstDVKPaths", 1);  // the groups file can be written: no box
    EXPECT_TRUE(BoxLines(log).empty());
    k.C().txtLoops[1]->SetText("5");
    k.MouseUp("cmdClose(1)", kLeftButton);
    // Both saves of the exit fail; the operator hears it once, with the file.
    EXPECT_EQ(BoxLines(log),
              std::vector<std::string>{
                  "box \"The settings cannot be stored: " + SettingsFilePath(folder).string() +
                  " cannot be written (it or its folder is read-only, or the disk is full). "
                  "Changes made from now on last only until the keyer ends.\" \"VESK-2 Voice "
                  "Keyer\" -> OK"});
    // The failed saves must not have cut the file short or emptied it.
    EXPECT_EQ(ReadFile(SettingsFilePath(folder)), before);
    // A save that fails does not hold up the exit: the port is still closed and the program ends.
    EXPECT_TRUE(Has("port close"));
    EXPECT_TRUE(host.ProgramHasEnded());
}

TEST_F(ShutdownTest, AReadOnlyDataFolderIsReportedAtStartAndNothingIsWritten) {
    const std::filesystem::path data = folder / "DVKData";
    WriteFile(SettingsFilePath(folder), "[SYSTEM-SECTION]\nIO-PORT=1\n");
    WriteFile(data / "Net" / "Message1" / "cq.wav", "RIFF");
    // Without write permission on the folder no entry can be made in it, neither the lock file nor
    // the groups file, while the settings file can still be read.
    ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    EXPECT_EQ(BoxLines(log), std::vector<std::string>{
                              "box \"The data folder " + data.string() +
                              " cannot be written. The keyer runs, but stores no settings there, "
                              "and does not stop a second copy of itself from starting.\" "
                              "\"VESK-2 Voice Keyer\" -> OK"});
    EXPECT_TRUE(k.Running());
    k.ListClick("lstDVKPaths", 0);
    k.MouseUp("cmdClose(1)", kLeftButton);
    // Still the one box from start-up: neither the list click nor the exit adds another.
    EXPECT_EQ(BoxLines(log).size(), 1u);
    EXPECT_TRUE(Has("port close"));
    ::chmod(data.c_str(), 0755);
    EXPECT_EQ(ReadFile(SettingsFilePath(folder)), "[SYSTEM-SECTION]\nIO-PORT=1\n");
    EXPECT_FALSE(std::filesystem::exists(GroupsFilePath(folder)));
    // No lock file could be made, which is why the message warns that a second copy can start.
    EXPECT_FALSE(std::filesystem::exists(data / "VESK-2.lock"));
}

TEST_F(ShutdownTest, StartUpRemovesTheTemporaryFilesOfSavesThatWereKilled) {
    const std::filesystem::path data = folder / "DVKData";
    WriteFile(data / ".VESK-2.VESK.0123456789abcdef.tmp", "[SYSTEM-SECTION]\n");
    WriteFile(data / ".VESK-2-GROUPS.VESK.fedcba9876543210.tmp", "[Net]\n");
    // Differs from the first name only in having "mine" where that one has sixteen hexadecimal
    // digits, so start-up must leave it alone.
    WriteFile(data / ".VESK-2.VESK.mine.tmp", "not ours");
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    EXPECT_FALSE(std::filesystem::exists(data / ".VESK-2.VESK.0123456789abcdef.tmp"));
    EXPECT_FALSE(std::filesystem::exists(data / ".VESK-2-GROUPS.VESK.fedcba9876543210.tmp"));
    EXPECT_TRUE(std::filesystem::exists(data / ".VESK-2.VESK.mine.tmp"));
}

// One run of the position rule; all values are in twips.
struct PositionCase {
    const char* name;
    int loadedLeft, loadedTop;  // as stored in the settings file
    int movedLeft, movedTop;    // where the operator put the window
    int storedLeft, storedTop;  // what shutdown stores
};

class WindowPosition : public KeyerTest, public ::testing::WithParamInterface<PositionCase> {};

// Screen 28800 x 16200 twips, window 12915 x 9945: centred left 7942.5 -> 7942,
// top 3127.5 -> 3128 (halves to even).
TEST_P(WindowPosition, StoredByTheRuleOfTheLoadedPosition) {
    // A loaded position on the screen, limits included, lets the moved position be stored: 0 and
    // 16200 still count, so 45 and 30 are kept. With -1 and -15, or 28801 and 16201, the centred
    // 7942 and 3128 are stored wherever the window was moved.
    const PositionCase& c = GetParam();
    WriteFile(SettingsFilePath(folder),
              "[SYSTEM-SECTION]\nDVK-FORM-LEFT=" + std::to_string(c.loadedLeft) +
                  "\nDVK-FORM-TOP=" + std::to_string(c.loadedTop) + "\n");
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    // Start-up moves the window to the loaded position even when it lies off the screen; the rule
    // acts only on what is stored.
    EXPECT_TRUE(Has("move " + std::to_string(c.loadedLeft) + " " + std::to_string(c.loadedTop)));
    window.MoveTo(c.movedLeft, c.movedTop);
    k.CloseMainWindow();
    EXPECT_EQ(k.Settings().Window.FormLeft, c.storedLeft);
    EXPECT_EQ(k.Settings().Window.FormTop, c.storedTop);
    // Read into fresh settings, so the values must have reached the file and not just the keyer's
    // memory.
    KeyerSettings reread;
    GroupBoxes boxes;
    LoadMainSettings(reread, boxes, folder);
    EXPECT_EQ(reread.Window.FormLeft, c.storedLeft);
    EXPECT_EQ(reread.Window.FormTop, c.storedTop);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPosition,
    ::testing::Values(PositionCase{"on_screen", 1500, 900, 3000, 1200, 3000, 1200},
                      PositionCase{"edges", 0, 16200, 45, 30, 45, 30},
                      PositionCase{"negative", -1, -15, 3000, 1200, 7942, 3128},
                      PositionCase{"beyond", 28801, 16201, 3000, 1200, 7942, 3128}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk::testing_support
