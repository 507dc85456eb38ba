/*
 * Shows a Markdown file in a text browser that fills its own window, reading it again on each
 * call.
 */
#include "shell/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vesk {

// Qt::Window makes this a separate top-level window although it has a parent, which still deletes
// it.
HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle("VESK-2 Voice Keyer Help");
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(720, 640);
}

void HelpWindow::ShowFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Set before the text is loaded so that relative images and links resolve beside the
        // guide.
        browser_->setSearchPaths({QFileInfo(path).absolutePath()});
        browser_->setMarkdown(QString::fromUtf8(file.readAll()));
    } else {
        browser_->setPlainText("The help file " + path + " cannot be read.");
    }
    show();
    raise();
    activateWindow();
}

}  // namespace vesk
