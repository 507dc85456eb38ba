#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        const auto folder = Root() / ("case" + std::to_string(i++));
        std::filesystem::create_directories(folder);
        for (const auto& f : c.files) WriteFile(folder / f, "RIFF");
        EXPECT_EQ(FirstWaveName(folder), c.expected) << folder;
    }
}

TEST_F(FileOperations, FirstWaveNameSkipsFoldersAndMissingFolders) {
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

TEST_F(FileOperations, RenameFileToFailsForMissingSourcesAndKeepsAFileMovedOntoItself) {
    const auto file = Root() / "a.wav";
    EXPECT_FALSE(RenameFileTo("", file, true));
    EXPECT_FALSE(RenameFileTo(Root() / "missing.wav", file, true));
    EXPECT_FALSE(FileExists(file));

    WriteFile(file, "keep");
    EXPECT_FALSE(RenameFileTo(file, file, false));
    EXPECT_TRUE(RenameFileTo(file, file, true));
    EXPECT_EQ(ReadFile(file), "keep");

    EXPECT_FALSE(RenameFileTo(file, Root() / "no-folder" / "b.wav", true));
    EXPECT_EQ(ReadFile(file), "keep");
}

}  // namespace
}  // namespace vesk::test
