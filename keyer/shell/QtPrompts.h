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
        return MessageBoxWithDefault(text, title, buttons, icon, 1);
    }
    BoxResult MessageBoxWithDefault(const std::string& text, const std::string& title,
                                    BoxButtons buttons, BoxIcon icon, int defaultButton) override;
    void ShowSaveRXBuffer(SaveRXBuffer& dialog) override;
    void ShowCommPortSelector(CommPortSelector& dialog) override;
    // The settings dialog's window while it is shown (null otherwise).
    QDialog* SettingsWindow() const { return settings_; }

private:
    QWidget* owner_;
    QPointer<QDialog> settings_;
};

}  // namespace vesk
