/*
 * Checks renaming and deleting a message file against the files on disk as well as the lists,
 * lamps and state the keyer keeps. StartOnNetCall leaves memory 3 selected; a rename then goes
 * through StartRename, Type and Enter, while DeleteMessageFile does its work in one call. Box
 * answers are queued before the command that asks for them. List rows count from 0 and memories
 * from 1, so row 2 stands for memory 3 and the folder Message3.
 */
#include <gtest/gtest.h>

#include "GroupWindowFixture.h"
#include "core/GroupCommands.h"

namespace vesk::testing_support {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using Lit = std::array<bool, 4>;

class MessageFileCommands : public GroupWindowTest {
protected:
    // Group Net with cq in memory 1 and Net Call in memory 3, Net Call selected.
    ZelvoControl& StartOnNetCall() {
        // The position in the list is the memory, so the empty names keep their places and show as
        // " " in the file list.
        MakeGroup("Net", {"cq.wav", "", "Net Call.wav", ""});
        ZelvoControl& k = Start();
        k.ListClick("lstDVKPaths", 0);
        k.ListClick("lstDVKFiles", 2);
        log.clear();
        return k;
    }
    void StartRename() {
        prompts.QueueAnswer(BoxResult::OK);
        RenameFileCommand(*keyer);
    }
};

TEST_F(MessageFileCommands, EnterGivesTheSelectedMessageTheTypedName) {
    ZelvoControl& k = StartOnNetCall();
    StartRename();
    EXPECT_EQ(Boxes(),
              Strings{BoxLine("Type a new Message Name then press Enter", "Rename Message")});
    EXPECT_TRUE(k.C().txtFileName->Visible());
    EXPECT_EQ(k.Model().Focus(), "txtFileName");
    Type("Net QRT");
    Enter();
    EXPECT_TRUE(fs::exists(Data() / "Net" / "Message3" / "Net QRT.wav"));
    EXPECT_FALSE(fs::exists(Data() / "Net" / "Message3" / "Net Call.wav"));
    EXPECT_EQ(Files(), (Strings{"cq", " ", "Net QRT", " "}));
    EXPECT_EQ(k.C().lstDVKFiles->Selected(), 2);
    EXPECT_EQ(k.State().SelectedMessageName, "Net QRT");
    EXPECT_EQ(k.Settings().Group.LastMessage, "Net QRT");
    EXPECT_EQ(k.State().MessageFiles[3], "Net QRT.wav");
    EXPECT_FALSE(k.C().txtFileName->Visible());
    EXPECT_EQ(k.C().txtFileName->Text(), "Re-Name Message File");
    EXPECT_EQ(k.Model().Focus(), "lstDVKPaths");
}

// The limit takes hold one key late. With 26 characters typed there is still just the rename box;
// the 27th key brings the warning and cuts the text to 25. One more "n" makes 26 again, and Enter
// accepts that name without a second warning.
TEST_F(MessageFileCommands, EnterIsHandledBeforeTheLengthCheck) {
    ZelvoControl& k = StartOnNetCall();
    StartRename();
    const std::string name26(26, 'n');
    Type(name26);
    EXPECT_EQ(Boxes().size(), 1u);
    Type("x");
    EXPECT_EQ(Boxes().back(), BoxLine("Please Limit Name to 25 Characters", "File Name Too Long"));
    EXPECT_EQ(k.C().txtFileName->Text(), std::string(25, 'n'));
    Type("n");
    Enter();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_TRUE(fs::exists(Data() / "Net" / "Message3" / (name26 + ".wav")));
    EXPECT_EQ(Files()[2], name26);
}

TEST_F(MessageFileCommands, ANameTakenByAnotherFileLeavesTheOldName) {
    ZelvoControl& k = StartOnNetCall();
    // Its content differs from the message's, so reading "other" afterwards shows that the file
    // was not overwritten.
    WriteFile(Data() / "Net" / "Message3" / "Taken.wav", "other");
    StartRename();
    Type("Taken");
    Enter();
    EXPECT_EQ(ReadFile(Data() / "Net" / "Message3" / "Taken.wav"), "other");
    EXPECT_TRUE(fs::exists(Data() / "Net" / "Message3" / "Net Call.wav"));
    EXPECT_EQ(Files()[2], "Net Call");
    EXPECT_EQ(Boxes().size(), 1u);
    (void)k;
}

// With ".wav" added, these names would all begin with a dot: "" gives ".wav" and ".cq" gives
// ".cq.wav". A refusal closes the text box and keeps the selection, so the next pass can start
// from the same message.
TEST_F(MessageFileCommands, NamesThatWouldHideTheMessageAreRefused) {
    ZelvoControl& k = StartOnNetCall();
    for (const char* typed : {"", ".", "..", ".cq"}) {
        StartRename();
        // Drops the box that opened the rename, so the one counted below is the refusal.
        log.clear();
        Type(typed);
        Enter();
        ASSERT_EQ(Boxes().size(), 1u) << typed;
        EXPECT_NE(Boxes()[0].find("\"Rename Message\" -> OK"), std::string::npos) << typed;
        EXPECT_EQ(Files(), (Strings{"cq", " ", "Net Call", " "})) << typed;
        EXPECT_FALSE(k.C().txtFileName->Visible());
    }
    EXPECT_EQ(EntriesOf(Data() / "Net" / "Message3"), Strings{"Net Call.wav"});
}

TEST_F(MessageFileCommands, DeleteRemovesTheSelectedMessageAfterYes) {
    ZelvoControl& k = StartOnNetCall();
    prompts.QueueAnswer(BoxResult::No);
    DeleteMessageFile(k);
    EXPECT_EQ(Boxes(), Strings{BoxLine("Delete Selected Message File?", "File Delete!", "No")});
    EXPECT_TRUE(fs::exists(Data() / "Net" / "Message3" / "Net Call.wav"));

    groupWindow.minimised = true;
    prompts.QueueAnswer(BoxResult::Yes);
    DeleteMessageFile(k);
    EXPECT_FALSE(fs::exists(Data() / "Net" / "Message3" / "Net Call.wav"));
    // The row stays as a blank, which keeps the later rows in step with their memories.
    EXPECT_EQ(Files(), (Strings{"cq", " ", " ", " "}));
    EXPECT_EQ(k.State().MessageFiles[3], "");
    EXPECT_EQ(Lamps(), (Lit{true, false, false, false}));
    EXPECT_FALSE(groupWindow.minimised);  // restored

    // The blank entry of the now empty memory deletes nothing.
    k.ListClick("lstDVKFiles", 2);
    // A Yes is ready in case the command asks, so cq.wav surviving shows that an empty row does
    // not lead to another memory's file.
    prompts.QueueAnswer(BoxResult::Yes);
    DeleteMessageFile(k);
    EXPECT_TRUE(fs::exists(Data() / "Net" / "Message1" / "cq.wav"));
}

}  // namespace
}  // namespace vesk::testing_support
