/*
 * Checks how the folder for the keyer's data is chosen, where plug-ins and shipped data are looked
 * for, and how a data folder is first filled. The choice depends on the executable's folder, the
 * environment values and a writability check passed in as a function, so the tests can fix its
 * answer for system paths such as /usr/bin. The seeding, plug-in and preparation tests work on
 * real files under the fixture's Root().
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "store/ProgramFolder.h"

namespace vesk::test {
namespace {

using ProgramFolderChoice = TempFolderTest;

TEST_F(ProgramFolderChoice, AWritableExecutableFolderIsTheProgramFolder) {
    const ProgramEnvironment env{"/xdg", "/home/op"};
    EXPECT_EQ(ResolveProgramFolder("/opt/vesk2", env, [](auto&) { return true; }), "/opt/vesk2");
}

TEST_F(ProgramFolderChoice, OtherwiseThePerUserDataFolderIsUsed) {
    struct Case {
        ProgramEnvironment env;
        std::filesystem::path expected;
    };
    // The XDG value counts only when it is an absolute path. An empty or relative one gives way to
    // .local/share under the home folder, as the second and third cases show.
    const Case cases[] = {
        {{"/xdg", "/home/op"}, "/xdg/vesk2-voice-keyer"},
        {{"", "/home/op"}, "/home/op/.local/share/vesk2-voice-keyer"},
        {{"relative/data", "/home/op"}, "/home/op/.local/share/vesk2-voice-keyer"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveProgramFolder("/usr/bin", c.env, [](auto&) { return false; }), c.expected)
            << c.env.XdgDataHome;
    }
}

TEST_F(ProgramFolderChoice, AnInstalledProgramUsesThePerUserFolderEvenWhereItMayWrite) {
    // An installed layout: bin/ beside share/vesk2-voice-keyer. Root may write
    // to bin/, but the program's data does not belong there.
    std::filesystem::create_directories(Root() / "bin");
    std::filesystem::create_directories(Root() / "share" / "vesk2-voice-keyer");
    const ProgramEnvironment env{"/xdg", "/home/op"};
    EXPECT_EQ(ResolveProgramFolder(Root() / "bin", env, [](auto&) { return true; }),
              "/xdg/vesk2-voice-keyer");
}

TEST_F(ProgramFolderChoice, ThePluginFolderIsBesideTheProgramOrInTheInstalledLibraryFolder) {
    const auto bin = Root() / "bin";
    std::filesystem::create_directories(bin);
    // Nothing beside the program: the library folder of the install,
    // lib/<multiarch>/vesk2-voice-keyer under the program's parent folder.
    const auto installed = PluginFolder(bin);
    // Only the first and last parts of the path are checked, because the multiarch part between
    // them differs from one processor architecture to another.
    EXPECT_EQ(installed.filename(), "vesk2-voice-keyer");
    EXPECT_EQ(*installed.lexically_relative(Root()).begin(), "lib");

    // Making this folder changes the answer for the same argument, so the choice rests on what is
    // on disk.
    std::filesystem::create_directories(bin / "plugins");
    EXPECT_EQ(PluginFolder(bin), bin / "plugins");
}

TEST_F(ProgramFolderChoice, ShippedDataSitsBesideTheExecutablesFolder) {
    EXPECT_EQ(ShippedDataFolder("/usr/bin"), "/usr/share/vesk2-voice-keyer");
}

TEST_F(ProgramFolderChoice, SeedingCopiesOnlyWhatIsMissing) {
    const auto shipped = Root() / "shipped";
    const auto user = Root() / "user";
    // Both sides hold this name with different content and the user's copy must win. The Tune
    // folder exists only on the shipped side and is copied with its file.
    WriteFile(shipped / "Zelvo.skn", "skin");
    WriteFile(shipped / "Tune" / "TTP.wav", "tones");
    WriteFile(user / "Zelvo.skn", "the operator's own skin");

    SeedProgramFolder(shipped, user);
    EXPECT_EQ(ReadFile(user / "Zelvo.skn"), "the operator's own skin");
    EXPECT_EQ(ReadFile(user / "Tune" / "TTP.wav"), "tones");

    SeedProgramFolder(Root() / "nothing-shipped", user);  // no shipped folder: nothing happens
    EXPECT_EQ(EntriesOf(user), (std::vector<std::string>{"Tune", "Zelvo.skn"}));
}

TEST_F(ProgramFolderChoice, PreparingTheFolderCreatesTheDataFolder) {
    // The test runs with a writable temporary folder as the executable's folder.
    const auto folder = PrepareProgramFolder(Root(), ProgramEnvironment{"", "/nonexistent"});
    // Root() can be written to, so it is chosen and the home folder, which does not exist, is not
    // needed.
    EXPECT_EQ(folder, Root());
    EXPECT_TRUE(std::filesystem::is_directory(Root() / "DVKData"));
    // The folder is there by now, and asking for it again must still report success.
    EXPECT_TRUE(EnsureDataFolders(Root()));
}

}  // namespace
}  // namespace vesk::test
