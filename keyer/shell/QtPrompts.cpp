/*
 * Turns requests for prompts into Qt dialogs and menus, and the operator's choice back into plain
 * values. The message boxes, file dialogs and menus live on the stack and block in a nested event
 * loop until answered, so other events can run before the call returns. Two prompts work
 * otherwise: the progress display is handed to the caller, and the port selector's window is kept
 * in settings_ for a later request. Dismissal is an ordinary answer: an empty file list, or -1 or
 * 0 from the menus.
 */
#include "shell/QtPrompts.h"

#include "shell/AboutDialog.h"
#include "shell/CommPortSelectorDialog.h"
#include "shell/SaveRXBufferDialog.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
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
    // Keeps each button with its result, since after exec the box only tells which button object
    // was clicked.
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
    // DefaultResult turns the asked position into an answer; the loop then finds the button that
    // carries it.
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

// Blocks until the dialog ends; its destructor then unhooks it from the model, which belongs to
// the caller and lives on.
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
    // Set before Run, so that a request arriving while Run is at work finds this window. The
    // pointer turns null when the window is destroyed, and the next request then builds a new one.
    settings_ = window;
    window->Run();
}

namespace {

// A copy's progress in a simple progress dialog with a Cancel button; the
// operator's events are handled as the bytes go by.
class QtProgress : public ProgressDisplay {
public:
    QtProgress(QWidget* owner, const std::string& title) : dialog_(owner) {
        dialog_.setWindowTitle(QString::fromStdString(title));
        dialog_.setLabelText(QString::fromStdString(title));
        // Blocks input to the owner during the copy, as the events handled in Advance would
        // otherwise let the operator work in it.
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(0);
        dialog_.setRange(0, 1000);
        dialog_.setValue(0);
    }
    // Scales the byte counts to thousandths: 250 of 2000 bytes gives 125. A total of 0 counts as
    // complete, which avoids the division. Other handlers can run inside this call; false tells
    // the caller that Cancel was pressed.
    bool Advance(std::uint64_t done, std::uint64_t total) override {
        dialog_.setValue(total == 0 ? 1000 : static_cast<int>(done * 1000 / total));
        QApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

}  // namespace

// Keeps only the first file even if the request allows several; an empty string means the operator
// cancelled.
std::string QtPrompts::GetOpenFileName(const OpenFileRequest& request) {
    const OpenFileAnswer a = ShowOpenFileDialog(request);
    return a.files.empty() ? std::string() : a.files.front();
}

OpenFileAnswer QtPrompts::ShowOpenFileDialog(const OpenFileRequest& request) {
    QFileDialog dialog(owner_, QString::fromStdString(request.title));
    // "Description|patterns|Description|patterns" as Qt's name filters.
    QStringList filters;
    const QStringList parts = QString::fromStdString(request.filter).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
    dialog.setNameFilters(filters);
    // filterIndex counts from 1, so 2 selects filters[1]; a value out of range selects nothing
    // here.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // Multiple selection takes precedence over fileMustExist; without either, a name that does not
    // exist yet is accepted.
    dialog.setFileMode(request.multiSelect     ? QFileDialog::ExistingFiles
                       : request.fileMustExist ? QFileDialog::ExistingFile
                                               : QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.initialFolder.empty())
        dialog.setDirectory(QString::fromStdString(request.initialFolder));
    // A name with an asterisk, such as *.wav, is a pattern and not a file to preselect.
    if (!request.initialName.empty() && request.initialName.find('*') == std::string::npos)
        dialog.selectFile(QString::fromStdString(request.initialName));
    OpenFileAnswer answer;
    answer.readOnly = request.readOnly;  // the dialog here has no read-only box
    if (dialog.exec() != QDialog::Accepted) return answer;
    for (const QString& f : dialog.selectedFiles()) answer.files.push_back(f.toStdString());
    // indexOf gives -1 for a filter not in the list, which becomes 0 here and is then raised to 1.
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.filterIndex < 1) answer.filterIndex = 1;
    return answer;
}

std::unique_ptr<ProgressDisplay> QtPrompts::ShowProgress(const std::string& title) {
    return std::make_unique<QtProgress>(owner_, title);
}

// Returns the position in items with separators counted: in a list of Copy, an empty string and
// Paste, choosing Paste gives 2. Dismissing the menu gives -1.
int QtPrompts::ShowPopupMenu(const std::vector<std::string>& items) {
    QMenu menu(owner_);
    std::vector<QAction*> actions;
    for (const std::string& item : items)
        actions.push_back(item.empty() ? menu.addSeparator()
                                       : menu.addAction(QString::fromStdString(item)));
    QAction* chosen = menu.exec(QCursor::pos());
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (chosen != nullptr && actions[i] == chosen) return static_cast<int>(i);
    return -1;
}

namespace {

// Fills a menu with the items; each chosen item answers its command.
void AddItems(QMenu& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& i : items) {
        if (i.text.empty()) {
            menu.addSeparator();
        } else if (i.popup) {
            QMenu* sub = menu.addMenu(QString::fromStdString(i.text));
            sub->setEnabled(!i.grayed);
            AddItems(*sub, i.submenu);
        } else {
            QAction* a = menu.addAction(QString::fromStdString(i.text));
            a->setEnabled(!i.grayed);
            // Checkable only when checked, so an unchecked item is a plain entry without an empty
            // box.
            a->setCheckable(i.checked);
            a->setChecked(i.checked);
            a->setData(i.command);
        }
    }
}

}  // namespace

// Returns the chosen item's command, also from a submenu. 0 means dismissed, so an item with
// command 0 cannot be told from no choice.
int QtPrompts::TrackPopupMenu(const std::vector<MenuItem>& items) {
    QMenu menu(owner_);
    AddItems(menu, items);
    // The menu's right edge at the pointer, its top at the pointer's height;
    // the keyer's timers keep running in the menu's own event loop.
    const QPoint at = QCursor::pos();
    // With the pointer at x 500 and a menu 180 wide, the left edge lands at 320.
    QAction* chosen = menu.exec(at - QPoint(menu.sizeHint().width(), 0));
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

void QtPrompts::ShowAboutBox(AboutBox& box) {
    AboutDialog dialog(owner_, box);
    dialog.Run();
}

}  // namespace vesk
