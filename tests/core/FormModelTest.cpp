/*
 * Checks the form model on its own, without a window: which changes reach an observer, how a
 * sorted list and a scroll bar treat their values, and whether the builder puts the main window's
 * controls where the design has them. The first three tests each add one control to a small form;
 * the last fills a form with BuildZelvoModel and only then wraps it in ZelvoControls, whose
 * members are looked at beside the form's own lookup by name.
 */
#include "core/FormModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZelvoLayout.h"

namespace vesk {
namespace {

// The observer holds a pointer to this object, so a Recorder must stay where it was made and
// outlive the form's last change. It is declared after the form, and nothing changes once the
// test's checks begin.
struct Recorder {
    explicit Recorder(FormModel& f) {
        f.AddObserver([this](const Control& c, ControlProperty p) {
            log.push_back(c.Name() + ":" + std::to_string(static_cast<int>(p)));
        });
    }
    std::vector<std::string> log;
};

TEST(FormModel, ObserversHearOnlyRealChanges) {
    FormModel f("F", "F", 100, 100);
    Control& lamp = f.Add("shpXmit", ControlKind::Lamp, {1, 2, 14, 5});
    Recorder r(f);
    lamp.SetLit(true);
    lamp.SetLit(true);
    lamp.SetEnabled(true);
    lamp.SetLit(false);
    // Four calls give two entries: lighting a lit lamp and enabling an enabled control are silent.
    EXPECT_EQ(r.log, (std::vector<std::string>{"shpXmit:5", "shpXmit:5"}));
}

TEST(FormModel, SortedListsInsertWithoutRegardToCaseAndKeepTheSelection) {
    FormModel f("F", "F", 100, 100);
    Control& l = f.Add("lst", ControlKind::ListBox, {});
    l.SetSorted(true);
    l.AddItem("contest");
    l.AddItem("Net");
    // Index 1 is "Net" here. "Apple" goes in at 0 and "daily" at 2, both ahead of it, so the
    // selection has to move to 3 to stay on the same entry.
    l.SetSelected(1);
    EXPECT_EQ(l.AddItem("Apple"), 0);
    EXPECT_EQ(l.AddItem("daily"), 2);
    EXPECT_EQ(l.Items(), (std::vector<std::string>{"Apple", "contest", "daily", "Net"}));
    EXPECT_EQ(l.Items()[l.Selected()], "Net");
    // An index past the end clears the selection instead of keeping the old one.
    l.SetSelected(9);
    EXPECT_EQ(l.Selected(), -1);
}

TEST(FormModel, ScrollValuesStayInTheirRange) {
    FormModel f("F", "F", 100, 100);
    Control& vs = f.Add("vs", ControlKind::ScrollBar, {});
    vs.SetRange(-99, -1);
    EXPECT_EQ(vs.Value(), -1);
    vs.SetValue(-150);
    EXPECT_EQ(vs.Value(), -99);
    vs.SetValue(3);
    EXPECT_EQ(vs.Value(), -1);
}

TEST(ZelvoModel, HoldsEveryControlAtItsDesignPlace) {
    FormModel f("ZelvoControl", kMainWindowCaption, kMainWindowWidth, kMainWindowHeight);
    BuildZelvoModel(f);
    ZelvoControls c(f);
    struct Place {
        const char* name;
        ControlRect rect;
    };
    for (const Place& p :
         {Place{"cmdMessage(1)", {95, 103, 49, 17}}, Place{"cmdMessage(4)", {158, 143, 49, 18}},
          Place{"shpXmit", {191, 43, 14, 5}}, Place{"cmdStop", {94, 283, 115, 30}},
          Place{"cmdStationID", {407, 48, 90, 28}}, Place{"dbxIDTimer", {40, 34, 57, 21}},
          Place{"lstDVKPaths", {232, 100, 161, 82}}, Place{"FrameControls(1)", {420, 215, 85, 44}},
          Place{"txtDelay(4)", {43, 24, 22, 19}}, Place{"cmdClose(0)", {206, 25, 9, 13}},
          Place{"imgOn", {152, 64, 17, 11}}, Place{"pbxNews(1)", {240, 320, 113, 17}}}) {
        EXPECT_EQ(f[p.name].Rect(), p.rect) << p.name;
    }
    EXPECT_EQ(c.txtDelay[4]->Parent(), "FrameControls(1)");
    EXPECT_EQ(c.vsLoops[2]->Min(), -99);
    EXPECT_EQ(c.vsDelay[2]->Min(), -30);
    EXPECT_EQ(c.shpRecord->Color(), kLampYellow);
    EXPECT_FALSE(c.pbxNews[1]->Visible());
    EXPECT_EQ(c.cmdClose[1]->ToolTip(), "Close VESK-2 Voice Keyer");
    EXPECT_TRUE(f.Find("cmdMessage(5)") == nullptr);
}

}  // namespace
}  // namespace vesk
