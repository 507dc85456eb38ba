// The keyer's saves on a disk that is full (a small tmpfs as its program
// folder, filled before the save): a new message recording, a saved receive
// loop, the group's values at a change of group, the settings at exit and at
// the settings dialog's Apply. Each fails
// with one box that says what was not saved; what the folder held before
// stays whole, and no temporary file is left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../store/SmallDisk.h"
#include "RunnerFixture.h"
#include "audio/WaveFile.h"
#include "store/UserSettings.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under the folder, by its path below it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> v;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (!e.is_directory()) v.push_back(fs::relative(e.path(), folder).string());
    std::sort(v.begin(), v.end());
    return v;
}

class FullDiskSavesTest : public testing_support::RunnerTest {
protected:
    // The program folder on a small disk of its own, holding the settings,
    // the groups file and memory 1's recording of one second; then full.
    // False (the test skips) when no disk can be mounted here.
    bool PrepareFullDisk() {
        MakeRoot("full-disk");
        disk = std::make_unique<test::SmallDisk>(root, 1024);
        if (!disk->Mounted()) return false;
        fs::create_directories(root / "DVKData" / "CQ" / "Message1");
        fs::create_directories(root / "DVKData" / "Net" / "Message1");
        fs::create_directories(root / "DVKData" / "RXMonitor");
        fs::create_directories(root / "Temp");
        std::ofstream(SettingsFilePath(root))
            << "[USER-SECTION]\nLAST-GROUP=CQ\nLAST-MESSAGE=Old CQ\n[SYSTEM-SECTION]\n"
               "IO-ENABLED=True\nDVK-TX-MSG-LEN=4000\nDVK-ID-SYNCH=False\n";
        // Every value start-up stores is there already, so that start-up
        // writes nothing and the save under test is the first to fail.
        std::ofstream groups(GroupsFilePath(root));
        for (const char* group : {"CQ", "Net"}) {
            groups << "[" << group << "]\nOP-MODE=True\n";
            for (int n = 1; n <= 4; ++n)
                groups << "MESSAGE-" << n << "-DELAY=1\nMESSAGE-" << n << "-LOOPS=1\n";
        }
        groups.close();
        std::vector<uint8_t> silence(11025 * 4, 0);
        EXPECT_TRUE(WriteWaveFile(OldMessage().string(), MakeWaveFormat(2, 11025, 16),
                                  silence.data(), 11025));
        before = FilesUnder(root);
        settingsBefore = Bytes(SettingsFilePath(root));
        groupsBefore = Bytes(GroupsFilePath(root));
        messageBefore = Bytes(OldMessage());
        disk->Fill();
        return true;
    }
    void TearDown() override {
        runner.reset();  // its lock file is on the disk
        disk.reset();
        RunnerTest::TearDown();
    }
    fs::path OldMessage() const { return root / "DVKData" / "CQ" / "Message1" / "Old CQ.wav"; }

    // The run's boxes, and the folder as it was before the save (besides
    // the filler and the keyer's lock file).
    void ExpectOneBoxAndNothingChanged(const Lines& lines, const std::string& box) {
        EXPECT_EQ(lines, (Lines{box})) << "one box, saying what was not saved";
        std::vector<std::string> now = FilesUnder(root);
        std::erase(now, std::string(test::SmallDisk::kFillerName));
        std::erase(now, "DVKData/VESK-2.lock");
        EXPECT_EQ(now, before) << "a file was left behind or removed";
        EXPECT_EQ(Bytes(SettingsFilePath(root)), settingsBefore);
        EXPECT_EQ(Bytes(GroupsFilePath(root)), groupsBefore);
        EXPECT_EQ(Bytes(OldMessage()), messageBefore);
    }

    std::unique_ptr<test::SmallDisk> disk;
    std::vector<std::string> before;
    std::string settingsBefore, groupsBefore, messageBefore;
};

const std::string kSettingsBox =
    "box \"The settings cannot be stored: $ROOT/DVKData/VESK-2.VESK cannot be written (it or its "
    "folder is read-only, or the disk is full). Changes made from now on last only until the "
    "keyer ends.\" \"VESK-2 Voice Keyer\" -> OK";

const std::string kGroupsBox =
    "box \"The settings cannot be stored: $ROOT/DVKData/VESK-2-GROUPS.VESK cannot be written (it "
    "or its folder is read-only, or the disk is full). Changes made from now on last only until "
    "the keyer ends.\" \"VESK-2 Voice Keyer\" -> OK";

TEST_F(FullDiskSavesTest, EachSaveFailsWithOneBoxAndLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        const char* script;
        std::string box;  // its time and text
    } cases[] = {
        {"message recording", "click cmdMemo\nclick cmdMessage(1)\nwait 6000\n",
         "4000 box \"Saving file failed, file name was: New CQ.wav\" \"VESK-2 Voice Keyer\" -> OK"},
        {"receive loop",
         "click cmdRecord\nwait 16000\nclick cmdStop\nwait 500\nclick cmdSaveRXBuffer\nwait 500\n",
         "16500 box \"Saving file failed, file name was: New CQ.wav\" \"VESK-2 Voice Keyer\" -> "
         "OK"},
        {"group values at a change of group",
         "scroll vsLoops(1) -5\nwait 100\nselect lstDVKPaths 1\nwait 100\n", "100 " + kGroupsBox},
        {"settings at exit", "scroll vsLoops(1) -5\nwait 100\nquit\n", "100 " + kSettingsBox},
        {"settings at Apply",
         "dialog settings\nwait 500\nsettings click optFlow(2)\n"
         "settings click cmdApply\nwait 500\n",
         "500 " + kSettingsBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!PrepareFullDisk()) GTEST_SKIP() << disk->Why();
        const Lines lines = RunTrace("capture tone 700\ndialog name New CQ\n", c.script, {"box"});
        ExpectOneBoxAndNothingChanged(lines, c.box);
        runner.reset();
        disk.reset();
    }
}

}  // namespace
}  // namespace vesk
