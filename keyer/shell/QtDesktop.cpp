#include "shell/QtDesktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QUrl>

namespace vesk {

bool QtDesktop::MoveToTrash(const std::string& path) {
    return QFile::moveToTrash(QString::fromStdString(path));
}

bool QtDesktop::OpenFolder(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool QtDesktop::OpenUrl(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool QtDesktop::StartProgram(const std::string& program) {
    // The program is started by name, without a shell, so nothing in the
    // text can add commands of its own.
    return QProcess::startDetached(QString::fromStdString(program), {});
}

}  // namespace vesk
