/*
 * Checks how the keyer's group list and its four-entry message list follow the folders on disk and
 * the operator's clicks. A test lays out group folders and settings files, then calls Start(),
 * which runs the start-up and clears the log, so the boxes checked afterwards come from the test's
 * own steps. Clicks name a control and a row counted from 0; the results are read back from the
 * controls, the keyer's state, its settings and the media commands.
 */
#include <gtest/gtest.h>

#include "GroupWindowFixture.h"
#include "core/GroupLists.h"

namespace vesk::testing_support {
namespace {

using Strings = std::vector<std::string>;
using Lit = std::array<bool, 4>;
using GroupLists = GroupWindowTest;

TEST_F(GroupLists, GroupsAreListedSortedWithoutRXMonitorOrTheSettingsFiles) {
    for (const char* g : {"zulu", "Net", "contest", "RXMonitor"}) MakeGroup(g);
    WriteFile(SettingsFilePath(folder), "[SYSTEM-SECTION]\n");
    WriteFile(GroupsFilePath(folder), "[Net]\n");
    ZelvoControl& k = Start();
    // The order ignores case: by character code "Net" would come before "contest".
    EXPECT_EQ(Groups(), (Strings{"contest", "Net", "zulu"}));
    EXPECT_EQ(SelectedGroup(), "<none>");
    // The name is matched without regard to case, and the selection shows the folder's own
    // spelling.
    EXPECT_TRUE(ListGroups(k, "NET", false));
    EXPECT_EQ(SelectedGroup(), "Net");
}

// Two folders that differ only in letter case (made outside the keyer) are
// both listed; they share one set of values, and the operator is told so
// once.
TEST_F(GroupLists, FoldersDifferingOnlyInCaseAreListedAndTheSharedValuesToldOnce) {
    MakeGroup("Net");
    MakeGroup("Contest");
    WriteFile(GroupsFilePath(folder), "[Net]\nMESSAGE-1-LOOPS=6\n");
    ZelvoControl& k = Start();
    EXPECT_TRUE(Boxes().empty());
    // Needs a file system that tells case apart; elsewhere these two calls would find the folder
    // Net and add nothing.
    MakeGroup("NET");
    MakeGroup("net");
    ListGroups(k, "", false);
    EXPECT_EQ(Groups(), (Strings{"Contest", "NET", "Net", "net"}));
    EXPECT_EQ(Boxes(), Strings{"box \"The message groups NET, Net and net differ only in letter "
                               "case, so they share one set of loops, pauses and operating mode. "
                               "Rename one of them to give it values of its own.\" \"Message "
                               "Groups\" -> OK"});
    // With three candidates the exact spelling wins, and the 6 loops come from the section [Net]
    // although NET is selected.
    ListGroups(k, "NET", false);
    EXPECT_EQ(Boxes().size(), 1u) << "told once";
    EXPECT_EQ(SelectedGroup(), "NET");
    EXPECT_EQ(k.C().txtLoops[1]->Text(), "6");
}

TEST_F(GroupLists, SelectingAGroupListsItsFourMemoriesAndFillsTheLamps) {
    // Only memory 3 counts as filled: notes.txt is no wav file, so memory 4 is listed as a blank
    // like the empty ones.
    MakeGroup("Net", {"", "", "Net Call.wav", "notes.txt"});
    MakeGroup("Two", {"", "", "Net Call.wav", ""});
    WriteFile(GroupsFilePath(folder), "[Two]\nOP-MODE=False\n");
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);
    EXPECT_EQ(Files(), (Strings{" ", " ", "Net Call", " "}));
    // MessageFiles counts memories from 1, while Files() and Lamps() count from 0: memory 3 is [3]
    // here and the third entry there.
    EXPECT_EQ(k.State().MessageFiles[3], "Net Call.wav");
    EXPECT_EQ(k.State().MessageFiles[4], "");
    EXPECT_EQ(Lamps(), (Lit{false, false, true, false}));
    EXPECT_EQ(k.State().CurrentGroup, "Net");
    EXPECT_EQ(k.State().CurrentGroupPath, (Data() / "Net").string());

    // In two-memory mode memory 3's lamp stays dark although it holds a message.
    k.ListClick("lstDVKPaths", 1);
    EXPECT_FALSE(k.C().imgOn->Visible());
    EXPECT_EQ(Files(), (Strings{" ", " ", "Net Call", " "}));
    EXPECT_EQ(k.State().MessageFiles[3], "Net Call.wav");
    EXPECT_EQ(Lamps(), (Lit{false, false, false, false}));
}

TEST_F(GroupLists, TheGroupLeftKeepsItsValuesAndTheNewOneBringsItsOwn) {
    MakeGroup("Contest");
    MakeGroup("Net");
    WriteFile(GroupsFilePath(folder),
              "[Net]\nOP-MODE=False\nMESSAGE-2-DELAY=7\nMESSAGE-1-LOOPS=12\n");
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);  // Contest
    // The scroll bar holds the negated number, so -5 shows as 5 loops.
    k.ScrollTo("vsLoops(3)", -5);
    ASSERT_EQ(k.C().txtLoops[3]->Text(), "5");

    k.ListClick("lstDVKPaths", 1);  // Net
    EXPECT_EQ(k.C().txtDelay[2]->Text(), "7");
    EXPECT_EQ(k.C().vsDelay[2]->Value(), -7);
    EXPECT_EQ(k.C().txtLoops[1]->Text(), "12");
    EXPECT_EQ(k.C().vsLoops[1]->Value(), -12);
    // Net's section names no loops for memory 3, so the box shows 1 and not the 5 left over from
    // Contest.
    EXPECT_EQ(k.C().txtLoops[3]->Text(), "1");
    EXPECT_FALSE(k.C().imgOn->Visible());
    EXPECT_EQ(k.Settings().Group.LastGroup, "Net");

    k.ListClick("lstDVKPaths", 0);  // back to Contest: its loops come back
    EXPECT_EQ(k.C().txtLoops[3]->Text(), "5");
    EXPECT_EQ(k.C().vsLoops[3]->Value(), -5);
    EXPECT_TRUE(k.C().imgOn->Visible());
}

TEST_F(GroupLists, SelectingAFileRemembersItsNameAndMemory) {
    MakeGroup("Net", {"cq.wav", "", "Net Call.wav", ""});
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);
    k.ListClick("lstDVKFiles", 2);
    EXPECT_EQ(k.State().SelectedMessageName, "Net Call");
    EXPECT_EQ(k.Settings().Group.LastMessage, "Net Call");
    EXPECT_EQ(k.State().SelectedSlot, 3);
}

TEST_F(GroupLists, DoubleClickPlaysTheMessageWithoutKeying) {
    MakeGroup("Net", {"cq.wav", "", "Net Call.wav", ""});
    MakeGroup("Odd", {"x.wav.wav", "", "", ""});
    ZelvoControl& k = Start();
    k.ListClick("lstDVKPaths", 0);
    k.ListDblClick("lstDVKFiles", 2);
    // A file name with a blank gets its path in quotes; cq.wav below goes without.
    EXPECT_EQ(media.Commands().back(),
              "play \"" + (Data() / "Net" / "Message3" / "Net Call.wav").string() + "\"");
    k.ListDblClick("lstDVKFiles", 0);
    EXPECT_EQ(media.Commands().back(), "play " + (Data() / "Net" / "Message1" / "cq.wav").string());
    // The blank entry of an empty memory names no file: the command names none.
    k.ListDblClick("lstDVKFiles", 1);
    EXPECT_EQ(media.Commands().back(), "play ");
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(k.C().shpXmit->Lit());

    // An entry ending in "wav" is not played.
    k.ListClick("lstDVKPaths", 1);
    // One extension is dropped for the list, so x.wav.wav appears as x.wav and still ends in
    // "wav".
    ASSERT_EQ(Files()[0], "x.wav");
    const size_t before = media.Commands().size();
    k.ListDblClick("lstDVKFiles", 0);
    EXPECT_EQ(media.Commands().size(), before);
}

}  // namespace
}  // namespace vesk::testing_support
