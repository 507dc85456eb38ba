#pragma once
// The About box on screen: a fixed dialog in dark teal with white labels,
// showing the AboutBox model and handing its clicks to it.

#include <QDialog>

#include "core/AboutBox.h"

namespace vesk {

class AboutDialog : public QDialog {
public:
    AboutDialog(QWidget* owner, AboutBox& box);
    // Shows the box modally until the model closes it.
    void Run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;  // Esc or the window's close box: Close

private:
    AboutBox& box_;
    QWidget* mail_ = nullptr;
};

}  // namespace vesk
