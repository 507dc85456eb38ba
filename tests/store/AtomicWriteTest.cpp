/*
 * Checks that a file is changed by replacing it whole: the new text goes to a temporary file, a
 * hook runs, and then the temporary file takes the old one's name. A hook that returns false stops
 * the write just before that last step, which lets the tests look at both files at the critical
 * moment. Both the INI manager and direct calls of ReplaceFileContents are covered.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolder.h"
#include "store/AtomicFile.h"
#include "store/clsINIManager.h"

namespace vesk::test {
namespace {

class AtomicWrite : public TempFolderTest {
protected:
    void TearDown() override {
        // The hook outlives the test that set it, and its lambda refers to that test's locals, so
        // it must be gone before another write runs.
        SetBeforeReplaceHookForTesting({});
        TempFolderTest::TearDown();
    }
};

TEST_F(AtomicWrite, AWriteInterruptedBeforeTheRenameLeavesTheOldFileIntact) {
    const std::string f = PathOf("VESK-2.VESK");
    const std::string before = "[SYSTEM-SECTION]\r\nIO-PORT=3\r\n; note\r\n";
    WriteFile(f, before);

    std::string seenInTemp;
    SetBeforeReplaceHookForTesting([&](const std::filesystem::path& temp) {
        // The temporary file must be in the target's folder, because a rename is a single step
        // only within one file system.
        EXPECT_EQ(temp.parent_path(), Root());
        seenInTemp = ReadFile(temp);
        return false;  // the write stops here, as a crash would stop it
    });
    clsINIManager ini;
    ini.FileName(f);
    EXPECT_FALSE(ini.WriteValue("SYSTEM-SECTION", "IO-PORT", "9", f));

    // The new text was complete beside the file, the file itself is untouched,
    // still readable, and nothing is left behind.
    EXPECT_EQ(seenInTemp, "[SYSTEM-SECTION]\r\nIO-PORT=9\r\n; note\r\n");
    EXPECT_EQ(ReadFile(f), before);
    EXPECT_EQ(ini.GetValue("SYSTEM-SECTION", "IO-PORT", "", f), "3");
    EXPECT_EQ(EntriesOf(Root()), std::vector<std::string>{"VESK-2.VESK"});

    SetBeforeReplaceHookForTesting({});
    EXPECT_TRUE(ini.WriteValue("SYSTEM-SECTION", "IO-PORT", "9", f));
    EXPECT_EQ(ReadFile(f), seenInTemp);
    EXPECT_EQ(EntriesOf(Root()), std::vector<std::string>{"VESK-2.VESK"});
}

TEST_F(AtomicWrite, EveryKindOfWriteGoesThroughTheReplacement) {
    const std::string f = PathOf("g.ini");
    const std::string before = "[A]\nK=1\n";
    WriteFile(f, before);
    int attempts = 0;
    SetBeforeReplaceHookForTesting([&](const std::filesystem::path&) {
        ++attempts;
        return false;
    });
    clsINIManager ini;
    EXPECT_FALSE(ini.DeleteKey("A", "K", f));
    EXPECT_FALSE(ini.DeleteSection("A", f));
    EXPECT_FALSE(ini.CreateSection("B", f));
    // One attempt for each of the three calls: none of them reached the file by another way.
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(ReadFile(f), before);
}

TEST_F(AtomicWrite, TheReplacedFileKeepsItsPermissions) {
    const std::string f = PathOf("perm.ini");
    WriteFile(f, "[A]\n");
    // The replacement is a new file with a mode of its own, so 0640 survives only if it is carried
    // over.
    ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFileContents(f, "[A]\nK=1\n"));
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadFile(f), "[A]\nK=1\n");
}

TEST_F(AtomicWrite, ALinkedFileStaysALink) {
    const auto real = Root() / "real.ini";
    const auto link = Root() / "link.ini";
    WriteFile(real, "[A]\n");
    std::filesystem::create_symlink(real, link);
    // A rename onto the link's own path would put a plain file in its place, so the write has to
    // go to the file it points to.
    ASSERT_TRUE(ReplaceFileContents(link, "[A]\nK=1\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "[A]\nK=1\n");
}

}  // namespace
}  // namespace vesk::test
