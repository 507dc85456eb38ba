// The name-and-save dialog on the offscreen platform: typing goes through the
// model's name filter, Enter's release saves, the TX use hides Explore, and
// Close unloads the model and closes the window.
#include "shell/SaveRXBufferDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

namespace vesk {
namespace {

// Supplies the parts a test builds its model from. Flags in group are set before Parts() is
// called, and saved collects the file names handed to the save routine, in order.
class SaveRXBufferDialogTest : public ::testing::Test {
protected:
    SaveRXBufferParts Parts() {
        SaveRXBufferParts p{group, "/nonexistent-vesk-folder", {}, {}, {}, {}, {}, {}};
        // A fixed clock makes the proposed name predictable: 3 July 2024, 14:05:09 becomes the
        // leading "07.03.2024.14.05.09".
        p.now = [] { return LocalDateTime{2024, 7, 3, 14, 5, 9}; };
        p.saveRXLoop = [this](const std::string& name, const std::string&) {
            saved.push_back(name);
        };
        // A result of 0 drops the key and any other result is the key to insert, so typing "a*b"
        // adds "ab".
        p.filterKey = [](int k) { return k == '*' ? 0 : k; };
        return p;
    }
    GroupState group;
    std::vector<std::string> saved;
};

TEST_F(SaveRXBufferDialogTest, TypingPassesTheFilterAndEnterSaves) {
    SaveRXBuffer model(Parts());
    model.Load();
    SaveRXBufferDialog dialog(nullptr, model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Save RX Loop");
    EXPECT_EQ(dialog.NameBox()->text(), "07.03.2024.14.05.09.VESK-2.Voice.Keyer.RX.Loop");
    // With the cursor behind the last character, typed text is appended to the proposed name
    // instead of landing inside it.
    EXPECT_EQ(dialog.NameBox()->cursorPosition(), dialog.NameBox()->text().size());

    dialog.NameBox()->setFocus();
    QTest::keyClicks(dialog.NameBox(), "a*b");
    EXPECT_EQ(model.Name(), "07.03.2024.14.05.09.VESK-2.Voice.Keyer.RX.Loopab");
    EXPECT_EQ(dialog.NameBox()->text().toStdString(), model.Name());
    QTest::keyClick(dialog.NameBox(), Qt::Key_Return);
    // The click sends a press and a release, and the pair must save once, not twice.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], "07.03.2024.14.05.09.VESK-2.Voice.Keyer.RX.Loopab.wav");
    EXPECT_FALSE(dialog.SaveButton()->isEnabled());
    // Saving disables the button but leaves the model loaded; it takes the Close button to unload
    // it.
    EXPECT_TRUE(model.Loaded());

    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(model.Loaded());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SaveRXBufferDialogTest, TheTXUseHidesExploreAndShowsItsTexts) {
    group.bNameTXMessage = true;
    SaveRXBuffer model(Parts());
    // Load keeps a text that is already in the box, so the cursor ends at 2, the length of "CQ".
    model.Model()["txtMCIFileName"].SetText("CQ");
    model.Load();
    SaveRXBufferDialog dialog(nullptr, model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Name TX Message");
    EXPECT_FALSE(dialog.ExploreButton()->isVisible());
    EXPECT_EQ(dialog.SaveButton()->toolTip(), "Save TX Message.");
    EXPECT_EQ(dialog.NameBox()->cursorPosition(), 2);
    EXPECT_EQ(dialog.size(), QSize(SaveRXBuffer::kWidth, SaveRXBuffer::kHeight));
}

}  // namespace
}  // namespace vesk
