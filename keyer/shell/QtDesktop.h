#pragma once
// The desktop services on Qt: the freedesktop trash, opening folders and
// addresses with the desktop's own programs, starting programs, and the
// help window.

#include <QPointer>

#include "platform/Desktop.h"
#include "shell/HelpWindow.h"

namespace vesk {

class QtDesktop : public Desktop {
public:
    // owner: the main window, which owns the help window.
    explicit QtDesktop(QWidget* owner = nullptr) : owner_(owner) {}
    bool MoveToTrash(const std::string& path) override;
    bool OpenFolder(const std::string& path) override;
    bool OpenUrl(const std::string& url) override;
    bool StartProgram(const std::string& program) override;
    bool StartProgramWith(const std::string& program,
                          const std::vector<std::string>& arguments) override;
    bool HasProgram(const std::string& program) const override;
    bool ShowHelp(const std::string& path) override;
    // The help window once it has been shown (null before).
    HelpWindow* Help() const { return help_; }

private:
    QWidget* owner_;
    QPointer<HelpWindow> help_;
};

}  // namespace vesk
