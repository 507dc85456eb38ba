/*
 * Checks the switch between two and four memories, the state of the memory buttons, and the way
 * mouse and key events reach their handlers. A test builds its keyer with Make, runs Startup,
 * sends events or calls the mode methods directly, and then reads the controls, the settings or
 * the log. Events sent before Startup are not passed on, so the order matters. The keyer comes up
 * in four-memory mode with an empty group list, and the expectations build on that.
 */
#include <gtest/gtest.h>

#include "KeyerFixture.h"

namespace vesk::testing_support {
namespace {

using OperatingMode = KeyerTest;

TEST_F(OperatingMode, ALeftClickOnTheSwitchTogglesTheModeAndItsControls) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    ZelvoControls& c = k.C();
    // Set after Startup, so that the return to four memories has one entry with a file and one
    // without to light the lamps from.
    k.State().MessageFiles[3] = "exchange.wav";
    k.MouseUp("cmdOpMode", kRightButton);
    k.MouseUp("cmdOpMode", kMiddleButton);
    EXPECT_TRUE(k.FourMemoryMode());

    k.MouseUp("cmdOpMode", kLeftButton);
    EXPECT_FALSE(c.imgOn->Visible());
    EXPECT_FALSE(c.FrameControls[1]->Visible());
    EXPECT_FALSE(c.cmdMessage[3]->Enabled());
    EXPECT_FALSE(c.cmdMessage[4]->Enabled());
    EXPECT_FALSE(k.Settings().Group.OpMode);

    k.MouseUp("cmdOpMode", kLeftButton);
    EXPECT_TRUE(c.imgOn->Visible());
    EXPECT_TRUE(c.FrameControls[1]->Visible());
    EXPECT_TRUE(c.cmdMessage[3]->Enabled());
    EXPECT_TRUE(c.shpMessage[3]->Lit());   // entry 3 holds a file
    EXPECT_FALSE(c.shpMessage[4]->Lit());  // entry 4 does not
    EXPECT_TRUE(k.Settings().Group.OpMode);
}

TEST_F(OperatingMode, SwitchingToTwoMemoriesDuringASendOfMemoryThreeLeavesTheSendRunning) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    ZelvoControls& c = k.C();
    // The lamps and the timer are set by hand to look like a send of memory 3; nothing is played
    // and virtual time does not advance.
    c.shpMessage[3]->SetLit(true);
    k.StartTimer(k.Timers().TimerTXPlayback);
    c.shpXmit->SetLit(true);
    k.ToggleOperatingMode();
    EXPECT_FALSE(c.cmdMessage[3]->Enabled());
    EXPECT_FALSE(c.shpMessage[3]->Lit());
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerTXPlayback));
    EXPECT_TRUE(c.shpXmit->Lit());
}

TEST_F(OperatingMode, ApplyChangesOnlyAMismatchedMode) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    log.clear();
    k.ApplyOperatingMode(true);
    // Control changes are logged, so an empty log shows that the call left the controls alone and
    // did not set them to the same values again.
    EXPECT_TRUE(log.empty());
    k.ApplyOperatingMode(false);
    EXPECT_FALSE(k.FourMemoryMode());
    log.clear();
    k.ApplyOperatingMode(false);
    EXPECT_TRUE(log.empty());
    k.ApplyOperatingMode(true);
    EXPECT_TRUE(k.FourMemoryMode());
}

TEST_F(OperatingMode, MemoryButtonsFollowTheGroupListAndTheMode) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    ZelvoControls& c = k.C();
    k.EnableMemoryButtons();  // no groups: all four off
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(c.cmdMessage[n]->Enabled()) << n;
    c.lstDVKPaths->AddItem("Contest");
    // Put out of use first, so that the later check proves EnableMemoryButtons turns it on. OpMode
    // is likewise written directly, without a toggle that would set the buttons itself.
    c.cmdMemo->SetEnabled(false);
    k.Settings().Group.OpMode = false;
    k.EnableMemoryButtons();
    EXPECT_TRUE(c.cmdMessage[1]->Enabled());
    EXPECT_TRUE(c.cmdMessage[2]->Enabled());
    EXPECT_FALSE(c.cmdMessage[3]->Enabled());
    EXPECT_TRUE(c.cmdMemo->Enabled());
    k.Settings().Group.OpMode = true;
    k.EnableMemoryButtons();
    EXPECT_TRUE(c.cmdMessage[4]->Enabled());
}

TEST_F(OperatingMode, DisabledOrHiddenControlsIgnoreTheMouse) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    int ups = 0;
    k.OnMouseUp("vsLoops(3)", [&](int, int) { ++ups; });
    k.MouseUp("vsLoops(3)", kLeftButton);
    // The control's own state is not touched here: a hidden frame is enough to block it. Of the
    // three clicks just the first counts, as the last one meets a visible but disabled control.
    k.ToggleOperatingMode();  // hides the frame that holds it
    k.MouseUp("vsLoops(3)", kLeftButton);
    k.ToggleOperatingMode();
    k.C().vsLoops[3]->SetEnabled(false);
    k.MouseUp("vsLoops(3)", kLeftButton);
    EXPECT_EQ(ups, 1);
}

TEST_F(OperatingMode, TypedTextGoesThroughKeyPreviewToTheFocusedBox) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    std::vector<int> preview;
    k.OnFormKeyDown([&](int& key, int) { preview.push_back(key); });
    // The handler gets the character by reference, and setting it to 0 drops it before it reaches
    // the text.
    k.OnKeyPress("txtDVKPath", [](int& ascii) {
        if (ascii == '#') ascii = 0;  // the box refuses it
    });
    k.C().txtDVKPath->SetVisible(true);
    k.C().txtDVKPath->SetText("");
    k.SetFocus("txtDVKPath");
    // Seven keys: '#' is refused and the backspace takes away '2', which leaves "Net" and then
    // 'x'. The F1 key below brings the preview count to 8 and adds no text. The int casts give the
    // list one element type, which the loop needs.
    for (int ch : {int{'N'}, int{'e'}, int{'t'}, int{'#'}, int{'2'}, int{kKeyBack}, int{'x'}}) {
        k.KeyDown(ch, 0);
        k.KeyPress(ch);
        k.KeyUp(ch, 0);
    }
    k.KeyDown(kKeyF1, 0);
    EXPECT_EQ(k.C().txtDVKPath->Text(), "Netx");
    EXPECT_EQ(preview.size(), 8u);
    EXPECT_EQ(preview.back(), kKeyF1);
}

TEST_F(OperatingMode, TheWindowBackgroundHasItsOwnEvents) {
    ZelvoControl& k = Make();
    int moves = 0, doubles = 0;
    k.OnFormMouseMove([&](int, int) { ++moves; });
    k.OnFormDblClick([&] { ++doubles; });
    k.FormDblClick();  // not running yet: ignored
    ASSERT_TRUE(k.Startup());
    k.FormMouseMove(0, 0);
    k.FormDblClick();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(doubles, 1);
}

}  // namespace
}  // namespace vesk::testing_support
