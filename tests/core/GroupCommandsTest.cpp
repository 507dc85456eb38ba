/*
 * Drives the keyer's group commands (create, rename, delete) and its two name boxes as an operator
 * would, by clicks, focus and typed keys, and compares the group list, the keyer's state, the
 * folders on disk and the stored settings afterwards. Creating and renaming share one text box,
 * txtDVKPath, and MakeGroupMode tells them apart when Enter arrives. Folders and settings files
 * are laid down before Start(), and an answer is queued before the command that asks for it. The
 * log gathers boxes and trash calls until a test clears it.
 */
#include <gtest/gtest.h>

#include "GroupWindowFixture.h"
#include "core/GroupCommands.h"
#include "store/GroupFolders.h"
#include "store/GroupNames.h"
#include "store/clsINIManager.h"

namespace vesk::testing_support {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using Lit = std::array<bool, 4>;
using GroupCreate = GroupWindowTest;

// Two steps are followed: the button opens the box and asks, then Enter makes the folders,
// refreshes the list and selects the new group. Afterwards the box is hidden and its placeholder
// is back, ready for the next creation.
TEST_F(GroupCreate, TheButtonAsksForANameThenEnterCreatesAndSelectsTheGroup) {
    MakeGroup("Alpha");
    MakeGroup("Zulu");
    ZelvoControl& k = Start();
    EXPECT_FALSE(k.C().txtDVKPath->Visible());
    k.MouseUp("cmdMakeGroup", kLeftButton);
    EXPECT_EQ(Boxes(), Strings{BoxLine("Please name the message group", "Name Message Group")});
    EXPECT_TRUE(k.C().txtDVKPath->Visible());
    EXPECT_EQ(k.Model().Focus(), "txtDVKPath");
    EXPECT_EQ(k.C().txtDVKPath->Text(), "");  // the placeholder gave way
    EXPECT_TRUE(k.State().MakeGroupMode);

    Type("Contest");
    Enter();
    EXPECT_TRUE(fs::is_directory(Data() / "Contest" / "Message4"));
    EXPECT_EQ(Groups(), (Strings{"Alpha", "Contest", "Zulu"}));
    EXPECT_EQ(SelectedGroup(), "Contest");
    EXPECT_EQ(k.State().CurrentGroup, "Contest");
    // An empty memory is listed as a single blank, so a new group shows four entries, not an empty
    // list.
    EXPECT_EQ(Files(), (Strings{" ", " ", " ", " "}));
    EXPECT_FALSE(k.State().MakeGroupMode);
    EXPECT_FALSE(k.C().txtDVKPath->Visible());
    EXPECT_EQ(k.C().txtDVKPath->Text(), "Name Message Group");
}

TEST_F(GroupCreate, TheButtonCreatesATypedNameAndSelectsThatGroupNotOneContainingIt) {
    MakeGroup("CQ Net");
    ZelvoControl& k = Start();
    // Disabled by hand so that finding it enabled at the end proves that making the group turned
    // it on.
    k.C().cmdMessage[1]->SetEnabled(false);
    k.MouseUp("cmdMakeGroup", kRightButton);  // shows the box only
    EXPECT_TRUE(k.C().txtDVKPath->Visible());
    EXPECT_EQ(Boxes(), Strings{});
    k.SetFocus("txtDVKPath");
    Type("Net");
    // With a name already in the box the same button creates at once instead of asking for one.
    k.MouseUp("cmdMakeGroup", kLeftButton);
    EXPECT_EQ(Groups(), (Strings{"CQ Net", "Net"}));
    // "CQ Net" stands first in the list and contains "Net", so a search for part of a name would
    // stop at the wrong group.
    EXPECT_EQ(SelectedGroup(), "Net");
    EXPECT_EQ(k.Model().Focus(), "lstDVKPaths");
    EXPECT_TRUE(k.C().cmdMessage[1]->Enabled());  // memory buttons enabled
    EXPECT_EQ(k.C().txtDVKPath->Text(), "Name Message Group");
    // Created by the button, the box stays on view; created by Enter, as in the test before, it is
    // hidden.
    EXPECT_TRUE(k.C().txtDVKPath->Visible());
}

TEST_F(GroupCreate, AnExistingGroupFolderCountsAsCreated) {
    MakeGroup("Net", {"cq.wav", "", "", ""});
    ZelvoControl& k = Start();
    k.MouseUp("cmdMakeGroup", kLeftButton);
    // Typed in another case than the folder on disk. The existing group is taken as it is, with
    // its own spelling and its recording, and no second entry appears.
    Type("net");
    Enter();
    EXPECT_EQ(Groups(), Strings{"Net"});
    EXPECT_EQ(Boxes().size(), 1u);  // only the request for a name
    EXPECT_TRUE(fs::exists(Data() / "Net" / "Message1" / "cq.wav"));
    EXPECT_FALSE(k.State().MakeGroupMode);
}

TEST_F(GroupCreate, NamesThatLeaveTheDataFolderAreRefusedWithAReason) {
    MakeGroup("Net");
    ZelvoControl& k = Start();
    struct Case {
        std::string typed, reason;
    };
    const Case cases[] = {
        {".", "\".\" and \"..\" cannot be used as message group names."},
        {"..", "\".\" and \"..\" cannot be used as message group names."},
        {"RXMonitor",
         "RXMonitor holds the saved RX recordings and cannot be used as a message "
         "group name."},
        {"   ", "Please type a name for the message group."},
    };
    // The last box is compared because pressing the button may put its own request for a name in
    // the log first. Focus is set explicitly so that the typed keys land in the group box whatever
    // the previous refusal left behind.
    for (const auto& c : cases) {
        log.clear();
        k.MouseUp("cmdMakeGroup", kLeftButton);
        k.SetFocus("txtDVKPath");
        Type(c.typed);
        Enter();
        EXPECT_EQ(Boxes().back(), BoxLine(c.reason, "Name Message Group")) << c.typed;
    }
    EXPECT_EQ(Groups(), Strings{"Net"});
    // Had "." or ".." been used as a folder name, the memory folders would have been made in the
    // data folder itself or in the one above it; these two checks look there.
    EXPECT_FALSE(fs::exists(Data() / "Message1"));
    EXPECT_FALSE(fs::exists(folder / "Message1"));
    EXPECT_FALSE(fs::exists(Data() / "RXMonitor"));
}

// A typed group name is used without the trailing blanks and dots that the
// folder or the settings file would lose, so the group is found again at the
// next start; a name beginning with "." is refused, as a message name is.
TEST_F(GroupCreate, TrailingBlanksAndDotsAreTrimmedAndALeadingDotIsRefused) {
    ZelvoControl& k = Start();
    struct Case {
        std::string typed, name;
    };
    // Blanks and dots are stripped from the end in any mixture, so "Net.. ." loses all four
    // characters after "Net". Leading blanks go as well, as " DX. " shows, but a leading dot is
    // not stripped.
    for (const Case& c : {Case{"CQ  ", "CQ"}, Case{"Net.. .", "Net"}, Case{" DX. ", "DX"}}) {
        k.MouseUp("cmdMakeGroup", kLeftButton);
        Type(c.typed);
        Enter();
        EXPECT_EQ(SelectedGroup(), c.name) << "'" << c.typed << "'";
    }
    EXPECT_EQ(Groups(), (Strings{"CQ", "DX", "Net"}));
    EXPECT_FALSE(fs::exists(Data() / "CQ  "));

    log.clear();
    k.MouseUp("cmdMakeGroup", kLeftButton);
    Type(".CQ");
    Enter();
    const std::string hidden =
        "A message group name cannot begin with \".\": the group's folder would be hidden.";
    EXPECT_EQ(Boxes().back(), BoxLine(hidden, "Name Message Group"));
    // The rename command asks its question as soon as it is called, so the answer has to be queued
    // first. The group being renamed is DX, the last one created and still selected.
    prompts.QueueAnswer(BoxResult::OK);
    RenameGroupCommand(k);
    // The blank in front does not hide the dot: the name is refused for its leading dot all the
    // same.
    Type(" .DX");
    Enter();
    EXPECT_EQ(Boxes().back(), BoxLine(hidden, "Rename Message Group"));
    prompts.QueueAnswer(BoxResult::OK);
    RenameGroupCommand(k);
    Type("Contest . ");
    Enter();
    // DX has become "Contest", trimmed just as a created name is, and the refused attempt before
    // it left no entry.
    EXPECT_EQ(Groups(), (Strings{"Contest", "CQ", "Net"}));

    k.ListClick("lstDVKPaths", FindEntryEqual(Groups(), "CQ"));
    ASSERT_EQ(SelectedGroup(), "CQ");
    // Closing the window stores the last group, so it has to come before the settings are read
    // below.
    k.CloseMainWindow();
    // What the next start reads back, and looks for in the group list.
    KeyerSettings next;
    GroupBoxes boxes;
    // Loaded into fresh objects, so the check rests on what was written to disk and not on the
    // running keyer's memory. CQ stands at 1, between Contest and Net.
    LoadMainSettings(next, boxes, folder);
    EXPECT_EQ(FindEntryEqual(ListGroupNames(folder), next.Group.LastGroup), 1)
        << "the last group is found again at the next start";
}

using NameBoxes = GroupWindowTest;

TEST_F(NameBoxes, TheFilterDropsCharactersNamesMayNotHold) {
    ZelvoControl& k = Start();
    k.C().txtDVKPath->SetVisible(true);
    k.SetFocus("txtDVKPath");
    // The underscore, bracket, comma and backslash vanish as they are typed, while the tilde,
    // ampersand, apostrophe and at sign stay. The message name box below treats them the same way.
    Type("a_b(c,d\\e~f&g'h@i");
    EXPECT_EQ(k.C().txtDVKPath->Text(), "abcde~f&g'h@i");
    k.C().txtFileName->SetVisible(true);
    k.SetFocus("txtFileName");
    Type("x_(,\\y~&'@");
    EXPECT_EQ(k.C().txtFileName->Text(), "xy~&'@");
}

TEST_F(NameBoxes, PlaceholdersGiveWayOnFocusAndComeBackWhenLeftEmpty) {
    ZelvoControl& k = Start();
    k.C().txtDVKPath->SetVisible(true);
    k.C().txtFileName->SetVisible(true);
    k.SetFocus("txtDVKPath");
    EXPECT_EQ(k.C().txtDVKPath->Text(), "");
    // Moving the focus does two things at once: the box left empty gets its placeholder back, and
    // the box entered loses its own.
    k.SetFocus("txtFileName");
    EXPECT_EQ(k.C().txtDVKPath->Text(), "Name Message Group");
    EXPECT_EQ(k.C().txtFileName->Text(), "");
    Type("cq");
    k.SetFocus("txtDVKPath");
    EXPECT_EQ(k.C().txtFileName->Text(), "cq");  // typed text stays
}

// The limit is 25, yet the 26th character is accepted silently; the 27th brings the message and
// cuts the text back to 25. Enter makes the check again, so a name of 26 cannot slip through: it
// too is cut to 25, the box stays open and no group is made until Enter is pressed again.
TEST_F(NameBoxes, TheGroupBoxTakesATwentySixthCharacterButNoMoreAndEnterThenCreatesNothing) {
    ZelvoControl& k = Start();
    k.MouseUp("cmdMakeGroup", kLeftButton);
    log.clear();
    const std::string name26(26, 'g');
    Type(name26);
    EXPECT_EQ(k.C().txtDVKPath->Text(), name26);
    EXPECT_EQ(Boxes(), Strings{});
    Type("h");
    EXPECT_EQ(Boxes(),
              Strings{BoxLine("Please Limit Group Name to 25 Characters", "Group Name Too Long")});
    EXPECT_EQ(k.C().txtDVKPath->Text(), std::string(25, 'g'));

    Type("g");  // 26 again
    log.clear();
    Enter();
    EXPECT_EQ(Boxes(),
              Strings{BoxLine("Please Limit Group Name to 25 Characters", "Group Name Too Long")});
    EXPECT_EQ(k.C().txtDVKPath->Text(), std::string(25, 'g'));
    EXPECT_TRUE(k.C().txtDVKPath->Visible());
    EXPECT_EQ(Groups(), Strings{});
    // Sent straight to the keyer as a key code. It must pass even at the limit, or a name that is
    // too long could not be shortened: 25 characters become 24.
    keyer->KeyPress(kKeyBack);  // Backspace is never refused
    EXPECT_EQ(k.C().txtDVKPath->Text(), std::string(24, 'g'));
}

using GroupRename = GroupWindowTest;

TEST_F(GroupRename, TheGroupGetsTheTrimmedNameAndStartsAtDefaultValues) {
    MakeGroup("A", {"cq.wav", "", "", ""});
    MakeGroup("CQ B");
    // The stored 9 differs from the default of 1, so the two loop checks can tell loaded values
    // from default ones.
    WriteFile(GroupsFilePath(folder), "[A]\nOP-MODE=True\nMESSAGE-1-LOOPS=9\n");
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);
    ASSERT_EQ(k.C().txtLoops[1]->Text(), "9");
    prompts.QueueAnswer(BoxResult::OK);
    RenameGroupCommand(k);
    EXPECT_EQ(Boxes(), Strings{BoxLine("Type a new Message Group Name then press Enter",
                                       "Rename Message Group")});
    EXPECT_EQ(k.Model().Focus(), "txtDVKPath");
    Type(" B ");
    Enter();

    EXPECT_EQ(Groups(), (Strings{"B", "CQ B"}));
    // "CQ B" also contains the new name, so this again needs a match on the whole name.
    EXPECT_EQ(SelectedGroup(), "B");
    EXPECT_TRUE(fs::exists(Data() / "B" / "Message1" / "cq.wav"));
    EXPECT_EQ(k.State().CurrentGroup, "B");
    // The values are looked up under the group's name. There is no section B yet, so the renamed
    // group shows the default 1 although its recordings moved with it.
    EXPECT_EQ(k.C().txtLoops[1]->Text(), "1");
    EXPECT_FALSE(k.C().txtDVKPath->Visible());
    clsINIManager ini;
    const std::string file = GroupsFilePath(folder).string();
    ini.FileName(file);
    EXPECT_EQ(ini.GetValue("A", "MESSAGE-1-LOOPS", "", file), "9");  // section A stays
}

TEST_F(GroupRename, AnEmptyOrTakenNameChangesNothingAndSaysWhy) {
    MakeGroup("A");
    MakeGroup("B");
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);
    struct Case {
        std::string typed, reason;
    };
    const Case cases[] = {
        {"", "Please type a name for the message group."},
        {"b",
         "The message group could not be renamed: a group or file of that name may "
         "exist already."},
        {"..", "\".\" and \"..\" cannot be used as message group names."},
    };
    for (const auto& c : cases) {
        prompts.QueueAnswer(BoxResult::OK);
        RenameGroupCommand(k);
        // Drops the rename instruction from the log, so that the reason for the refusal must be
        // the one box left.
        log.clear();
        Type(c.typed);
        Enter();
        EXPECT_EQ(Boxes(), Strings{BoxLine(c.reason, "Rename Message Group")}) << c.typed;
        EXPECT_EQ(Groups(), (Strings{"A", "B"}));
        EXPECT_EQ(SelectedGroup(), "A");
        EXPECT_EQ(k.State().CurrentGroup, "A");
        // A refused rename closes the box, unlike a refused overlong name in creation, so each
        // round has to start the command again.
        EXPECT_FALSE(k.C().txtDVKPath->Visible());
    }
    EXPECT_FALSE(fs::exists(Data() / "b"));
}

TEST_F(GroupRename, CancelLeavesTheBoxHiddenAndAnUnfinishedCreateDoesNotTurnRenameIntoCreate) {
    MakeGroup("A");
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);
    prompts.QueueAnswer(BoxResult::Cancel);
    RenameGroupCommand(k);
    EXPECT_FALSE(k.C().txtDVKPath->Visible());

    k.MouseUp("cmdMakeGroup", kLeftButton);  // create started ...
    Enter();                                 // ... and left with an empty box
    // Enter on an empty box leaves creation pending. The rename that follows has to end that mode,
    // otherwise "C" would be made beside A; the list holding C alone shows that A was renamed.
    ASSERT_TRUE(k.State().MakeGroupMode);
    prompts.QueueAnswer(BoxResult::OK);
    RenameGroupCommand(k);
    Type("C");
    Enter();
    EXPECT_EQ(Groups(), Strings{"C"});
}

using GroupDelete = GroupWindowTest;

TEST_F(GroupDelete, DeletingTheLastGroupEmptiesBothListsAndEveryMemory) {
    MakeGroup("Net", {"cq.wav", "", "Net Call.wav", ""});
    // The second section has no folder. It is there to show that deleting Net removes Net's
    // section and leaves the others.
    WriteFile(GroupsFilePath(folder), "[Net]\nMESSAGE-1-LOOPS=4\n[Other]\nOP-MODE=True\n");
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);
    ASSERT_EQ(Lamps(), (Lit{true, false, true, false}));
    log.clear();
    prompts.QueueAnswer(BoxResult::OK);
    DeleteGroupCommand(k);

    EXPECT_EQ(Boxes(), Strings{BoxLine("Delete Selected Message Group?", "Delete Message Group")});
    EXPECT_TRUE(Has("trash Net"));
    // The folder is moved with its recordings inside, so the group could be brought back from the
    // trash.
    EXPECT_TRUE(fs::exists(TrashOf(folder) / "Net" / "Message1" / "cq.wav"));
    EXPECT_FALSE(fs::exists(Data() / "Net"));
    EXPECT_EQ(Groups(), Strings{});
    // With no group left the file list has no entries, in contrast to the four blanks of a group
    // whose memories are empty.
    EXPECT_EQ(Files(), Strings{});
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(k.State().MessageFiles[n], "") << n;
    EXPECT_EQ(Lamps(), (Lit{false, false, false, false}));
    // Cleared so that the next start does not look for a group that is gone.
    EXPECT_EQ(k.Settings().Group.LastGroup, "");
    EXPECT_FALSE(k.C().cmdMessage[1]->Enabled());
    clsINIManager ini;
    const std::string file = GroupsFilePath(folder).string();
    ini.FileName(file);
    EXPECT_EQ(ini.GetAllSections(file), Strings{"Other"});
    EXPECT_FALSE(groupWindow.everMinimised);  // not kept on top
}

TEST_F(GroupDelete, TheFirstRemainingGroupIsSelectedAndStayOnTopMinimisesMeanwhile) {
    MakeGroup("A");
    MakeGroup("B", {"", "b.wav", "", ""});
    // Written before Start(), since the keyer takes the setting from the file when it starts.
    WriteFile(SettingsFilePath(folder), "[SYSTEM-SECTION]\nSTAY-ON-TOP=True\n");
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);
    prompts.QueueAnswer(BoxResult::OK);
    DeleteGroupCommand(k);
    EXPECT_EQ(Groups(), Strings{"B"});
    EXPECT_EQ(SelectedGroup(), "B");
    EXPECT_EQ(Files(), (Strings{" ", "b", " ", " "}));
    EXPECT_EQ(k.State().CurrentGroup, "B");
    EXPECT_EQ(k.Settings().Group.LastGroup, "");  // B's values are stored once left
    // The window is minimised at some point during the command and is back by its end; a window
    // not kept on top is left alone, as the test before shows.
    EXPECT_TRUE(groupWindow.everMinimised);
    EXPECT_FALSE(groupWindow.minimised);
}

TEST_F(GroupDelete, CancelOrAFailingTrashKeepsTheGroup) {
    MakeGroup("A");
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);
    // No answer is queued, so the box falls back on its default button. Deleting therefore takes a
    // deliberate OK.
    DeleteGroupCommand(k);  // Enter takes the default button, Cancel
    EXPECT_FALSE(Has("trash A"));
    EXPECT_EQ(Boxes(),
              Strings{BoxLine("Delete Selected Message Group?", "Delete Message Group", "Cancel")});

    desktop.fail = true;
    log.clear();
    prompts.QueueAnswer(BoxResult::OK);
    DeleteGroupCommand(k);
    // The attempt is logged although it fails. The keyer must go by the result: the list, the last
    // group and the folder stay as they were.
    EXPECT_TRUE(Has("trash A"));
    EXPECT_EQ(Boxes().back(), BoxLine("The message group A could not be moved to the trash.",
                                      "Folder Deletion Error"));
    EXPECT_EQ(Groups(), Strings{"A"});
    EXPECT_EQ(k.Settings().Group.LastGroup, "A");
    EXPECT_TRUE(fs::is_directory(Data() / "A"));
}

TEST_F(GroupDelete, NoSelectedGroupDeletesNothing) {
    MakeGroup("A");
    ZelvoControl& k = Start();
    // OK is queued so that a question, if one came, would be agreed to. What protects the group is
    // the missing selection, not a cancelled box.
    prompts.QueueAnswer(BoxResult::OK);
    DeleteGroupCommand(k);
    EXPECT_FALSE(Has("trash A"));
    EXPECT_EQ(Groups(), Strings{"A"});
    // An empty name must be turned away before a path is built, because joined to the data folder
    // it would name that folder itself, with all groups in it.
    EXPECT_FALSE(DeleteDVKFolder(k, ""));
}

}  // namespace
}  // namespace vesk::testing_support
