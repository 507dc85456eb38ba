/*
 * Tests listing, creating, renaming and trashing message group folders on a real directory tree,
 * along with removing a group's section and finding the station ID file. Each test sets up
 * folders, files or links, calls a function with the program folder, and then reads the disk, the
 * groups file or the group state to see what changed. Trashing goes to a fake desktop that records
 * the request and moves the folder within the temporary root, so both can be examined.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupTree.h"
#include "platform/Desktop.h"
#include "store/GroupFolders.h"
#include "store/UserSettings.h"
#include "store/clsINIManager.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Records what is moved to the trash and moves it there (a folder beside
// the program folder), or fails when told to.
class FakeDesktop : public Desktop {
public:
    void SetTrash(fs::path trash) { trash_ = std::move(trash); }
    bool MoveToTrash(const std::string& path) override {
        // Recorded before the failure check, so a failed move is listed too and an empty list
        // proves that the desktop was not asked at all.
        trashed.push_back(path);
        if (fail || trash_.empty()) return false;
        fs::create_directories(trash_);
        std::error_code ec;
        // The error_code overload turns a failed rename into a false result instead of an
        // exception. The last path component names the target, so DVKData/Net becomes trash/Net.
        fs::rename(path, trash_ / fs::path(path).filename(), ec);
        return !ec;
    }
    bool OpenFolder(const std::string&) override { return false; }
    bool OpenUrl(const std::string&) override { return false; }
    bool StartProgram(const std::string&) override { return false; }

    Strings trashed;
    bool fail = false;

private:
    fs::path trash_;
};

class GroupFolders : public GroupTreeTest {
protected:
    void SetUp() override {
        GroupTreeTest::SetUp();
        // The trash lies outside DVKData, so a trashed group leaves the data folder. It is created
        // on the first move, which keeps it out of a snapshot while nothing has been trashed.
        desktop.SetTrash(Root() / "trash");
    }
    FakeDesktop desktop;
};

TEST_F(GroupFolders, ListsFoldersOnlySortedWithoutRegardToCase) {
    // RXMonitor is a folder in the data folder too, yet the expected list leaves it out because
    // that name is reserved. Plain byte order would give Alpha, Net, contest, zulu, so the mixed
    // case shows that the sort ignores case.
    for (const char* g : {"zulu", "Net", "contest", "Alpha", "RXMonitor"}) MakeGroup(g);
    WriteFile(Data() / "VESK-2.VESK", "[SYSTEM-SECTION]\n");
    WriteFile(Data() / "VESK-2-GROUPS.VESK", "[Net]\n");
    WriteFile(Data() / "stray.wav", "");
    EXPECT_EQ(ListGroupNames(Program()), (Strings{"Alpha", "contest", "Net", "zulu"}));
}

TEST_F(GroupFolders, ListIsEmptyWithoutGroupsOrDataFolder) {
    EXPECT_EQ(ListGroupNames(Program()), Strings{});
    fs::remove_all(Data());
    EXPECT_EQ(ListGroupNames(Program()), Strings{});
}

TEST_F(GroupFolders, MakeGroupFolderCreatesTheDataFolderGroupAndFourMemories) {
    fs::remove_all(Data());
    ASSERT_TRUE(MakeGroupFolder(Program(), "Contest"));
    EXPECT_EQ(EntriesOf(Data() / "Contest"),
              (Strings{"Message1", "Message2", "Message3", "Message4"}));
    EXPECT_EQ(ListGroupNames(Program()), Strings{"Contest"});
}

TEST_F(GroupFolders, MakeGroupFolderTreatsExistingFoldersAsCreatedAndKeepsTheirFiles) {
    MakeGroup("Net", {"", "", "Net Call.wav", ""});
    fs::remove(Data() / "Net" / "Message4");  // a memory folder that went missing
    EXPECT_TRUE(MakeGroupFolder(Program(), "Net"));
    EXPECT_TRUE(fs::is_directory(Data() / "Net" / "Message4"));
    EXPECT_EQ(ReadFile(Data() / "Net" / "Message3" / "Net Call.wav"), "RIFFNet Call.wav");
}

TEST_F(GroupFolders, GroupNamesDifferingOnlyInCaseNameOneGroup) {
    MakeGroup("Net", {"cq.wav", "", "", ""});
    MakeGroup("B");
    // NET finds the existing Net, so the call succeeds without adding a second folder, even where
    // the file system tells the two apart.
    EXPECT_TRUE(MakeGroupFolder(Program(), "NET"));
    EXPECT_EQ(ListGroupNames(Program()), (Strings{"B", "Net"}));
    EXPECT_FALSE(RenameGroupFolder(Program(), "Net", "b"));
    EXPECT_TRUE(RenameGroupFolder(Program(), "Net", "NET"));  // the case of its own name
    EXPECT_EQ(ListGroupNames(Program()), (Strings{"B", "NET"}));
    EXPECT_TRUE(fs::exists(Data() / "NET" / "Message1" / "cq.wav"));
}

TEST_F(GroupFolders, MakeGroupFolderFailsWhereAFileHasTheName) {
    WriteFile(Data() / "VESK-2.VESK", "settings");
    EXPECT_FALSE(MakeGroupFolder(Program(), "VESK-2.VESK"));
    EXPECT_EQ(ReadFile(Data() / "VESK-2.VESK"), "settings");
    // Half can be a folder, but its fourth memory cannot, and one missing memory is enough to make
    // the whole call fail.
    WriteFile(Data() / "Half" / "Message4", "a file in the way");
    EXPECT_FALSE(MakeGroupFolder(Program(), "Half"));
}

TEST_F(GroupFolders, RenameMovesTheFolderAndRefusesAnExistingTarget) {
    MakeGroup("A", {"cq.wav", "", "", ""});
    MakeGroup("Taken");
    fs::create_directories(Data() / "Empty");
    WriteFile(Data() / "VESK-2.VESK", "settings");

    EXPECT_FALSE(RenameGroupFolder(Program(), "A", "Taken"));
    EXPECT_FALSE(RenameGroupFolder(Program(), "A", "Empty"));  // would replace an empty folder
    EXPECT_FALSE(RenameGroupFolder(Program(), "A", "VESK-2.VESK"));
    // An unchanged name is refused, whereas a change of case alone, such as Net to NET, is
    // accepted.
    EXPECT_FALSE(RenameGroupFolder(Program(), "A", "A"));
    EXPECT_FALSE(RenameGroupFolder(Program(), "Missing", "B"));
    EXPECT_FALSE(RenameGroupFolder(Program(), "A", ""));
    EXPECT_TRUE(fs::exists(Data() / "A" / "Message1" / "cq.wav"));
    EXPECT_EQ(ReadFile(Data() / "VESK-2.VESK"), "settings");

    EXPECT_TRUE(RenameGroupFolder(Program(), "A", "B"));
    EXPECT_EQ(ReadFile(Data() / "B" / "Message1" / "cq.wav"), "RIFFcq.wav");
    EXPECT_FALSE(fs::exists(Data() / "A"));
}

TEST_F(GroupFolders, RenameLeavesTheOldSectionAndTheNewNameStartsAtDefaults) {
    MakeGroup("A");
    WriteFile(GroupsFilePath(Program()),
              "[A]\nOP-MODE=False\nMESSAGE-1-DELAY=7\nMESSAGE-3-LOOPS=12\n");
    ASSERT_TRUE(RenameGroupFolder(Program(), "A", "B"));

    GroupState group;
    GroupBoxes boxes;
    // LastGroup selects the section that is read. The file has no [B], so the mode falls back to
    // true and the delays and loops to 1; the 7 and 12 stored under [A] do not follow the folder.
    group.LastGroup = "B";
    LoadGroupValues(group, boxes, Program());
    EXPECT_TRUE(group.OpMode);
    EXPECT_EQ(boxes.DelayText, (std::array<std::string, 4>{"1", "1", "1", "1"}));
    EXPECT_EQ(boxes.LoopsText, (std::array<std::string, 4>{"1", "1", "1", "1"}));
    clsINIManager ini;
    const auto file = GroupsFilePath(Program()).string();
    ini.FileName(file);
    EXPECT_EQ(ini.GetAllSections(file), Strings{"A"});
    EXPECT_EQ(ini.GetValue("A", "MESSAGE-1-DELAY", "", file), "7");
}

TEST_F(GroupFolders, TrashMovesOnlyAnExistingGroupFolder) {
    MakeGroup("Net");
    WriteFile(Data() / "VESK-2.VESK", "settings");
    // An empty name joined to the data folder's path would denote the data folder itself, so
    // accepting it would trash every group.
    EXPECT_FALSE(TrashGroupFolder(Program(), "", desktop));
    EXPECT_FALSE(TrashGroupFolder(Program(), "Missing", desktop));
    EXPECT_FALSE(TrashGroupFolder(Program(), "VESK-2.VESK", desktop));
    EXPECT_EQ(desktop.trashed, Strings{});

    EXPECT_TRUE(TrashGroupFolder(Program(), "Net", desktop));
    EXPECT_EQ(desktop.trashed, Strings{(Data() / "Net").string()});
    EXPECT_TRUE(fs::is_directory(Root() / "trash" / "Net" / "Message4"));  // can be got back

    MakeGroup("Kept");
    desktop.fail = true;
    EXPECT_FALSE(TrashGroupFolder(Program(), "Kept", desktop));
    EXPECT_TRUE(fs::is_directory(Data() / "Kept"));
}

TEST_F(GroupFolders, NothingOutsideTheDataFolderChangesWhateverTheName) {
    MakeGroup("Contest", {"cq.wav", "", "", ""});
    fs::create_directories(Data() / "RXMonitor");
    fs::create_directory_symlink(Outside(), Data() / "Elsewhere");
    fs::create_directory_symlink(Data(), Data() / "Itself");
    // Taken after the links are made, so the comparison below covers them as well as the file
    // contents and the outside folder.
    const auto before = Snapshot();

    // Contest/.. leads back to the data folder, ./Itself reaches it through a link, and rxmonitor
    // differs from the reserved name in case alone.
    const Strings names{"",           ".",        "..",        "../outside", "/tmp/x",    "a/b",
                        "Contest/..", "./Itself", "RXMonitor", "rxmonitor",  "Elsewhere", "Itself"};
    for (const auto& name : names) {
        EXPECT_FALSE(MakeGroupFolder(Program(), name)) << name;
        EXPECT_FALSE(RenameGroupFolder(Program(), "Contest", name)) << name;
        EXPECT_FALSE(RenameGroupFolder(Program(), name, "Renamed")) << name;
        EXPECT_FALSE(TrashGroupFolder(Program(), name, desktop)) << name;
    }
    EXPECT_EQ(desktop.trashed, Strings{});
    EXPECT_EQ(Snapshot(), before);
    // Folders that lead out of the data folder are no groups: nothing recorded
    // into a group can land outside.
    EXPECT_EQ(ListGroupNames(Program()), Strings{"Contest"});
}

TEST_F(GroupFolders, RemoveGroupSectionDropsOnlyThatSectionAndEmptiesLastGroup) {
    WriteFile(GroupsFilePath(Program()),
              "[Net]\nOP-MODE=True\nMESSAGE-1-DELAY=3\n[Contest]\nOP-MODE=False\n");
    GroupState group;
    group.LastGroup = "Contest";
    // LastGroup is emptied although it names Contest and not the group being removed, so a caller
    // that still needs the name must keep it beforehand.
    RemoveGroupSection(Program(), "net", group);  // section names ignore case
    EXPECT_EQ(group.LastGroup, "");

    clsINIManager ini;
    const auto file = GroupsFilePath(Program()).string();
    ini.FileName(file);
    EXPECT_EQ(ini.GetAllSections(file), Strings{"Contest"});
    EXPECT_EQ(ini.GetValue("Contest", "OP-MODE", "", file), "False");
}

TEST_F(GroupFolders, StationIDPresentWantsTheFileItself) {
    EXPECT_FALSE(StationIDPresent(Program()));
    // A folder with the file's name must not count. It has to be removed again before a file of
    // that name can be written.
    fs::create_directories(Program() / "StationIDMessage" / "StnID.wav");  // a folder
    EXPECT_FALSE(StationIDPresent(Program()));
    fs::remove(Program() / "StationIDMessage" / "StnID.wav");
    WriteFile(Program() / "StationIDMessage" / "StnID.wav", "RIFF");
    EXPECT_TRUE(StationIDPresent(Program()));
}

}  // namespace
}  // namespace vesk::test
