// The keyer program: the main window on the Qt event loop, or, with a
// control option, one request to the keyer that runs. Its options are read
// by ParseCommandLine (app/CommandLine.h), before anything else.

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>

#include "app/CommandLine.h"
#include "app/NoDisplay.h"

#include "audio/DeviceNotice.h"
#include "audio/MediaFactory.h"
#include "core/CommPortSelector.h"
#include "core/SettingsFiles.h"
#include "core/ZelvoControl.h"
#include "port/PortRelease.h"
#include "port/PosixCommPort.h"
#include "rig/HamlibPtt.h"
#include "rig/RigRelease.h"
#include "shell/ControlChannel.h"
#include "shell/QtDesktop.h"
#include "shell/QtEventHost.h"
#include "shell/QtPrompts.h"
#include "shell/ZelvoWindow.h"
#include "store/GroupFolders.h"
#include "store/ProgramFolder.h"
#include "store/UserSettings.h"

namespace {

// One control request to the keyer of this program folder: 0 when it took
// the request (a status line is printed), 1 with the reason on standard
// error when no keyer runs or it refused.
int RunControlRequest(int argc, char** argv, const std::string& request) {
    using namespace vesk;
    QCoreApplication app(argc, argv);
    const auto folder = ResolveProgramFolder(ExecutableFolder(), CurrentEnvironment());
    const ControlReply reply = SendControlRequest(ControlServerName(folder), request);
    if (reply.accepted) {
        if (request == "status") std::cout << reply.text << std::endl;
        return 0;
    }
    std::cerr << "VESK-2-VoiceKeyer: " << (reply.reached ? "refused: " : "") << reply.text
              << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vesk;
    const std::string program = ProgramName(argc, argv);
    const CommandLine options = ParseCommandLine(argc, argv);
    switch (options.action) {
        case CommandLine::Action::Help:
            std::fputs(HelpText(program).c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n",
                         program.c_str(), options.error.c_str(), program.c_str());
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    if (!options.controlRequest.empty()) return RunControlRequest(argc, argv, options.controlRequest);

    std::optional<NoDisplayGuard> noDisplay(std::in_place, program);
    QApplication app(argc, argv);
    noDisplay.reset();
    // The launcher entry and the icon the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vesk2.VoiceKeyer"));
    // A file that may grow no further (a file-size limit) fails its write, as
    // on a full disk, and the save says so; the keyer is not ended by it.
    std::signal(SIGXFSZ, SIG_IGN);
    const QString screenshot = QString::fromLocal8Bit(options.screenshot.c_str());
    const bool openSettings = options.openSettings;

    const auto exeFolder = ExecutableFolder();
    const auto programFolder = PrepareProgramFolder(exeFolder, CurrentEnvironment());

    QtEventHost host;
    // The media layer on the sound card (SDL2), opened on first use.
    std::unique_ptr<MediaInterpreter> mediaControl = MakeSdlMediaControl();
    // The keying port: port numbers name devices through the fixed table and
    // the settings file's overrides. A signal that ends the program drops
    // the keying lines first; while a rig link is open, SIGINT, SIGTERM and
    // SIGHUP close the keyer the normal way instead, which releases the
    // radio over its link.
    const int closeRequests = InstallRigReleaseOnSignals();
    InstallCommPortReleaseOnSignals();
    PosixCommPort port(CommPortMap::FromSettingsFile(SettingsFilePath(programFolder).string()));
    ZelvoWindow window;
    QtPrompts prompts(&window);
    // A sound device that cannot be opened or stops working is told once.
    DeviceNotice media(*mediaControl, prompts, host);
    QtDesktop desktop(&window);
    // The rig link for CAT, rigctld and CM108 push-to-talk.
    HamlibPtt rig;
    ZelvoControl keyer(KeyerParts{host, media, port, prompts, window, programFolder,
                                  FileSettingsRoutines(programFolder), &desktop, &rig});
    window.UseControlLibraries(prompts, QString::fromStdString(PluginFolder(exeFolder).string()));
    window.Bind(keyer);
    if (!keyer.Startup()) {
        if (!keyer.AnotherCopyRuns()) return 0;  // no skins: the operator was told
        std::fprintf(stderr, "%s: a keyer already runs on the data folder %s\n", program.c_str(),
                     DataFolderPath(programFolder).c_str());
        return 1;
    }
    if (closeRequests >= 0) {
        auto* notifier = new QSocketNotifier(closeRequests, QSocketNotifier::Read, &window);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, closeRequests] {
            char byte;
            while (read(closeRequests, &byte, 1) > 0) {
            }
            window.close();
        });
    }
    // The sound library is loaded in the background half a second after the
    // start, once the window is up, so that neither the start-up nor the
    // first key waits for it (a key before then loads it itself).
    std::jthread soundLibrary;
    QTimer::singleShot(500, &window,
                       [&soundLibrary] { soundLibrary = std::jthread(PreloadSoundLibrary); });
    // Loggers reach this keyer through the control options.
    ControlServer control(keyer);
    if (!control.Listen(ControlServerName(programFolder)))
        std::cerr << program << ": the control command cannot reach this keyer" << std::endl;
    if (openSettings)
        QTimer::singleShot(500, &window, [&keyer] { OpenProgramSettings(keyer); });

    if (!screenshot.isEmpty()) {
        QTimer::singleShot(4000, &window, [&window, screenshot] {
            window.grab().save(screenshot);
            window.close();
        });
    }
    return app.exec();
}
