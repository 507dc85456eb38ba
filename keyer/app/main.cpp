// The keyer program: the main window on the Qt event loop, or, with a
// control option (CommandLine.h), one request to the keyer that runs.
//
// Debug aids, not settings: "--screenshot FILE" saves a picture of the
// window 4 seconds after start-up and then closes it the normal way;
// "--open-settings" opens the program settings dialog once the keyer runs.

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <iostream>

#include "CommandLine.h"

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
    const CommandLine options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << "VESK-2-VoiceKeyer: " << options.error << std::endl;
        return 2;
    }
    if (!options.controlRequest.empty()) return RunControlRequest(argc, argv, options.controlRequest);

    QApplication app(argc, argv);
    // A file that may grow no further (a file-size limit) fails its write, as
    // on a full disk, and the save says so; the keyer is not ended by it.
    std::signal(SIGXFSZ, SIG_IGN);
    const QString screenshot = QString::fromLocal8Bit(options.screenshot.c_str());
    const bool openSettings = options.openSettings;

    const auto programFolder = PrepareProgramFolder(ExecutableFolder(), CurrentEnvironment());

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
    QtDesktop desktop;
    // The rig link for CAT, rigctld and CM108 push-to-talk.
    HamlibPtt rig;
    ZelvoControl keyer(KeyerParts{host, media, port, prompts, window, programFolder,
                                  FileSettingsRoutines(programFolder), &desktop, &rig});
    window.UseControlLibraries(prompts);
    window.Bind(keyer);
    if (!keyer.Startup()) return 0;  // another copy runs, or no skins
    if (closeRequests >= 0) {
        auto* notifier = new QSocketNotifier(closeRequests, QSocketNotifier::Read, &window);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, closeRequests] {
            char byte;
            while (read(closeRequests, &byte, 1) > 0) {
            }
            window.close();
        });
    }
    // Loggers reach this keyer through the control options.
    ControlServer control(keyer);
    if (!control.Listen(ControlServerName(programFolder)))
        std::cerr << "VESK-2-VoiceKeyer: the control command cannot reach this keyer" << std::endl;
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
