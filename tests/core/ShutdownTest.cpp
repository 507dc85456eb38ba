#include <gtest/gtest.h>

#include "KeyerFixture.h"
#include "store/UserSettings.h"

namespace vesk::testing_support {
namespace {

using ShutdownTest = KeyerTest;

TEST_F(ShutdownTest, StepsRunInOrderAndTheProgramEnds) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    log.clear();
    k.MouseUp("cmdClose(1)", kLeftButton);
    std::vector<std::string> order = {"media \"close all\" -> 0 \"\"",
                                      "save main",
                                      "save port",
                                      "port close",
                                      "tray remove",
                                      "window close"};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(At(order[i - 1]), At(order[i])) << order[i - 1] << " before " << order[i];
    EXPECT_TRUE(host.ProgramHasEnded());
    EXPECT_FALSE(k.Running());
    // A second close does nothing.
    log.clear();
    k.CloseMainWindow();
    EXPECT_TRUE(log.empty());
}

TEST_F(ShutdownTest, OnlyTheLeftButtonOnACloseImageCloses) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    k.MouseUp("cmdClose(0)", kRightButton);
    k.MouseUp("cmdClose(0)", kMiddleButton);
    EXPECT_TRUE(k.Running());
    k.MouseUp("cmdClose(0)", kLeftButton);
    EXPECT_FALSE(k.Running());
}

struct PositionCase {
    const char* name;
    int loadedLeft, loadedTop;  // as stored in the settings file
    int movedLeft, movedTop;    // where the operator put the window
    int storedLeft, storedTop;  // what shutdown stores
};

class WindowPosition : public KeyerTest, public ::testing::WithParamInterface<PositionCase> {};

// Screen 28800 x 16200 twips, window 12915 x 9945: centred left 7942.5 -> 7942,
// top 3127.5 -> 3128 (halves to even).
TEST_P(WindowPosition, StoredByTheRuleOfTheLoadedPosition) {
    const PositionCase& c = GetParam();
    WriteFile(SettingsFilePath(folder),
              "[SYSTEM-SECTION]\nDVK-FORM-LEFT=" + std::to_string(c.loadedLeft) +
                  "\nDVK-FORM-TOP=" + std::to_string(c.loadedTop) + "\n");
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    EXPECT_TRUE(Has("move " + std::to_string(c.loadedLeft) + " " + std::to_string(c.loadedTop)));
    window.MoveTo(c.movedLeft, c.movedTop);
    k.CloseMainWindow();
    EXPECT_EQ(k.Settings().Window.FormLeft, c.storedLeft);
    EXPECT_EQ(k.Settings().Window.FormTop, c.storedTop);
    KeyerSettings reread;
    GroupBoxes boxes;
    LoadMainSettings(reread, boxes, folder);
    EXPECT_EQ(reread.Window.FormLeft, c.storedLeft);
    EXPECT_EQ(reread.Window.FormTop, c.storedTop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPosition,
    ::testing::Values(PositionCase{"on_screen", 1500, 900, 3000, 1200, 3000, 1200},
                      PositionCase{"edges", 0, 16200, 45, 30, 45, 30},
                      PositionCase{"negative", -1, -15, 3000, 1200, 7942, 3128},
                      PositionCase{"beyond", 28801, 16201, 3000, 1200, 7942, 3128}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk::testing_support
