// The keyer program: the main window on the Qt event loop.
//
// Debug aids, not settings: "--screenshot FILE" saves a picture of the
// window 4 seconds after start-up and then closes it the normal way;
// "--open-settings" opens the program settings dialog once the keyer runs.

#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstring>

#include "audio/DeviceNotice.h"
#include "audio/MediaFactory.h"
#include "core/CommPortSelector.h"
#include "core/SettingsFiles.h"
#include "core/ZelvoControl.h"
#include "port/PortRelease.h"
#include "port/PosixCommPort.h"
#include "shell/QtDesktop.h"
#include "shell/QtEventHost.h"
#include "shell/QtPrompts.h"
#include "shell/ZelvoWindow.h"
#include "store/ProgramFolder.h"
#include "store/UserSettings.h"

int main(int argc, char** argv) {
    using namespace vesk;
    QApplication app(argc, argv);
    // A file that may grow no further (a file-size limit) fails its write, as
    // on a full disk, and the save says so; the keyer is not ended by it.
    std::signal(SIGXFSZ, SIG_IGN);
    QString screenshot;
    bool openSettings = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = QString::fromLocal8Bit(argv[i + 1]);
        if (std::strcmp(argv[i], "--open-settings") == 0) openSettings = true;
    }

    const auto programFolder = PrepareProgramFolder(ExecutableFolder(), CurrentEnvironment());

    QtEventHost host;
    // The media layer on the sound card (SDL2), opened on first use.
    std::unique_ptr<MediaInterpreter> mediaControl = MakeSdlMediaControl();
    // The keying port: port numbers name devices through the fixed table and
    // the settings file's overrides. A signal that ends the program drops
    // the keying lines first.
    InstallCommPortReleaseOnSignals();
    PosixCommPort port(CommPortMap::FromSettingsFile(SettingsFilePath(programFolder).string()));
    ZelvoWindow window;
    QtPrompts prompts(&window);
    // A sound device that cannot be opened or stops working is told once.
    DeviceNotice media(*mediaControl, prompts, host);
    QtDesktop desktop(&window);
    ZelvoControl keyer(KeyerParts{host, media, port, prompts, window, programFolder,
                                  FileSettingsRoutines(programFolder), &desktop});
    window.UseControlLibraries(prompts);
    window.Bind(keyer);
    if (!keyer.Startup()) return 0;  // another copy runs, or no skins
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
