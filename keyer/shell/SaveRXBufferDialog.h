#pragma once
// The name-and-save dialog on screen: a fixed tool window in dark teal that
// shows the SaveRXBuffer model and hands the operator's typing and clicks to
// it. Typed characters go through the model (its name filter); the caret and
// the cursor keys stay with the line edit.

#include <QDialog>

#include "core/SaveRXBuffer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vesk {

class SaveRXBufferDialog : public QDialog {
public:
    SaveRXBufferDialog(QWidget* owner, SaveRXBuffer& dialog);
    ~SaveRXBufferDialog() override;

    QLineEdit* NameBox() const { return name_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* ExploreButton() const { return explore_; }
    QPushButton* CloseButton() const { return close_; }

    // Shows the dialog modally until the model unloads it.
    void Run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;  // Esc or the window manager's close: Close

private:
    void Show(const Control& c);

    SaveRXBuffer& dialog_;
    QLabel* prompt_;
    QLineEdit* name_;
    QPushButton *explore_, *save_, *close_;
    int observer_ = 0;
    bool applying_ = false;
};

}  // namespace vesk
