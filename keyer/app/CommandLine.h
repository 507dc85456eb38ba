#pragma once
// The program's command line, read in one place.
//
// Control options (for a logger's macros; each talks to the keyer already
// running on the same program folder and ends):
//   --send N   send memory N (1 to 4), as the key F1 to F4
//   --stop     the Stop command, as Esc
//   --id       identify now, as Alt+S
//   --tune     carrier tuning on or off, as Alt+T
//   --status   print what the keyer is doing, in one line
// Debug aids: --screenshot FILE, --open-settings.

#include <string>
#include <vector>

namespace vesk {

struct CommandLine {
    // The request for the running keyer ("send 2", "stop", ...); empty when
    // the program is to run the keyer itself.
    std::string controlRequest;
    std::string screenshot;     // --screenshot FILE
    bool openSettings = false;  // --open-settings
    // Set when the arguments cannot be used: what is wrong.
    std::string error;
};

// The arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace vesk
