/*
 * Checks the file helpers on real folders: finding the first wave file of a folder, testing,
 * creating and deleting, and above all moving one file over another. The rule behind the move
 * tests is that a failed move leaves both source and target as they were. Each test works below
 * Root(), except the one that needs a second file system.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../audio/FileSizeLimit.h"
#include "TempFolder.h"
#include "store/FileOperations.h"

namespace vesk::test {
namespace {

using FileOperations = TempFolderTest;

TEST_F(FileOperations, FirstWaveNameTakesTheFirstWaveFileByNameWithoutRegardToCase) {
    struct Case {
        std::vector<std::string> files;
        std::string expected;
    };
    // The extension must be ".wav" in any case, and the name comes back without it. Names are
    // ordered as if in upper case: 'Z' is 0x5A and '_' is 0x5F, so "Zz" precedes "Z_z", while in
    // lower case 'z' (0x7A) would come after '_'.
    const Case cases[] = {
        {{}, ""},
        {{"notes.txt", "wav", "x.wave"}, ""},
        {{"Net Call.wav"}, "Net Call"},
        {{"cq.WAV"}, "cq"},
        {{"b.wav", "A.Wav", "c.wav"}, "A"},
        {{"beta.wav", "ALPHA.wav"}, "ALPHA"},  // not byte order, where 'b' < 'A' fails
        {{"Z_z.wav", "Zz.wav"}, "Zz"},         // letters before '_' as in upper-case order
        {{"my.call.sign.wav"}, "my.call.sign"},
        {{".hidden.wav", "seen.wav"}, "seen"},
    };
    int i = 0;
    for (const auto& c : cases) {
        // A folder for each case keeps the files of earlier cases out of the search.
        const auto folder = Root() / ("case" + std::to_string(i++));
        std::filesystem::create_directories(folder);
        for (const auto& f : c.files) WriteFile(folder / f, "RIFF");
        EXPECT_EQ(FirstWaveName(folder), c.expected) << folder;
    }
}

TEST_F(FileOperations, FirstWaveNameSkipsFoldersAndMissingFolders) {
    // The folder's name sorts before "b.wav", so it would be the answer if folders were counted.
    // The empty "b.wav" shows that the content does not matter.
    std::filesystem::create_directories(Root() / "a.wav");
    WriteFile(Root() / "b.wav", "");
    EXPECT_EQ(FirstWaveName(Root()), "b");
    EXPECT_EQ(FirstWaveName(Root() / "missing"), "");
}

TEST_F(FileOperations, FileExistsAndEnsureFolder) {
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(Root() / "x.wav"));
    WriteFile(Root() / "x.wav", "");
    EXPECT_TRUE(FileExists(Root() / "x.wav"));
    // A folder counts as existing too, so a true result does not prove that the path is a file.
    EXPECT_TRUE(FileExists(Root()));

    const auto nested = Root() / "DVKData" / "RXMonitor";
    EXPECT_TRUE(EnsureFolder(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(EnsureFolder(nested));                     // already there
    EXPECT_FALSE(EnsureFolder(Root() / "x.wav" / "sub"));  // a file is in the way
}

TEST_F(FileOperations, DeleteFileIfPresentDeletesOnlyAnExistingFile) {
    WriteFile(Root() / "old.wav", "data");
    std::filesystem::create_directories(Root() / "folder.wav");
    EXPECT_TRUE(DeleteFileIfPresent(Root() / "old.wav"));
    EXPECT_FALSE(FileExists(Root() / "old.wav"));
    // The result tells whether something was deleted, so a second call on the same path gives
    // false.
    EXPECT_FALSE(DeleteFileIfPresent(Root() / "old.wav"));
    EXPECT_FALSE(DeleteFileIfPresent(""));
    EXPECT_FALSE(DeleteFileIfPresent(Root() / "folder.wav"));
    EXPECT_TRUE(std::filesystem::is_directory(Root() / "folder.wav"));
}

TEST_F(FileOperations, RenameFileToMovesAndReplacesOnlyWhenAsked) {
    const auto temp = Root() / "Temp" / "CQ Call.wav";
    const auto target = Root() / "Message1" / "CQ Call.wav";
    std::filesystem::create_directories(target.parent_path());
    WriteFile(temp, "new");
    WriteFile(target, "old");

    // Without leave to replace, an existing target makes the move fail and both files keep their
    // content.
    EXPECT_FALSE(RenameFileTo(temp, target, false));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(ReadFile(temp), "new");

    EXPECT_TRUE(RenameFileTo(temp, target, true));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_FALSE(FileExists(temp));

    const auto renamed = Root() / "Message1" / "Net Call.wav";
    EXPECT_TRUE(RenameFileTo(target, renamed, false));
    EXPECT_EQ(ReadFile(renamed), "new");
}

// Replacing takes one step: the file that was there is never deleted on the
// way (a failing move would otherwise lose it).
TEST_F(FileOperations, RenameFileToReplacesWithoutEverDeletingTheTarget) {
    const auto temp = Root() / "Temp" / "StnID.wav";
    const auto target = Root() / "StationIDMessage" / "StnID.wav";
    WriteFile(temp, "new");
    WriteFile(target, "old");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Watches the target's folder for deletions. A rename over an existing file is reported as a
    // move, so a delete event here would mean that the old file had been removed separately.
    ASSERT_GE(::inotify_add_watch(watch, target.parent_path().c_str(), IN_DELETE), 0);
    EXPECT_TRUE(RenameFileTo(temp, target, true));
    alignas(inotify_event) char buffer[4096];
    // The descriptor is non-blocking: with no event waiting, read returns -1 at once, and a
    // positive count means that a deletion was seen.
    EXPECT_LE(::read(watch, buffer, sizeof buffer), 0) << "the old file was deleted first";
    ::close(watch);
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_FALSE(FileExists(temp));
}

// Across file systems the move is a copy; when the copy fails (here the disk
// fills up), the file that was there is kept whole and nothing is left over.
TEST_F(FileOperations, RenameFileToAcrossFileSystemsKeepsTheTargetWhenTheCopyFails) {
    const std::filesystem::path shm = "/dev/shm";
    struct stat a {}, b {};
    // On a single file system the move would be a plain rename, and the copy under test would not
    // be reached.
    if (::stat(shm.c_str(), &a) != 0 || ::stat(Root().c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "needs /dev/shm on another file system than " << Root();
    // /dev/shm is shared by all processes, so the process id keeps parallel runs apart.
    const auto source = shm / ("vesk-rename-" + std::to_string(::getpid()) + ".wav");
    const auto target = Root() / "Message1" / "CQ.wav";
    WriteFile(source, std::string(64 * 1024, 'n'));
    WriteFile(target, "old");
    {
        // The source has 64 KiB and the limit is 16 KiB, so the copy breaks off after it has
        // begun. The limit ends with this block, and the same move succeeds below.
        FileSizeLimit full(16 * 1024);
        EXPECT_FALSE(RenameFileTo(source, target, true));
    }
    // Comparing inside EXPECT_TRUE keeps up to 64 KiB of file content out of a failure message.
    EXPECT_TRUE(ReadFile(target) == "old") << ReadFile(target).size() << " bytes";
    EXPECT_EQ(EntriesOf(target.parent_path()), std::vector<std::string>{"CQ.wav"});
    EXPECT_TRUE(FileExists(source));

    EXPECT_TRUE(RenameFileTo(source, target, true));
    EXPECT_TRUE(ReadFile(target) == std::string(64 * 1024, 'n'));
    EXPECT_FALSE(FileExists(source));
    // The source is outside Root(), so it is removed here in case the move left it; removing a
    // missing file is no error.
    std::filesystem::remove(source);
}

TEST_F(FileOperations, RenameFileToFailsForMissingSourcesAndKeepsAFileMovedOntoItself) {
    const auto file = Root() / "a.wav";
    EXPECT_FALSE(RenameFileTo("", file, true));
    EXPECT_FALSE(RenameFileTo(Root() / "missing.wav", file, true));
    EXPECT_FALSE(FileExists(file));

    WriteFile(file, "keep");
    EXPECT_FALSE(RenameFileTo(file, file, false));
    // Source and target are the same file, so deleting the target first would destroy the content
    // that is to be moved.
    EXPECT_TRUE(RenameFileTo(file, file, true));
    EXPECT_EQ(ReadFile(file), "keep");

    // The move does not create a missing target folder; it fails and the source stays.
    EXPECT_FALSE(RenameFileTo(file, Root() / "no-folder" / "b.wav", true));
    EXPECT_EQ(ReadFile(file), "keep");
}

}  // namespace
}  // namespace vesk::test
