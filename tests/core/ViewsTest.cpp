/*
 * Drives a started keyer through its view styles and checks control rectangles, the first close
 * mark, the stored settings and the hover faces. SelectViewStyle is the usual way in, but a double
 * click, ToolBarView, a key with Alt and the style stored on disk lead to a view as well. The
 * stored style is read from k.Settings() and the one on show from the fixture's window, because
 * the two can differ. Lines in the log that start with "view " tell whether a view was applied at
 * all.
 */
#include <gtest/gtest.h>

#include "TuneFixture.h"
#include "core/ButtonFaces.h"
#include "core/Views.h"

namespace vesk::testing_support {
namespace {

using Log = std::vector<std::string>;
using ViewsTest = TunedKeyerTest;

// Returns the rectangle as it is at the moment of the call, so one taken earlier can be compared
// with the present one.
ControlRect At(ZelvoControl& k, const std::string& control) {
    return k.Model()[control].Rect();
}

// Each placement puts the controls where its table says, sizes included, and
// leaves the controls it does not name alone.
TEST_F(ViewsTest, EachViewPlacesTheControlsOfItsPlacement) {
    ZelvoControl& k = Start();
    struct Case {
        int style;
        ControlRect stop, stationID, message4, xmit, dbx, news, makeGroup;
    };
    const Case cases[] = {
        {3, {573, 28, 45, 15}, {712, 29, 51, 17}, {260, 29, 49, 18}, {43, 43, 14, 5},
         {710, 55, 57, 21}, {96, 320, 112, 15}, {100, 100, 113, 25}},
        {4, {34, 347, 45, 15}, {34, 437, 52, 18}, {34, 144, 49, 18}, {80, 501, 14, 5},
         {30, 463, 57, 21}, {-160, 320, 112, 15}, {100, 100, 113, 25}},
        {2, {94, 283, 115, 30}, {407, 48, 90, 28}, {158, 143, 49, 18}, {191, 43, 14, 5},
         {40, 34, 57, 21}, {96, 320, 112, 15}, {242, 46, 113, 25}},
        {1, {94, 283, 115, 30}, {407, 48, 90, 28}, {158, 143, 49, 18}, {191, 43, 14, 5},
         {40, 34, 57, 21}, {96, 320, 112, 15}, {242, 46, 113, 25}},
    };
    // All cases run on one control, so each view starts from the positions the one before it left.
    // Going from style 4 to 2, for instance, must bring pbxNews(0) back from -160 to 96.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        SelectViewStyle(k, c.style);
        EXPECT_EQ(window.viewStyle, c.style);
        EXPECT_EQ(At(k, "cmdStop"), c.stop);
        EXPECT_EQ(At(k, "cmdStationID"), c.stationID);
        EXPECT_EQ(At(k, "cmdMessage(4)"), c.message4);
        EXPECT_EQ(At(k, "shpXmit"), c.xmit);
        EXPECT_EQ(At(k, "dbxIDTimer"), c.dbx);
        EXPECT_EQ(At(k, "pbxNews(0)"), c.news);
        EXPECT_EQ(At(k, "cmdMakeGroup"), c.makeGroup);
        // Fixed in every view.
        EXPECT_EQ(At(k, "lstDVKPaths"), (ControlRect{232, 100, 161, 82}));
        EXPECT_EQ(At(k, "cmdClose(0)"), (ControlRect{206, 25, 9, 13}));
        // The first close mark is out of use in the Extended view and where
        // it lies on memory button 3 (the horizontal toolbar); VIEW-MODE says
        // whether the Extended view shows.
        EXPECT_EQ(k.C().cmdClose[0]->Enabled(), c.style != 2 && c.style != 3);
        EXPECT_EQ(k.Settings().Window.ViewMode, c.style == 2);
    }
}

TEST_F(ViewsTest, TheFirstCloseMarkClosesOnlyWhereItIsShown) {
    ZelvoControl& k = Start();
    for (int style : {2, 3}) {
        SelectViewStyle(k, style);
        Click("cmdClose(0)", kLeftButton);
        EXPECT_TRUE(k.Running()) << style;
    }
    // Style 1 comes last because this click ends the run.
    SelectViewStyle(k, 1);
    Click("cmdClose(0)", kLeftButton);
    EXPECT_FALSE(k.Running());
}

TEST_F(ViewsTest, OnlyUpperCaseOrientationsAndKnownPlacementsDoAnything) {
    ZelvoControl& k = Start();
    const ControlRect stop = At(k, "cmdStop");
    // Start-up may have logged a view of its own, so the log is emptied before the calls that must
    // add nothing.
    log.clear();
    ToolBarView(k, "h");
    ToolBarView(k, "v");
    ToolBarView(k, "HV");
    ArrangeControls(k, 0);
    // 4 is a view style but not a placement number, so it is ignored here just as 0 is.
    ArrangeControls(k, 4);
    EXPECT_TRUE(Lines("view ").empty());
    EXPECT_EQ(At(k, "cmdStop"), stop);
    // The accepted letter shows that the log does record views, so the silence before it means
    // something.
    ToolBarView(k, "V");
    EXPECT_EQ(Lines("view "), Log{"view 4"});
}

TEST_F(ViewsTest, SelectingAViewOutsideOneToFourStoresTheNormalView) {
    ZelvoControl& k = Start();
    for (int style : {0, -3, 5, 99}) {
        // Starting from 3 makes sure that the 1 found afterwards was really written and is not
        // left over from start-up.
        SelectViewStyle(k, 3);
        SelectViewStyle(k, style);
        EXPECT_EQ(k.Settings().Window.ViewStyle, 1) << style;
        EXPECT_EQ(window.viewStyle, 1) << style;
    }
}

// From the stored styles 1 to 4 the double click cycles; 0 goes to 1 and a
// style above 4 stays, both showing the Normal view.
TEST_F(ViewsTest, DoubleClickOnTheBackgroundCyclesTheViews) {
    ZelvoControl& k = Start();
    struct Case {
        int16_t from, to;
        int shown;
    };
    for (const Case& c : {Case{1, 2, 2}, Case{2, 3, 3}, Case{3, 4, 4}, Case{4, 1, 1},
                          Case{0, 1, 1}, Case{5, 5, 1}}) {
        k.Settings().Window.ViewStyle = c.from;
        SelectViewStyle(k, 2);  // something else shows before
        // SelectViewStyle has just stored 2, so the style under test must be put back. Writing the
        // setting directly also lets in 0 and 5, which SelectViewStyle would turn into 1.
        k.Settings().Window.ViewStyle = c.from;
        k.FormDblClick();
        EXPECT_EQ(k.Settings().Window.ViewStyle, c.to) << c.from;
        EXPECT_EQ(window.viewStyle, c.shown) << c.from;
    }
}

TEST_F(ViewsTest, DoubleClickDuringABulletinOnTheAirChangesNothing) {
    ZelvoControl& k = Start();
    k.Settings().News.PlayingNews = true;
    log.clear();
    // The flag alone blocks the click: the style stays at the 1 it had from the start, and once
    // the flag is cleared the same click moves it on to 2.
    k.FormDblClick();
    EXPECT_EQ(k.Settings().Window.ViewStyle, 1);
    EXPECT_TRUE(Lines("view ").empty());
    k.Settings().News.PlayingNews = false;  // paused, or ended
    k.FormDblClick();
    EXPECT_EQ(k.Settings().Window.ViewStyle, 2);
}

TEST_F(ViewsTest, AMinimisedWindowKeepsItsViewWhileTheStyleIsStored) {
    ZelvoControl& k = Start();
    window.minimised = true;
    log.clear();
    // Both requests are stored, 4 and then 3 from Alt+H, and the later one wins. The controls keep
    // their style 1 places meanwhile.
    SelectViewStyle(k, 4);
    Key('H', kAltMask);
    EXPECT_EQ(k.Settings().Window.ViewStyle, 3);
    EXPECT_TRUE(Lines("view ").empty());
    EXPECT_EQ(At(k, "cmdStop"), (ControlRect{94, 283, 115, 30}));
    window.minimised = false;
    // Q chooses no view itself, so the view 3 that appears can only come from the setting.
    Key('Q', kAltMask);  // any key with Alt applies the stored style
    EXPECT_EQ(Lines("view "), Log{"view 3"});
    EXPECT_EQ(At(k, "cmdStop"), (ControlRect{573, 28, 45, 15}));
}

TEST_F(ViewsTest, AStoredToolbarViewIsPlacedAtStartUp) {
    // The file has to exist before Start(), which reads the stored style.
    WriteFile(folder / "DVKData" / "VESK-2.VESK", "[SYSTEM-SECTION]\nVIEW-STYLE=4\n");
    ZelvoControl& k = Start();
    EXPECT_EQ(window.viewStyle, 4);
    EXPECT_EQ(At(k, "cmdStationID"), (ControlRect{34, 437, 52, 18}));
    EXPECT_FALSE(k.Settings().Window.ViewMode);
}

TEST_F(ViewsTest, OneHoverFaceAtATimeAndTheBackgroundClearsIt) {
    ZelvoControl& k = Start();
    k.C().cmdPlay->SetEnabled(true);
    k.MouseMove("cmdPlay");
    EXPECT_EQ(k.C().cmdPlay->Face(), kFaceSmall);
    k.MouseMove("cmdRecord");
    // Moving on to another button must put the earlier one back to face 0, its resting face, as
    // well as light the new one.
    EXPECT_EQ(k.C().cmdPlay->Face(), 0);
    EXPECT_EQ(k.C().cmdRecord->Face(), kFaceSmall);
    // Lists and boxes leave the face as it is.
    k.MouseMove("lstDVKPaths");
    k.MouseMove("txtLoops(1)");
    EXPECT_EQ(k.C().cmdRecord->Face(), kFaceSmall);
    k.MouseMove("cmdMakeGroup");
    EXPECT_EQ(k.C().cmdMakeGroup->Face(), kFaceWide);
    EXPECT_EQ(k.C().cmdRecord->Face(), 0);
    k.FormMouseMove(0, 0);
    // Going through the whole model catches a face left on a control that the test never touched.
    for (const auto& c : k.Model().Controls()) EXPECT_EQ(c->Face(), 0) << c->Name();
}

TEST_F(ViewsTest, StopAndStationIDFacesFollowTheView) {
    struct Case {
        int style, stop, stationID;
    };
    for (const Case& c : {Case{1, kFaceWide, kFaceMiddle}, Case{2, kFaceWide, kFaceMiddle},
                          Case{3, kFaceSmall, kFaceSmall}, Case{4, kFaceSmall, kFaceSmall}}) {
        // HoverFaceOf works from a name and a style alone. The part with a running keyer then
        // checks that MouseMove passes it the view in use.
        EXPECT_EQ(HoverFaceOf("cmdStop", c.style), c.stop) << c.style;
        EXPECT_EQ(HoverFaceOf("cmdStationID", c.style), c.stationID) << c.style;
    }
    ZelvoControl& k = Start();
    SelectViewStyle(k, 3);
    k.MouseMove("cmdStop");
    EXPECT_EQ(k.C().cmdStop->Face(), kFaceSmall);
    SelectViewStyle(k, 1);
    // The pointer has not left cmdStop since the view changed. The face must still turn from small
    // to wide, so a move over the same control may not be skipped as no change.
    k.MouseMove("cmdStop");
    EXPECT_EQ(k.C().cmdStop->Face(), kFaceWide);
    // Face 0 is the answer for controls that have no hover face.
    EXPECT_EQ(HoverFaceOf("cmdClose(0)", 1), 0);
    EXPECT_EQ(HoverFaceOf("cmdOpMode", 1), 0);
    EXPECT_EQ(HoverFaceOf("cmdNewsPlay", 1), 0);
}

}  // namespace
}  // namespace vesk::testing_support
