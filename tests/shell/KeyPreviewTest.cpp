/*
 * Sends real key events to Qt widgets and checks what the keyer makes of them: its state, its
 * control texts and the port's RTS level, which is up while it transmits. Space is a blank in a
 * text box but push-to-talk on a button, so the outcome depends on where the focus is. The tests
 * therefore set the focus before they send a key, and those in the main window let Qt deliver the
 * change first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "WindowFixture.h"
#include "shell/SaveRXBufferDialog.h"

namespace vesk {
namespace {

// The keyer's own keyboard handling behind the Qt window: keys come through
// the window's key preview wherever the focus is.
class KeyPreviewTest : public testing_support::WindowTest {
protected:
    // A failed base set-up ends here, before the window is touched. The window is activated
    // because Qt gives keyboard focus only to widgets of the active window.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
        window->activateWindow();
        QApplication::processEvents();
    }
};

TEST_F(KeyPreviewTest, SpaceInANameBoxIsABlankInTheNameAndDoesNotKey) {
    keyer->C().txtDVKPath->SetVisible(true);
    keyer->C().txtDVKPath->SetText("CQ");
    auto* box = static_cast<QLineEdit*>(W("txtDVKPath"));
    box->setFocus();
    QApplication::processEvents();
    // The keyer keeps its own record of the focus, which must have followed Qt's before the key is
    // sent.
    ASSERT_EQ(keyer->Model().Focus(), "txtDVKPath");

    // Press and release are sent apart so that the RTS level can be read while the key is held
    // down.
    QTest::keyPress(box, Qt::Key_Space);
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(keyer->C().shpXmit->Lit());
    QTest::keyRelease(box, Qt::Key_Space);
    EXPECT_FALSE(port.RtsLevel());
    // Exactly one blank, in the keyer's control and in the Qt box alike; a key handled twice would
    // leave two.
    EXPECT_EQ(keyer->C().txtDVKPath->Text(), "CQ ");
    EXPECT_EQ(box->text(), "CQ ");
    EXPECT_EQ(keyer->Model().Focus(), "txtDVKPath");
}

// The name-and-save dialog is a window of its own: its keys never pass
// through the main window's key preview, so Space there is a blank too.
TEST_F(KeyPreviewTest, SpaceInTheNameAndSaveDialogIsABlankInTheName) {
    GroupState group;
    SaveRXBufferParts parts{group, folder, {}, {}, {}, {}, {}, {}};
    // A fixed clock makes the suggested name predictable: July 3, 2024, 14:05:09 becomes
    // "07.03.2024.14.05.09" at its front.
    parts.now = [] { return LocalDateTime{2024, 7, 3, 14, 5, 9}; };
    SaveRXBuffer model(std::move(parts));
    model.Load();
    SaveRXBufferDialog dialog(window.get(), model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.NameBox()->setFocus();
    QTest::keyPress(dialog.NameBox(), Qt::Key_Space);
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(keyer->C().shpXmit->Lit());
    QTest::keyRelease(dialog.NameBox(), Qt::Key_Space);
    EXPECT_EQ(model.Name(), "07.03.2024.14.05.09.VESK-2.Voice.Keyer.RX.Loop ");
    dialog.close();
}

TEST_F(KeyPreviewTest, KeysActWhileAListHasTheFocusAndTheFocusMovesToTheLoopsBox) {
    int pressed = 0;
    // The button codes are added up rather than stored, so a handler that ran twice for one F2
    // would not go unnoticed.
    keyer->OnMouseUp("cmdMessage(2)", [&](int button, int) { pressed += button; });
    QWidget* list = W("lstDVKPaths");
    list->setFocus();
    QApplication::processEvents();
    QTest::keyClick(list, Qt::Key_F2);
    EXPECT_EQ(pressed, kLeftButton);
    EXPECT_EQ(keyer->Model().Focus(), "txtLoops(1)");

    // Alt+T and then Esc from wherever the focus is now.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                    Qt::Key_T, Qt::AltModifier);
    // Tuning keys the transmitter, so the state and the RTS level rise together here and must fall
    // together after Esc.
    EXPECT_TRUE(keyer->State().TuneOn);
    EXPECT_TRUE(port.RtsLevel());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                    Qt::Key_Escape);
    EXPECT_FALSE(keyer->State().TuneOn);
    EXPECT_FALSE(port.RtsLevel());
}

TEST_F(KeyPreviewTest, SpaceOnAFocusedButtonIsPushToTalkNotAClick) {
    QWidget* tune = W("cmdTune");
    tune->setFocusPolicy(Qt::StrongFocus);
    tune->setFocus();
    QApplication::processEvents();
    QTest::keyPress(tune, Qt::Key_Space);
    EXPECT_TRUE(port.RtsLevel());
    // A Qt button clicks itself when Space is released, so tuning would be on after this line if
    // the key had reached it.
    QTest::keyRelease(tune, Qt::Key_Space);
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(keyer->State().TuneOn) << "the button itself never saw the key";
}

}  // namespace
}  // namespace vesk
