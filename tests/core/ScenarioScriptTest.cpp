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
    const Lines plain = RunTrace("", "type txtLoops(1) 7\nwait 100\n", {"text txtLoops(1)"});
    ASSERT_FALSE(plain.empty());
    for (const char* spelling : {"type  txtLoops(1) 7", "type   txtLoops(1) 7",
                                 "type \t  txtLoops(1) 7", "type    txtLoops(1) 7"}) {
        Lines lines;
        EXPECT_NO_THROW(lines = RunTrace("", std::string(spelling) + "\nwait 100\n",
                                         {"text txtLoops(1)"}))
            << spelling;
        EXPECT_EQ(lines, plain) << spelling;
    }
    // Nothing after the name types nothing, however many blanks lead it.
    const Lines none = RunTrace("", "type txtLoops(1)\nwait 100\n", {"text txtLoops(1)"});
    for (const char* spelling : {"type  txtLoops(1)", "type   txtLoops(1)", "type   txtLoops(1) "}) {
        Lines lines;
        EXPECT_NO_THROW(lines = RunTrace("", std::string(spelling) + "\nwait 100\n",
                                         {"text txtLoops(1)"}))
            << spelling;
        EXPECT_EQ(lines, none) << spelling;
    }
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
