/*
 * Tests which keys and names are accepted for groups and recordings, and how names are matched
 * against a list and sorted. The group checks run on real folders because a link is judged by
 * where it leads; the other tests need plain values alone. A typed group name is trimmed first and
 * then checked as a new name, which is stricter than the check an existing group has to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GroupTree.h"
#include "store/GroupFolders.h"
#include "store/GroupNames.h"

namespace vesk::test {
namespace {

TEST(FilterNameKey, PassesTheNameCharactersAndDiscardsEveryOtherKey) {
    const std::string kept = "~&'@!#$%-. 09AZaz";
    // Includes characters just outside the accepted ranges, such as : after 9 and [ after Z, so a
    // range that is one character too wide fails here.
    const std::string dropped = "_(,\\)+;=[]^`{}/:*?\"<>|";
    for (char c : kept) EXPECT_EQ(FilterNameKey(c), c) << "'" << c << "'";
    for (char c : dropped) EXPECT_EQ(FilterNameKey(c), 0) << "'" << c << "'";
    // Control keys the boxes need pass; the codes around them do not.
    for (int16_t k : {8, 9, 10, 13, 27}) EXPECT_EQ(FilterNameKey(k), k) << k;
    // 11 and 12 lie between the accepted 10 and 13, so one range from 8 to 13 would not do. Codes
    // above ASCII and values that do not fit a byte give 0 as well.
    for (int16_t k : {0, 7, 11, 12, 14, 26, 28, 31, 127, 128, 233, 255, 1000, -1})
        EXPECT_EQ(FilterNameKey(k), 0) << k;
}

using GroupNameCheck = GroupTreeTest;

TEST_F(GroupNameCheck, RefusesNamesThatWouldLeaveTheDataFolder) {
    namespace fs = std::filesystem;
    fs::create_directory_symlink(Outside(), Data() / "Elsewhere");
    // Itself resolves to the data folder, so treating it as a group would let an operation on one
    // group reach all of them.
    fs::create_directory_symlink(Data(), Data() / "Itself");
    fs::create_directories(Data() / "Contest");
    fs::create_directory_symlink(Data() / "Contest", Data() / "Alias");

    struct Case {
        std::string name;
        GroupNameFault fault;
    };
    // Three dots pass, unlike one or two. The name with the NUL is built with its length, since a
    // plain literal would end at the NUL and test just "a".
    const Case cases[] = {
        {"Contest", GroupNameFault::None},
        {"New Group", GroupNameFault::None},
        {"...", GroupNameFault::None},
        {".hidden", GroupNameFault::None},
        {"Alias", GroupNameFault::None},  // a link that stays inside
        {"RX Monitor", GroupNameFault::None},
        {"", GroupNameFault::Empty},
        {"   ", GroupNameFault::Empty},
        {".", GroupNameFault::DotName},
        {"..", GroupNameFault::DotName},
        {"a/b", GroupNameFault::Separator},
        {"../outside", GroupNameFault::Separator},
        {"/tmp", GroupNameFault::Separator},
        {"Contest/", GroupNameFault::Separator},
        {std::string("a\0b", 3), GroupNameFault::Separator},
        {"RXMonitor", GroupNameFault::Reserved},
        {"rxmonitor", GroupNameFault::Reserved},
        {"Elsewhere", GroupNameFault::Outside},
        {"Itself", GroupNameFault::Outside},
    };
    for (const auto& c : cases) {
        const auto fault = CheckGroupName(Program(), c.name);
        EXPECT_EQ(fault, c.fault) << "'" << c.name << "'";
        EXPECT_EQ(GroupNameFaultText(fault).empty(), fault == GroupNameFault::None) << c.name;
    }
}

TEST_F(GroupNameCheck, ANewNameIsTrimmedOfTrailingBlanksAndDotsAndMayNotBeginWithADot) {
    struct Case {
        std::string typed, trimmed;
        GroupNameFault fault;  // of the trimmed name as a new group name
    };
    // Blanks go from both ends and dots from the back, in any mix: "Net.. . " becomes "Net". A
    // name that begins with a dot after its leading blanks keeps its trailing dots, so " .CQ. "
    // becomes ".CQ.".
    const Case cases[] = {
        {"CQ", "CQ", GroupNameFault::None},           {"CQ  ", "CQ", GroupNameFault::None},
        {"  CQ DX\t", "CQ DX", GroupNameFault::None}, {"Net.. . ", "Net", GroupNameFault::None},
        {"v1.2", "v1.2", GroupNameFault::None},       {".CQ", ".CQ", GroupNameFault::Hidden},
        {" .CQ. ", ".CQ.", GroupNameFault::Hidden},   {"...", "...", GroupNameFault::Hidden},
        {". ", ".", GroupNameFault::DotName},         {"  ", "", GroupNameFault::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.typed + "'");
        EXPECT_EQ(TrimGroupName(c.typed), c.trimmed);
        EXPECT_EQ(CheckNewGroupName(Program(), c.trimmed), c.fault);
    }
    // Untrimmed names never become group folders, whoever passes them.
    for (const std::string name : {"CQ ", "CQ.", " CQ"}) {
        EXPECT_EQ(CheckNewGroupName(Program(), name), GroupNameFault::Untrimmed) << name;
        EXPECT_FALSE(MakeGroupFolder(Program(), name)) << name;
    }
    EXPECT_FALSE(MakeGroupFolder(Program(), ".CQ"));
    EXPECT_FALSE(std::filesystem::exists(Data() / ".CQ"));
    // An existing folder named so is still a group.
    EXPECT_EQ(CheckGroupName(Program(), ".CQ"), GroupNameFault::None);
    // No folder of either name exists here, so None says that the name is acceptable, not that the
    // group is there.
    EXPECT_EQ(CheckGroupName(Program(), "CQ "), GroupNameFault::None);
}

TEST(MessageNameCheck, RefusesNamesThatHideOrMoveTheRecording) {
    EXPECT_EQ(CheckMessageName("CQ Contest"), MessageNameFault::None);
    EXPECT_EQ(CheckMessageName("my.call"), MessageNameFault::None);
    EXPECT_EQ(CheckMessageName(std::string(26, 'x')), MessageNameFault::None);
    EXPECT_EQ(CheckMessageName(""), MessageNameFault::Empty);
    EXPECT_EQ(CheckMessageName("."), MessageNameFault::Hidden);
    EXPECT_EQ(CheckMessageName(".."), MessageNameFault::Hidden);
    EXPECT_EQ(CheckMessageName(".cq"), MessageNameFault::Hidden);
    // The leading dot is reported before the separators; the next case starts with a letter to
    // reach the separator check.
    EXPECT_EQ(CheckMessageName("../../x"), MessageNameFault::Hidden);
    EXPECT_EQ(CheckMessageName("a/../../x"), MessageNameFault::Separator);
    EXPECT_NE(MessageNameFaultText(MessageNameFault::Separator), "");
}

TEST(GroupMatching, ContainsAndEqualsWithoutRegardToCase) {
    const std::vector<std::string> groups{"CQ WW", "Contest", "Net", "NET Sunday"};
    struct Case {
        std::string name;
        int containing, equal;
    };
    // The numbers are list positions, -1 for no match, and the first match wins: NET gives 2, not
    // 3. Empty text is contained in the first entry but equals none, and a trailing blank counts,
    // so "Contest " finds nothing.
    const Case cases[] = {
        {"contest", 1, 1}, {"NET", 2, 2},   {"sunday", 3, -1}, {"q w", 0, -1},
        {"Test", 1, -1},   {"xyz", -1, -1}, {"", 0, -1},       {"Contest ", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindEntryContaining(groups, c.name), c.containing) << "'" << c.name << "'";
        EXPECT_EQ(FindEntryEqual(groups, c.name), c.equal) << "'" << c.name << "'";
    }
    EXPECT_EQ(FindEntryContaining({}, ""), -1);
    EXPECT_TRUE(EndsWithNoCase("Net Call.WAV", "wav"));
    EXPECT_FALSE(EndsWithNoCase("av", "wav"));
}

TEST(GroupMatching, OrderIgnoresCaseAndKeepsCaseOnlyDifferencesStable) {
    // bravo stands before Bravo here, yet the capital must come out first. std::sort keeps no
    // input order for equal elements, so the comparison itself has to break the tie between such
    // names.
    std::vector<std::string> names{"zulu", "Alpha", "_under", "bravo", "Bravo", "10m", "alpha"};
    std::sort(names.begin(), names.end(), GroupNameLess);
    // '_' sorts before the letters, as it does between the small letters.
    const std::vector<std::string> expected{"10m",   "_under", "Alpha", "alpha",
                                            "Bravo", "bravo",  "zulu"};
    EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace vesk::test
