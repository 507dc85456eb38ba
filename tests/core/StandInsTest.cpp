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
    EXPECT_EQ(
        p.MessageBoxWithDefault("Reset?", "Reset Values?", BoxButtons::OKCancel, BoxIcon::None, 2),
        BoxResult::Cancel);
    EXPECT_EQ(p.MessageBox("Say \"hi\" \\ now"), BoxResult::OK);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "box \"Delete?\" \"Sure\" -> No", "box \"Reset?\" \"Reset Values?\" -> Cancel",
                  "box \"Say \\\"hi\\\" \\\\ now\" \"VESK-2 Voice Keyer\" -> OK"}));
}

TEST(FakeKeyingPort, TracesLineChangesOpeningClosingAndFailures) {
    std::vector<std::string> lines;
    FakeKeyingPort port([&](const std::string& l) { lines.push_back(l); });
    port.SetRTSEnable(true);  // closed: the line stays low
    port.SetCommPort(2);
    port.SetPortOpen(true);
    port.SetDTREnable(true);
    port.SetDTREnable(true);
    port.SetPortOpen(false);
    port.FailPort(3);
    port.SetCommPort(3);
    EXPECT_THROW(port.SetPortOpen(true), CommPortError);
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(lines, (std::vector<std::string>{"port open 2", "port rts 1", "port dtr 1",
                                               "port rts 0", "port dtr 0", "port close",
                                               "port error \"The port COM3 cannot be opened\""}));
}

}  // namespace
}  // namespace vesk
