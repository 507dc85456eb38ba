// A keyer killed while it writes its settings: a child process writes single
// keys and the batched exit save in turn and is killed with SIGKILL at a
// random moment, a few hundred times. Each file then reads back whole as one
// of the states the writes pass through, and the next start-up's clean-up
// leaves no temporary file beside them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "store/UserSettings.h"
#include "store/clsINIManager.h"

namespace vesk::test {
namespace {

constexpr const char* kStartSettings =
    "; hand-written\r\n[USER-SECTION]\r\nLAST-GROUP=Net\r\nLAST-MESSAGE=CQ\r\n"
    "[SYSTEM-SECTION]\r\nSTAY-ON-TOP=True\r\nDVK-FORM-TOP=10\r\nIO-PORT=3\r\n"
    "UNKNOWN=kept\r\n";
constexpr const char* kStartGroups = "[Contest]\r\nOP-MODE=False\r\nMESSAGE-1-LOOPS=9\r\n";
constexpr int kSteps = 6;

class SettingsKill : public TempFolderTest {
protected:
    // In memory (tmpfs) where there is one: a killed process leaves what it
    // wrote in the page cache either way, and the runs take no disk flushes.
    void SetUp() override {
        TempFolderTest::SetUp();
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        root_ = std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                    ? shm / ("vesk-kill-" + std::to_string(::getpid()))
                    : TempFolderTest::Root();
        std::filesystem::create_directories(root_ / "DVKData");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        TempFolderTest::TearDown();
    }
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path SettingsFile() const { return SettingsFilePath(Root()); }
    std::filesystem::path GroupsFile() const { return GroupsFilePath(Root()); }

    void WriteStartFiles() {
        WriteFile(SettingsFile(), kStartSettings);
        WriteFile(GroupsFile(), kStartGroups);
    }

    // The writes of one run: a single key and the exit save in turn, each
    // with values of its own.
    void Step(int i) {
        if (i % 2 == 0) {
            clsINIManager ini;
            ini.WriteValue("SYSTEM-SECTION", "IO-PORT", std::to_string(4 + i),
                           SettingsFile().string());
            return;
        }
        KeyerSettings s;
        GroupBoxes boxes;
        s.Group.LastGroup = "Contest";
        s.Group.LastMessage = "Message " + std::to_string(i);
        s.Window.FormTop = 100 * i;
        s.Port.PortNumber = static_cast<int16_t>(i);
        boxes.DelayText = {std::to_string(i), "2", "3", "4"};
        SaveExitSettings(s, boxes, Root());
    }

    std::filesystem::path root_;
};

TEST_F(SettingsKill, KilledAtAnyMomentEachFileReadsBackWholeAndNoTemporaryFileOutlivesTheStart) {
    // The states each file passes through, from a run that is not killed,
    // and how long that run takes.
    WriteStartFiles();
    std::vector<std::string> settingsStates{kStartSettings}, groupsStates{kStartGroups};
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) {
        Step(i);
        settingsStates.push_back(ReadFile(SettingsFile()));
        groupsStates.push_back(ReadFile(GroupsFile()));
    }
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    ASSERT_NE(settingsStates.back(), kStartSettings);
    ASSERT_NE(groupsStates.back(), kStartGroups);

    std::mt19937 random(20261216);
    std::uniform_int_distribution<long> killAfterUs(0, std::max<long>(1, runTime.count()));
    int killedMidway = 0;
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        WriteStartFiles();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "r", 1);
            for (int i = 0; i < kSteps; ++i) Step(i);
            ::_exit(0);
        }
        ::close(ready[1]);
        char c;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
        // The moment of the kill is the point of the test: a random one
        // within the time the writes take.
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) ++killedMidway;

        const std::string settings = ReadFile(SettingsFile());
        const std::string groups = ReadFile(GroupsFile());
        EXPECT_NE(std::find(settingsStates.begin(), settingsStates.end(), settings),
                  settingsStates.end())
            << settings;
        EXPECT_NE(std::find(groupsStates.begin(), groupsStates.end(), groups), groupsStates.end())
            << groups;
        // The next start-up's clean-up: only the two files are left.
        RemoveStaleSaveFiles(Root());
        EXPECT_EQ(EntriesOf(Root() / "DVKData"),
                  (std::vector<std::string>{"VESK-2-GROUPS.VESK", "VESK-2.VESK"}));
        if (HasFailure()) break;
    }
    // Most kills land while the child is writing (a few find it done).
    RecordProperty("KilledMidway", killedMidway);
    EXPECT_GT(killedMidway, 30);
}

}  // namespace
}  // namespace vesk::test
