// The scenario runner's script reader on lines with unusual spacing.

#include <gtest/gtest.h>

#include "RunnerFixture.h"

namespace vesk::testing_support {
namespace {

class ScenarioScript : public RunnerTest {
protected:
    void SetUp() override { MakeRoot("script"); }
};

// Blanks between "type" and the control's name do not count; the text is
// what follows the name and one blank, so each spelling types the same.
TEST_F(ScenarioScript, TypeTakesTheNameWhateverBlanksLeadIt) {
    const auto typed = [this](const std::string& line) {
        Lines lines;
        EXPECT_NO_THROW(lines = RunTrace("", "click cmdMakeGroup\n" + line + "\nwait 100\n",
                                         {"text txtDVKPath"}))
            << line;
        return lines;
    };
    const Lines plain = typed("type txtDVKPath Zulu");
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain.back(), "0 text txtDVKPath \"Zulu\"");
    for (const char* spelling : {"type  txtDVKPath Zulu", "type   txtDVKPath Zulu",
                                 "type \t  txtDVKPath Zulu", "type    txtDVKPath Zulu"})
        EXPECT_EQ(typed(spelling), plain) << spelling;
    // Nothing after the name types nothing, however many blanks lead it.
    const Lines none = typed("type txtDVKPath");
    for (const char* spelling : {"type  txtDVKPath", "type   txtDVKPath", "type   txtDVKPath "})
        EXPECT_EQ(typed(spelling), none) << spelling;
}

// Checking a script reads every line without running any of them.
TEST_F(ScenarioScript, CheckScriptReportsTheLineAndRunsNothing) {
    ScenarioRunner& r = NewRunner();
    std::istringstream good("start\ntype   txtLoops(1) 7\nwait 10\nquit\n");
    EXPECT_TRUE(r.CheckScript(good, "good"));
    std::istringstream bad("start\nwait x\n");
    EXPECT_FALSE(r.CheckScript(bad, "bad"));
    EXPECT_EQ(err.str(), "bad:2: bad wait \"x\"\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace vesk::testing_support
