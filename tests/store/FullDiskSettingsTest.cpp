// Every save of the settings file and the groups file on a disk that is full
// (a small tmpfs, filled): each save reports the file it could not write,
// the file keeps its old contents whole, and no temporary file is left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SmallDisk.h"
#include "TempFolder.h"
#include "store/UserSettings.h"

namespace vesk::test {
namespace {

constexpr const char* kFullDiskOldSettings =
    "[USER-SECTION]\r\nLAST-GROUP=Contest\r\nLAST-MESSAGE=CQ\r\n[SYSTEM-SECTION]\r\n"
    "IO-PORT=3\r\nDVK-TX-INDEX=102\r\nNEWS-MSG=a.mp3\r\nUNKNOWN=kept\r\n";
constexpr const char* kFullDiskOldGroups = "[Contest]\r\nOP-MODE=False\r\nMESSAGE-1-LOOPS=9\r\n";

class FullDisk : public TempFolderTest {};

TEST_F(FullDisk, EverySettingsSaveOnAFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::filesystem::path data = Root() / "DVKData";
    SmallDisk disk(data);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::filesystem::path settingsFile = SettingsFilePath(Root());
    const std::filesystem::path groupsFile = GroupsFilePath(Root());
    WriteFile(settingsFile, kFullDiskOldSettings);
    WriteFile(groupsFile, kFullDiskOldGroups);
    disk.Fill();

    // Values that differ from both files in every key each save writes.
    KeyerSettings s;
    GroupBoxes boxes;
    s.Group.LastGroup = "Contest";
    s.Group.LastMessage = "Exchange";
    s.Group.OpMode = true;
    s.Port.PortNumber = 7;
    s.Wave.TXFormatIndex = 105;
    s.News.NewsMsg = "b.mp3";
    boxes.LoopsText = {"3", "4", "5", "6"};
    struct Save {
        const char* name;
        std::function<UnsavedFile()> run;
        std::filesystem::path unsaved;
    };
    const std::vector<Save> saves = {
        {"main", [&] { return SaveMainSettings(s, boxes, Root()); }, settingsFile},
        {"port", [&] { return SavePortSettings(s, Root()); }, settingsFile},
        {"exit", [&] { return SaveExitSettings(s, boxes, Root()); }, settingsFile},
        {"apply", [&] { return SaveApplySettings(s, Root()); }, settingsFile},
        {"formats", [&] { return SaveFormatSettings(s, Root()); }, settingsFile},
        {"bulletin", [&] { return SaveNewsSettings(s, Root()); }, settingsFile},
        {"group values", [&] { return SaveGroupValues(s.Group, boxes, Root()); }, groupsFile},
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.name);
        const UnsavedFile unsaved = save.run();
        ASSERT_TRUE(unsaved.has_value()) << "reported as saved on a full disk";
        EXPECT_EQ(*unsaved, save.unsaved);
        EXPECT_EQ(ReadFile(settingsFile), kFullDiskOldSettings);
        EXPECT_EQ(ReadFile(groupsFile), kFullDiskOldGroups);
        EXPECT_EQ(EntriesOf(data), (std::vector<std::string>{"VESK-2-GROUPS.VESK", "VESK-2.VESK",
                                                             SmallDisk::kFillerName}));
    }
}

}  // namespace
}  // namespace vesk::test
