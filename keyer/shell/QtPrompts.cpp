#include "shell/QtPrompts.h"

#include "shell/CommPortSelectorDialog.h"
#include "shell/SaveRXBufferDialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace vesk {

BoxResult QtPrompts::MessageBoxWithDefault(const std::string& text, const std::string& title,
                                           BoxButtons buttons, BoxIcon icon, int defaultButton) {
    QMessageBox box(owner_);
    box.setWindowTitle(QString::fromStdString(title.empty() ? kProgramTitle : title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
        case BoxIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case BoxIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case BoxIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case BoxIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case BoxIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    std::vector<std::pair<QPushButton*, BoxResult>> made;
    for (int i = 1; i <= ButtonCount(buttons); ++i) {
        BoxResult r = ButtonAt(buttons, i);
        QMessageBox::StandardButton sb = QMessageBox::Ok;
        switch (r) {
            case BoxResult::OK:
                sb = QMessageBox::Ok;
                break;
            case BoxResult::Cancel:
                sb = QMessageBox::Cancel;
                break;
            case BoxResult::Yes:
                sb = QMessageBox::Yes;
                break;
            case BoxResult::No:
                sb = QMessageBox::No;
                break;
            case BoxResult::Retry:
                sb = QMessageBox::Retry;
                break;
        }
        made.push_back({box.addButton(sb), r});
    }
    const BoxResult fallback = DefaultResult(buttons, defaultButton);
    for (auto& [b, r] : made)
        if (r == fallback) box.setDefaultButton(b);
    box.exec();
    for (auto& [b, r] : made)
        if (box.clickedButton() == b) return r;
    // Closed without a button: the box's Cancel, or its only button.
    for (auto& [b, r] : made)
        if (r == BoxResult::Cancel) return r;
    return made.back().second;
}

void QtPrompts::ShowSaveRXBuffer(SaveRXBuffer& dialog) {
    SaveRXBufferDialog box(owner_, dialog);
    box.Run();
}

void QtPrompts::ShowCommPortSelector(CommPortSelector& dialog) {
    if (settings_ && dialog.Loaded()) {
        // The one dialog there is comes forward.
        settings_->raise();
        settings_->activateWindow();
        return;
    }
    auto* window = new CommPortSelectorDialog(owner_, dialog);
    settings_ = window;
    window->Run();
}

}  // namespace vesk
