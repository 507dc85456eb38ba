/*
 * Answers the prompt interface with Qt dialogs and menus over an owner window, and remembers the
 * one window, the port settings, that a later call may have to find again.
 */
#pragma once
// Message boxes on screen.

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "platform/UserPrompts.h"

namespace vesk {

class QtPrompts : public UserPrompts {
public:
    explicit QtPrompts(QWidget* owner = nullptr) : owner_(owner) {}
    BoxResult MessageBox(const std::string& text, const std::string& title, BoxButtons buttons,
                         BoxIcon icon) override {
        // Position 1 makes the first button the default.
        return MessageBoxWithDefault(text, title, buttons, icon, 1);
    }
    BoxResult MessageBoxWithDefault(const std::string& text, const std::string& title,
                                    BoxButtons buttons, BoxIcon icon, int defaultButton) override;
    void ShowSaveRXBuffer(SaveRXBuffer& dialog) override;
    void ShowCommPortSelector(CommPortSelector& dialog) override;
    // The settings dialog's window while it is shown (null otherwise).
    QDialog* SettingsWindow() const { return settings_; }
    std::string GetOpenFileName(const OpenFileRequest& request) override;
    OpenFileAnswer ShowOpenFileDialog(const OpenFileRequest& request) override;
    std::unique_ptr<ProgressDisplay> ShowProgress(const std::string& title) override;
    int ShowPopupMenu(const std::vector<std::string>& items) override;
    int TrackPopupMenu(const std::vector<MenuItem>& items) override;
    void ShowAboutBox(AboutBox& box) override;

private:
    // Not owned; null gives dialogs without a parent.
    QWidget* owner_;
    // Clears itself when the window is destroyed, so SettingsWindow cannot return a dangling
    // pointer.
    QPointer<QDialog> settings_;
};

}  // namespace vesk
