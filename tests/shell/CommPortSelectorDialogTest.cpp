// The program settings dialog on the offscreen platform: it shows the
// model's captions and choices, clicks reach the model and show what it made
// of them, the bars move the lengths, and Cancel closes it.
#include "shell/CommPortSelectorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdlib>

#include "WindowFixture.h"

namespace vesk::testing_support {
namespace {

class CommPortSelectorDialogTest : public WindowTest {
protected:
    // The model is handed over to the keyer as a unique_ptr, so the test holds only a reference to
    // it.
    CommPortSelector& Model() {
        return keyer->KeepSettingsDialog(
            std::make_unique<CommPortSelector>(*keyer, keyer->TimerTestPort(), false));
    }
};

TEST_F(CommPortSelectorDialogTest, ShowsTheModelAndHandsItTheOperatorsChoices) {
    // Set before the model and the dialog exist, so that the list shows port 3 as taken from the
    // start.
    port.SetPresence(3, PortPresence::InUse);
    CommPortSelector& model = Model();
    auto* dialog = new CommPortSelectorDialog(window.get(), model);
    dialog->Run();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // A picture is saved only when the variable names a folder; no check depends on it.
    if (const char* dir = std::getenv("VESK_SCREENSHOT_DIR"))
        dialog->grab().save(QString(dir) + "/settings-dialog.png");

    EXPECT_EQ(dialog->windowTitle(), "VESK-2-Voice Keyer Program Settings");
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    // Widgets are looked up by control name. qobject_cast gives null for a widget of another type,
    // so the assertion below stops the test before a null pointer is used.
    auto* key = qobject_cast<QRadioButton*>(dialog->WidgetOf("optPortEnabled(1)"));
    auto* vox = qobject_cast<QRadioButton*>(dialog->WidgetOf("optPortEnabled(0)"));
    auto* combo = qobject_cast<QComboBox*>(dialog->WidgetOf("cboPort"));
    ASSERT_TRUE(key && vox && combo);
    EXPECT_EQ(key->text(), "KEY MODE");
    EXPECT_EQ(vox->toolTip(), "Select to Disable Comm Port Use");
    EXPECT_TRUE(key->isChecked());
    // Row and port number agree in this list: row 3 is port 3, and the current row 1 is port 1.
    EXPECT_EQ(combo->itemText(3), " 3 - Not Available  fake3");
    EXPECT_EQ(combo->currentIndex(), 1);

    // One click has to show on both sides: the model's working copy turns the port off, and the
    // other option loses its mark.
    QTest::mouseClick(vox, Qt::LeftButton);
    EXPECT_FALSE(model.WorkingPort().IOEnabled);
    EXPECT_FALSE(key->isChecked());
    // A click on the selected option leaves it selected, as the model does.
    QTest::mouseClick(vox, Qt::LeftButton);
    EXPECT_TRUE(vox->isChecked());

    auto* rx = qobject_cast<QScrollBar*>(dialog->WidgetOf("hsRxLoopLen"));
    ASSERT_TRUE(rx);
    // Moves the bar by one single step, as a click on its arrow does. The model then holds 17000
    // milliseconds, which the label shows as 17 seconds.
    rx->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(model.WorkingWave().RXLoopLen, 17000);
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->WidgetOf("lblRXLoopLenStatus"))->text(),
              "RX Loop Length: 17 Seconds");

    // The signal is raised by hand because setCurrentIndex does not emit activated, which Qt keeps
    // for a choice made by the user.
    combo->activated(1);
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->WidgetOf("lblPortEcho"))->text(),
              "VESK-2 Voice Keyer on Comm Port: 1");

    // The working copy has had its port turned off by now, while the keyer's settings must still
    // have it on. The dialog object is read after it closes, so closing must not delete it at
    // once.
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog->WidgetOf("cmdCancel")), Qt::LeftButton);
    EXPECT_FALSE(model.Loaded());
    EXPECT_TRUE(keyer->Settings().Port.IOEnabled) << "Cancel keeps the settings";
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace vesk::testing_support
