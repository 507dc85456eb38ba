/*
 * Starts the keyer with its Qt window and checks the binding between them in both directions.
 * Changes made on the model's controls must show on the widgets, and clicks, keys and scroll bar
 * moves on the widgets must reach the model and the keyer's logic. Widgets are looked up by the
 * name of their model control, so the same name serves both sides. The fixture has already started
 * the keyer and exposed the window when a test body begins.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "WindowFixture.h"
#include "shell/ControlWidgets.h"

namespace vesk {
namespace {

// The window on the digit display plug-in, with one group folder.
class ZelvoWindowTest : public testing_support::WindowTest {
protected:
    // The group folder has to exist before start-up for the group list to begin with one row,
    // which the list tests rely on.
    ZelvoWindowTest() : WindowTest({.groups = {"Contest"}, .controlLibraries = true}) {}
};

TEST_F(ZelvoWindowTest, ShowsEveryControlAtItsModelPlace) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(861, 663));
    EXPECT_EQ(window->windowTitle(), "VESK-2 Voice Keyer");
    // Walking the model's own list means that a control added there without a widget fails here.
    for (const auto& c : keyer->Model().Controls()) {
        QWidget* w = window->WidgetOf(c->Name());
        ASSERT_NE(w, nullptr) << c->Name();
        const ControlRect& r = c->Rect();
        EXPECT_EQ(w->geometry(), QRect(r.x, r.y, r.w, r.h)) << c->Name();
        // Visibility is asked relative to the parent, because a control inside a hidden frame is
        // off the screen although its own flag, like the model's, still says visible.
        EXPECT_EQ(w->isVisibleTo(w->parentWidget()), c->Visible()) << c->Name();
    }
    EXPECT_FALSE(W("txtDVKPath")->isVisibleTo(window.get()));
    EXPECT_FALSE(W("cmdPlay")->isEnabled());
    EXPECT_EQ(W("cmdStop")->toolTip(), "Stop the RX Monitor Playback");
    EXPECT_EQ(W("dbxIDTimer")->property("DigitDisplay").toString(), "10:00");
    // Qt geometry is relative to the parent widget, so a control in a frame matches its model
    // place only if the frame really is its parent.
    EXPECT_EQ(W("txtDelay(3)")->parentWidget(), W("FrameControls(1)"));
}

TEST_F(ZelvoWindowTest, TheCountdownIsTheDigitDisplayControl) {
    QWidget* d = W("dbxIDTimer");
    // The display comes from a plug-in whose header is not included here, so its class is checked
    // by name and its state is read through named properties.
    EXPECT_STREQ(d->metaObject()->className(), "VeskDigitDisplay::VeskDigitBox");
    // The fixture hands prompts to the library loading, so a box counted here would mean that
    // start-up had something to report.
    EXPECT_EQ(prompts.BoxesShown(), 0);
    EXPECT_EQ(d->size(), QSize(57, 21));
    EXPECT_EQ(d->property("DigitColor").toInt(), dgBlue);
    EXPECT_EQ(d->property("DigitFormat").toInt(), dgShortTime);

    Control& dbx = *keyer->C().dbxIDTimer;
    dbx.SetDigitFormat(dgGeneral);
    dbx.SetDigitColor(dgRed);
    dbx.SetText("####");
    EXPECT_EQ(d->property("DigitFormat").toInt(), dgGeneral);
    EXPECT_EQ(d->property("DigitColor").toInt(), dgRed);
    EXPECT_EQ(d->property("DigitDisplay").toString(), "####");
    // The widget resizes itself to its content: 57 pixels wide for the short time, 52 for this
    // text.
    EXPECT_EQ(d->size(), QSize(52, 21));  // four places, no colon
}

TEST_F(ZelvoWindowTest, AClickOnTheModeSwitchHidesTheModePicture) {
    // A right click must leave the mode alone; the left click that follows is the one that
    // switches it.
    QTest::mouseClick(W("cmdOpMode"), Qt::RightButton);
    EXPECT_TRUE(W("imgOn")->isVisibleTo(window.get()));
    QTest::mouseClick(W("cmdOpMode"), Qt::LeftButton);
    EXPECT_FALSE(keyer->C().imgOn->Visible());
    EXPECT_FALSE(W("imgOn")->isVisibleTo(window.get()));
    EXPECT_FALSE(W("FrameControls(1)")->isVisibleTo(window.get()));
    EXPECT_FALSE(W("cmdMessage(3)")->isEnabled());
}

// Each mouse event on a control reaches the logic once, also on the text
// boxes and scroll bars that keep their own mouse handling.
TEST_F(ZelvoWindowTest, AMouseEventReachesTheLogicOnce) {
    for (const char* name : {"txtLoops(1)", "vsLoops(1)", "cmdTune"}) {
        int downs = 0, ups = 0;
        keyer->OnMouseDown(name, [&downs](int, int) { ++downs; });
        keyer->OnMouseUp(name, [&ups](int, int) { ++ups; });
        QTest::mouseClick(W(name), Qt::LeftButton, {}, QPoint(3, 3));
        // A count of 2 would mean that the event arrived by two routes, a count of 0 that the
        // widget kept it for itself.
        EXPECT_EQ(downs, 1) << name;
        EXPECT_EQ(ups, 1) << name;
    }
}

TEST_F(ZelvoWindowTest, KeysReachTheLogicFirstWhileATextBoxHasTheFocus) {
    std::vector<std::pair<int, int>> seen;
    keyer->OnFormKeyDown([&](int& key, int shift) { seen.push_back({key, shift}); });
    // The box is hidden after start-up, and a hidden widget cannot take the keyboard focus.
    keyer->C().txtDVKPath->SetVisible(true);
    keyer->C().txtDVKPath->SetText("");
    auto* box = static_cast<QLineEdit*>(W("txtDVKPath"));
    QTest::mouseClick(box, Qt::LeftButton);
    box->setFocus();
    // Lets queued events run, so that the focus change has reached the model before it is read.
    QApplication::processEvents();
    EXPECT_EQ(keyer->Model().Focus(), "txtDVKPath");

    QTest::keyClick(box, Qt::Key_F1);
    QTest::keyClick(box, Qt::Key_F4, Qt::ShiftModifier);
    QTest::keyClicks(box, "Net");
    QTest::keyClick(box, Qt::Key_Backspace);
    // The Shift key itself comes in too (code 16), as it does on the form.
    std::vector<std::pair<int, int>> fKeys;
    // Leaves out the Shift key, the letters and Backspace, so that just the function keys are
    // compared, with their order and shift state.
    for (auto& k : seen)
        if (k.first >= kKeyF1 && k.first <= kKeyF4) fKeys.push_back(k);
    EXPECT_EQ(fKeys, (std::vector<std::pair<int, int>>{{kKeyF1, 0}, {kKeyF4, kShiftMask}}));
    // Typing ends in the model's box, and the widget shows it.
    EXPECT_EQ(keyer->C().txtDVKPath->Text(), "Ne");
    EXPECT_EQ(box->text(), "Ne");
}

TEST_F(ZelvoWindowTest, ModelChangesAndListClicksCrossTheBinding) {
    keyer->C().shpXmit->SetLit(true);
    EXPECT_TRUE(static_cast<LampWidget*>(W("shpXmit"))->Lit());
    auto* groups = static_cast<QListWidget*>(W("lstDVKPaths"));
    // Stops the test before item(0) is dereferenced, which would be null in an empty list.
    ASSERT_EQ(groups->count(), 1);
    EXPECT_EQ(groups->item(0)->text(), "Contest");
    QRect row = groups->visualItemRect(groups->item(0));
    // A Qt item view takes mouse events on its viewport, and visualItemRect gives its rectangle in
    // viewport coordinates, so the click has to be sent there and not to the list itself.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(keyer->C().lstDVKPaths->Selected(), 0);
    EXPECT_EQ(keyer->State().CurrentGroup, "Contest");
    EXPECT_EQ(static_cast<QListWidget*>(W("lstDVKFiles"))->count(), 4);
    // A scroll bar moved by the operator sets the model and its box.
    static_cast<QScrollBar*>(W("vsLoops(2)"))->setValue(-5);
    // The box shows the bar's value without its sign: -5 on the bar is 5 in the text.
    EXPECT_EQ(keyer->C().txtLoops[2]->Text(), "5");
}

TEST_F(ZelvoWindowTest, AListShowsItsItemsChangingOnlyTheRowsThatChanged) {
    Control& model = *keyer->C().lstDVKPaths;
    auto* list = static_cast<QListWidget*>(W("lstDVKPaths"));
    const auto rows = [list] {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
        return texts;
    };
    // Kept to compare by address later: a list that was cleared and rebuilt on a change would hold
    // a different item for the same text.
    QListWidgetItem* contest = list->item(0);
    // Items added before, after and between the ones shown: the rows already
    // there stay the same rows.
    for (const char* name : {"DX", "Alpha", "Club", "Zulu"}) {
        // The model inserts in sorted order, so these names land after "Contest", before it,
        // between two rows and at the end.
        model.AddItem(name);
        EXPECT_EQ(rows(), model.Items());
        EXPECT_EQ(list->currentRow(), model.Selected());
    }
    EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha", "Club", "Contest", "DX", "Zulu"}));
    EXPECT_EQ(list->item(2), contest);
    // Row 3 is "DX". "Bravo" goes in at row 1, so the selection has to move to 4 with its item,
    // and "Contest" moves from 2 to 3.
    model.SetSelected(3);
    model.AddItem("Bravo");
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_EQ(list->item(3), contest);
    // A cleared list refilled shows the new items only.
    model.ClearItems();
    EXPECT_EQ(list->count(), 0);
    model.AddItem("Contest");
    // Two equal texts must give two rows; matching rows by text alone could merge them.
    model.AddItem("Contest");
    EXPECT_EQ(rows(), model.Items());
}

TEST_F(ZelvoWindowTest, ClosingTheWindowRunsTheShutdown) {
    window->close();
    EXPECT_FALSE(keyer->Running());
    EXPECT_TRUE(host.ProgramHasEnded());
    // The shutdown writes this settings file, which shows that closing the window ran it through
    // to saving.
    EXPECT_TRUE(std::filesystem::exists(folder / "DVKData" / "VESK-2.VESK"));
}

TEST_F(ZelvoWindowTest, TheBulletinStripShowsItsLabelsWhileABulletinPlays) {
    keyer->Settings().News.NewsMsg = (folder / "news.mp3").string();
    QWidget* strip = W("pbxNews(1)");
    EXPECT_FALSE(strip->isVisible());
    keyer->MouseDown("cmdNewsPlay", kLeftButton);
    keyer->MouseUp("cmdNewsPlay", kLeftButton);
    EXPECT_TRUE(strip->isVisible());
    auto* line = qobject_cast<QLabel*>(W("lblNews(1)"));
    // qobject_cast gives null for a widget that is not a QLabel, so this guards the calls below.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->parentWidget(), strip);
    EXPECT_EQ(line->text().toStdString(), keyer->C().lblNews[1]->Text());
    EXPECT_TRUE(line->text().startsWith(" ....."));
    // Light cyan, bold 8.25-point "MS Sans Serif", on dark teal.
    EXPECT_EQ(strip->palette().color(QPalette::Window), QColor(0x00, 0x40, 0x40));
    for (const char* name : {"lblNews(0)", "lblNews(1)"}) {
        SCOPED_TRACE(name);
        QWidget* label = W(name);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x80, 0xFF, 0xFF));
        EXPECT_EQ(label->font().family().toStdString(), "MS Sans Serif");
        EXPECT_EQ(label->font().pointSizeF(), 8.25);
        EXPECT_TRUE(label->font().bold());
    }
    // The release alone stops the bulletin; no press is sent first.
    keyer->MouseUp("cmdNewsStop", kLeftButton);
    EXPECT_FALSE(strip->isVisible());
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Uses the default setup: no group folders and no control libraries, which the menu and tray tests
// do not need.
class WindowMenuTest : public testing_support::WindowTest {};

TEST_F(WindowMenuTest, ARightReleaseOnTheFaceReachesTheMainMenuWithItsClientPosition) {
    // The Extended view is recognised by the skin slot going from 1 to 0, so the test must start
    // from slot 1.
    ASSERT_EQ(window->ShownSkin(), 1);
    prompts.QueueMenu("Extended View");
    // At y = 0 no menu opens: the queued choice waits for the next one.
    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(200, 0));
    EXPECT_EQ(window->ShownSkin(), 1);
    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(200, 5));
    EXPECT_EQ(window->ShownSkin(), 0);  // the Extended view's skin
}

TEST_F(WindowMenuTest, TheTrayIconIsThereOnlyWhereTheDesktopHasATray) {
    // Holds both ways: on a desktop without a tray the pointer must be null, not an icon nobody
    // can see.
    EXPECT_EQ(window->TrayIcon() != nullptr, QSystemTrayIcon::isSystemTrayAvailable());
    if (window->TrayIcon()) {
        EXPECT_EQ(window->TrayIcon()->toolTip(), "VESK-2 Voice Keyer");
    }
}

}  // namespace
}  // namespace vesk
