#include "shell/QtDesktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "shell/HelpWindow.h"

namespace vesk {

bool QtDesktop::MoveToTrash(const std::string& path) {
    return QFile::moveToTrash(QString::fromStdString(path));
}

bool QtDesktop::OpenFolder(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool QtDesktop::OpenUrl(const std::string& url) {
    // The address as it stands: its escapes are kept, not decoded again.
    return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url)));
}

bool QtDesktop::StartProgram(const std::string& program) {
    return StartProgramWith(program, {});
}

bool QtDesktop::StartProgramWith(const std::string& program,
                                 const std::vector<std::string>& arguments) {
    // The program is started by name, without a shell, so nothing in the
    // texts can add commands of its own.
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args);
}

bool QtDesktop::HasProgram(const std::string& program) const {
    return !QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty();
}

bool QtDesktop::ShowHelp(const std::string& path) {
    if (!help_) help_ = new HelpWindow(owner_);
    help_->ShowFile(QString::fromStdString(path));
    return true;
}

}  // namespace vesk
