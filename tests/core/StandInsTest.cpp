/*
 * Checks which answer scripted message boxes give, and the line each box writes to the log
 * callback, through the interface the program itself calls.
 */
#include "scenario/StandIns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

TEST(ScriptedPrompts, QueuedAnswersFirstThenEachBoxsDefaultButton) {
    std::vector<std::string> lines;
    ScriptedPrompts prompts([&](const std::string& l) { lines.push_back(l); });
    UserPrompts& p = prompts;
    prompts.QueueAnswer(BoxResult::No);
    EXPECT_EQ(p.MessageBox("Delete?", "Sure", BoxButtons::YesNo), BoxResult::No);
    // The one queued answer is used up, so default button 2 of the OK and Cancel pair decides:
    // Cancel.
    EXPECT_EQ(
        p.MessageBoxWithDefault("Reset?", "Reset Values?", BoxButtons::OKCancel, BoxIcon::None, 2),
        BoxResult::Cancel);
    EXPECT_EQ(p.MessageBox("Say \"hi\" \\ now"), BoxResult::OK);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "box \"Delete?\" \"Sure\" -> No", "box \"Reset?\" \"Reset Values?\" -> Cancel",
                  "box \"Say \\\"hi\\\" \\\\ now\" \"VESK-2 Voice Keyer\" -> OK"}));
}

}  // namespace
}  // namespace vesk
