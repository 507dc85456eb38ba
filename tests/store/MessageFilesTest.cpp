/*
 * Runs the store functions that list, match, locate, delete and rename the recordings of a group's
 * four memories, and compares the results with the files on disk. Tests build a group with
 * MakeGroup, call the functions with the program folder or a group folder, then check return
 * values and what is left in the folders. Memory numbers and the Message1 to Message4 folders
 * count from 1, while the listed entries count from 0. An entry is the recording's name without
 * its extension, and a single space marks a memory without one. The last tests use names and links
 * that lead out of the data folder.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GroupTree.h"
#include "store/GroupFolders.h"
#include "store/MessageFiles.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using Entries = std::array<std::string, 4>;
using Filled = std::array<bool, 4>;

using MessageFiles = GroupTreeTest;

TEST_F(MessageFiles, EmptyMemoriesListAsBlankEntries) {
    MakeGroup("Net", {"", "", "Net Call.wav", ""});
    const auto listing = ReadMessageListing(GroupFolderPath(Program(), "Net"), "");
    EXPECT_EQ(listing.Entries, (Entries{" ", " ", "Net Call", " "}));
    // Files is indexed by memory number, unlike Entries: the recording of memory 3 is Files[3] but
    // Entries[2]. An empty memory has an empty file name here, not the space its entry shows.
    EXPECT_EQ(listing.Files[3], "Net Call.wav");
    EXPECT_EQ(listing.Files[1], "");
    EXPECT_EQ(listing.Files[4], "");
    EXPECT_EQ(listing.Matched, -1);
    // With true, all four memories can show as filled. With false the third and fourth read as not
    // filled whatever they hold, so the recording in memory 3 shows in the first call and not in
    // the second.
    EXPECT_EQ(FilledIndicators(listing, true), (Filled{false, false, true, false}));
    EXPECT_EQ(FilledIndicators(listing, false), (Filled{false, false, false, false}));
}

TEST_F(MessageFiles, OnlyWaveFilesCountAndTheExtensionMayBeAnyCase) {
    MakeGroup("Mixed", {"notes.txt", "CQ.WAV", "", "call.wave"});
    // Two decoys with the right extension: a file whose name starts with a dot, and a folder.
    // Memories 1 and 3 must still list as blank, so the extension alone does not make a recording.
    WriteFile(Data() / "Mixed" / "Message1" / ".hidden.wav", "");
    fs::create_directories(Data() / "Mixed" / "Message3" / "folder.wav");
    const auto listing = ReadMessageListing(GroupFolderPath(Program(), "Mixed"), "");
    EXPECT_EQ(listing.Entries, (Entries{" ", "CQ", " ", " "}));
    EXPECT_EQ(listing.Files[2], "CQ.WAV");
    EXPECT_EQ(FilledIndicators(listing, false), (Filled{false, true, false, false}));
}

TEST_F(MessageFiles, APathToARecordingListsItsGroupAndTheNameIsMatchedWithoutCase) {
    MakeGroup("Contest", {"CQ Test.wav", "Exchange.wav", "", "tu.wav"});
    // The path is that of a file two levels below the group folder. The listing has to climb to
    // Contest and read all four memories, not just Message2.
    const auto recording = Data() / "Contest" / "Message2" / "Exchange.wav";
    const auto listing = ReadMessageListing(recording, "exchange");
    EXPECT_EQ(listing.Entries, (Entries{"CQ Test", "Exchange", " ", "tu"}));
    // Matched counts from 0 like Entries, so the recording of memory 2 gives 1, and -1 stands for
    // no match.
    EXPECT_EQ(listing.Matched, 1);
    EXPECT_EQ(FilledIndicators(listing, true), (Filled{true, true, false, true}));
    EXPECT_EQ(FilledIndicators(listing, false), (Filled{true, true, false, false}));
    EXPECT_EQ(ReadMessageListing(recording, " ").Matched, -1);  // blank entries never match
    // The test makes no x.WAV, so the group is found from the form of the path and the file need
    // not exist.
    EXPECT_EQ(GroupFolderOf(Data() / "Contest" / "Message4" / "x.WAV"), Data() / "Contest");
}

TEST_F(MessageFiles, AMissingGroupListsFourBlankEntries) {
    // No folder of this name is made. The call must still return a complete listing instead of
    // throwing.
    const auto listing = ReadMessageListing(Data() / "Gone", "x");
    EXPECT_EQ(listing.Entries, (Entries{" ", " ", " ", " "}));
    EXPECT_EQ(listing.Matched, -1);
}

TEST_F(MessageFiles, DeleteRemovesTheEntrysRecordingOnly) {
    MakeGroup("Net", {"cq.wav", "", "Net Call.wav", ""});
    // Shares the recording's name but not its extension, so deleting the entry must leave it in
    // place.
    WriteFile(Data() / "Net" / "Message3" / "Net Call.txt", "keep");
    EXPECT_FALSE(DeleteMessageRecording(Program(), "Net", 1, "Net Call"));  // wrong memory
    // Memory 2 is empty and lists as a space. That placeholder must not be taken for the name of a
    // recording.
    EXPECT_FALSE(DeleteMessageRecording(Program(), "Net", 2, " "));
    // Memories run from 1 to 4, so 0 and 5 are refused even though cq is a real entry of memory 1.
    EXPECT_FALSE(DeleteMessageRecording(Program(), "Net", 0, "cq"));
    EXPECT_FALSE(DeleteMessageRecording(Program(), "Net", 5, "cq"));
    EXPECT_TRUE(DeleteMessageRecording(Program(), "Net", 3, "Net Call"));
    EXPECT_EQ(EntriesOf(Data() / "Net" / "Message3"), std::vector<std::string>{"Net Call.txt"});
    EXPECT_TRUE(fs::exists(Data() / "Net" / "Message1" / "cq.wav"));
}

TEST_F(MessageFiles, AnEntryEndingInWavIsNeverDeleted) {
    MakeGroup("Odd", {"x.wav.wav", "", "", ""});
    // Listing takes off one extension: x.wav.wav becomes x.wav, an entry that looks like a file
    // name itself.
    ASSERT_EQ(ReadMessageListing(GroupFolderPath(Program(), "Odd"), "").Entries[0], "x.wav");
    EXPECT_FALSE(DeleteMessageRecording(Program(), "Odd", 1, "x.wav"));
    EXPECT_TRUE(fs::exists(Data() / "Odd" / "Message1" / "x.wav.wav"));
}

TEST_F(MessageFiles, RenameGivesTheRecordingTheTypedNameWithoutReplacing) {
    MakeGroup("Net", {"cq.wav", "", "", ""});
    WriteFile(Data() / "Net" / "Message1" / "taken.txt", "");
    const std::string longName(26, 'n');
    EXPECT_TRUE(RenameMessageRecording(Program(), "Net", 1, "cq", longName));
    // The expected bytes still end in the old name, cq.wav, which shows that the same file was
    // moved and keeps its content.
    EXPECT_EQ(ReadFile(Data() / "Net" / "Message1" / (longName + ".wav")), "RIFFcq.wav");
    EXPECT_TRUE(RenameMessageRecording(Program(), "Net", 1, longName, " CQ Net "));  // untrimmed
    EXPECT_TRUE(fs::exists(Data() / "Net" / "Message1" / " CQ Net .wav"));

    // A plain rename on a POSIX system replaces an existing target without a word, so the content
    // of other.wav is checked as well as the return value.
    WriteFile(Data() / "Net" / "Message1" / "other.wav", "other");
    EXPECT_FALSE(RenameMessageRecording(Program(), "Net", 1, " CQ Net ", "other"));
    EXPECT_EQ(ReadFile(Data() / "Net" / "Message1" / "other.wav"), "other");
    EXPECT_FALSE(RenameMessageRecording(Program(), "Net", 2, " CQ Net ", "x"));  // not in memory 2
    // Besides the empty name, the two dot names and a name with a separator, a leading dot is
    // refused: the listing skips such files, so the renamed recording would vanish from its
    // memory.
    for (const char* refused : {"", ".", "..", ".cq", "a/b"})
        EXPECT_FALSE(RenameMessageRecording(Program(), "Net", 1, " CQ Net ", refused)) << refused;
    EXPECT_TRUE(fs::exists(Data() / "Net" / "Message1" / " CQ Net .wav"));
}

TEST_F(MessageFiles, ARecordingIsFoundWhateverTheCaseOfItsExtension) {
    MakeGroup("Net", {"cq.wav", "CQ Test.WAV", "Net Call.Wav", ""});
    const fs::path group = GroupFolderPath(Program(), "Net");
    // The path of the entry's recording, as double-click, delete and rename use it.
    EXPECT_EQ(MessageFilePath(group, 1, "cq"), group / "Message1" / "cq.wav");
    EXPECT_EQ(MessageFilePath(group, 2, "CQ Test"), group / "Message2" / "CQ Test.WAV");
    EXPECT_EQ(MessageFilePath(group, 3, "Net Call"), group / "Message3" / "Net Call.Wav");
    // Only the extension is matched without case. The lower-case name finds no file, so the path
    // falls back to the given name plus .wav, just as for the empty memory 4 below.
    EXPECT_EQ(MessageFilePath(group, 3, "net call"), group / "Message3" / "net call.wav");
    EXPECT_EQ(MessageFilePath(group, 4, "New"), group / "Message4" / "New.wav");  // none yet

    EXPECT_TRUE(DeleteMessageRecording(Program(), "Net", 2, "CQ Test"));
    EXPECT_TRUE(EntriesOf(Data() / "Net" / "Message2").empty());
    // The renamed file keeps its extension as it was spelt.
    EXPECT_TRUE(RenameMessageRecording(Program(), "Net", 3, "Net Call", "Evening Net"));
    EXPECT_EQ(EntriesOf(Data() / "Net" / "Message3"), std::vector<std::string>{"Evening Net.Wav"});
}

TEST_F(MessageFiles, PathsAreNeverBuiltFromNamesThatWouldLeaveTheirFolder) {
    EXPECT_EQ(GroupFolderPath(Program(), "Contest"), Data() / "Contest");
    EXPECT_EQ(MemoryFolderPath(Data() / "Contest", 4), Data() / "Contest" / "Message4");
    EXPECT_EQ(MessageFilePath(Data() / "Contest", 1, "CQ"),
              Data() / "Contest" / "Message1" / "CQ.wav");
    // The names are kept as strings: a name with a NUL in it must stay whole.
    const std::string names[] = {"", ".", "..", "../outside", "Net/..", "a/b", "/tmp", "a\\b",
                                 "..\\outside", std::string("a\0b", 3)};
    // A backslash counts as a separator too, though Linux allows it in file names. A C file call
    // would stop reading at the NUL and see just "a". An empty path is the refusal for group names
    // and entry names alike.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GroupFolderPath(Program(), name), fs::path());
        EXPECT_EQ(MessageFilePath(Data() / "Contest", 1, name), fs::path());
    }
    for (int n : {0, 5, -1}) EXPECT_EQ(MemoryFolderPath(Data() / "Contest", n), fs::path()) << n;
    EXPECT_EQ(MemoryFolderPath(fs::path(), 1), fs::path());  // no group, no memory folder
}

TEST_F(MessageFiles, NothingOutsideTheDataFolderIsDeletedOrRenamed) {
    // outside/Message1/keep.wav is reachable through each of these.
    fs::create_directory_symlink(Outside(), Data() / "Elsewhere");
    // Here the group folder itself lies in the data folder and only its Message1 leads out. The
    // folder has to go before a link can take its name, and fs::remove deletes a folder only when
    // it is empty.
    MakeGroup("Linked");
    fs::remove(Data() / "Linked" / "Message1");
    fs::create_directory_symlink(Outside() / "Message1", Data() / "Linked" / "Message1");
    MakeGroup("Net", {"cq.wav", "", "", ""});
    // Taken after the links and groups are made, so that the comparison at the end covers nothing
    // but the attempts.
    const auto before = Snapshot();

    struct Attempt {
        std::string group, entry;
    };
    const Attempt attempts[] = {
        {"..", "keep"},
        {"../outside", "keep"},
        {"Elsewhere", "keep"},
        {"Linked", "keep"},
        {".", "outside/Message1/keep"},
        {"Net", "../../../outside/Message1/keep"},
        {"Net/..", "Net/Message1/cq"},
    };
    for (const auto& a : attempts) {
        EXPECT_FALSE(DeleteMessageRecording(Program(), a.group, 1, a.entry)) << a.group;
        EXPECT_FALSE(RenameMessageRecording(Program(), a.group, 1, a.entry, "moved")) << a.group;
    }
    // The group, memory and entry are valid this time and the new name alone points elsewhere, so
    // the target needs its own check.
    for (const char* name : {"../../../outside/Message1/keep", "../../Elsewhere/x", "/tmp/x"})
        EXPECT_FALSE(RenameMessageRecording(Program(), "Net", 1, "cq", name)) << name;
    // The return values are not enough, since a call could move a file and still report false.
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace vesk::test
