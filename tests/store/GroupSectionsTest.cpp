// Every message group keeps its own values in the groups file, whatever its
// folder is called, and files written before keep reading the same.
#include "store/GroupSections.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "store/GroupFolders.h"
#include "store/UserSettings.h"

namespace vesk::test {
namespace {

TEST(GroupSectionName, NamesASectionCanHoldStayAsTheyAre) {
    struct Case {
        std::string group, section;
    };
    const Case cases[] = {
        {"Contest", "Contest"},
        {"CQ DX 40m", "CQ DX 40m"},
        {"50% power", "50% power"},
        {"[Net", "[Net"},
        {"a=b;c", "a=b;c"},
        {"Field Day [2024]", "Field Day [2024%5D"},
        {"Two\nLines", "Two%0ALines"},
        {"Cr\r", "Cr%0D"},
        {" CQ", "%20CQ"},
        {"CQ \t", "CQ%20%09"},
        {"A]B", "A%5DB"},
        {"A%5DB", "A%255DB"},  // would read as the escape of "A]B"
        {"100%]", "100%25%5D"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupSectionName(c.group), c.section) << c.group;
}

class GroupSections : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(Root() / "DVKData");
    }
    void Save(const std::string& group, int loops) {
        GroupState g;
        g.LastGroup = group;
        g.OpMode = loops % 2 == 0;
        GroupBoxes b;
        b.LoopsText[0] = std::to_string(loops);
        SaveGroupValues(g, b, Root());
    }
    // Loops of memory 1 and the operating mode as the group reads them.
    std::string Load(const std::string& group) {
        GroupState g;
        g.LastGroup = group;
        GroupBoxes b;
        LoadGroupValues(g, b, Root());
        return b.LoopsText[0] + (g.OpMode ? " four" : " two");
    }
};

TEST_F(GroupSections, EveryFolderNameKeepsItsOwnValues) {
    const std::string groups[] = {"CQ",         " CQ", "CQ ",   "Field Day [2024]",
                                  "Two\nLines", "A]B", "A%5DB", "A%5DB]",
                                  "Net]",       "50%"};
    int loops = 2;
    for (const auto& g : groups) Save(g, loops++);
    loops = 2;
    for (const auto& g : groups) {
        const int n = loops++;
        EXPECT_EQ(Load(g), std::to_string(n) + (n % 2 == 0 ? " four" : " two")) << "'" << g << "'";
    }

    // Removing one group's section leaves every other.
    GroupState state;
    RemoveGroupSection(Root(), "Field Day [2024]", state);
    EXPECT_EQ(Load("Field Day [2024]"), "1 four");
    EXPECT_EQ(Load("A]B"), "7 two");
    EXPECT_EQ(Load("CQ"), "2 four");
}

// Sections written before under the folder name itself are still read, until
// the group's own section is written.
TEST_F(GroupSections, ValuesAnEarlierKeyerStoredAreStillRead) {
    WriteFile(GroupsFilePath(Root()),
              "[CQ%20DX]\r\nMESSAGE-1-LOOPS=7\r\n[Net]\r\nMESSAGE-1-LOOPS=4\r\nOP-MODE=False\r\n");
    EXPECT_EQ(Load("CQ%20DX"), "7 four");
    EXPECT_EQ(Load("Net"), "4 two");
    // A folder "Net " made by hand had its values written trimmed, as [Net].
    EXPECT_EQ(Load("Net "), "4 two");

    Save("CQ%20DX", 9);
    EXPECT_EQ(Load("CQ%20DX"), "9 two");
    EXPECT_EQ(Load("CQ DX"), "1 four") << "the escape of another name is no other group's section";
}

// Names that differ only in letter case share one section, as the file's
// names compare.
TEST_F(GroupSections, FoldersDifferingOnlyInCaseShareOneSection) {
    Save("Net", 3);
    EXPECT_EQ(Load("NET"), "3 two");
    EXPECT_EQ(GroupSectionName("Net]"), "Net%5D");
    Save("net]", 6);
    EXPECT_EQ(Load("NET]"), "6 four");
}

}  // namespace
}  // namespace vesk::test
