// The keyer program. Until the main window arrives it prepares the program
// folder, loads the settings as the start-up does and stores them as the
// exit does.

#include "store/ProgramFolder.h"
#include "store/UserSettings.h"

int main() {
    using namespace vesk;
    const auto programFolder = PrepareProgramFolder(ExecutableFolder(), CurrentEnvironment());

    KeyerSettings settings;
    GroupBoxes boxes;
    LoadMainSettings(settings, boxes, programFolder);
    LoadNewsSettings(settings, programFolder);
    LoadPortSettings(settings, programFolder);

    SaveMainSettings(settings, boxes, programFolder);
    SavePortSettings(settings, programFolder);
    return 0;
}
