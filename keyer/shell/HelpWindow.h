#pragma once
// The help window: the keyer's Markdown guide in a text browser, one window
// owned by the main window, brought forward when it is shown again.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace vesk {

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner);
    // Loads the guide afresh and shows it; a file that cannot be read is
    // said so in the window itself.
    void ShowFile(const QString& path);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace vesk
