#pragma once
// The keyer's command line: what it asks for, the help text and the version.
// Every option the program takes is read here and nowhere else.

#include <string>

namespace vesk {

struct CommandLine {
    enum class Action {
        Run,      // start the keyer
        Help,     // print the help text, exit 0
        Version,  // print the version, exit 0
        Error,    // print the error and a hint to --help, exit 2
        Control,  // send controlRequest to the keyer that runs, exit 0 or 1
    };
    Action action = Action::Run;
    // --screenshot FILE: save a picture of the window 4 s after start-up, then close it.
    std::string screenshot;
    // --open-settings: open the program settings dialog once the keyer runs.
    bool openSettings = false;
    // For Action::Control: the request for the running keyer of the same
    // program folder ("send 2", "stop", "id", "tune", "status").
    std::string controlRequest;
    // For Action::Error: what was wrong, one line.
    std::string error;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The text --help prints; program is the name the keyer was started by.
std::string HelpText(const std::string& program);

// The text --version prints: the program's version and the build's source
// revision (git describe of the tree it was built from).
std::string VersionText();

// The name to use in messages: the last part of argv[0], or vesk2-keyer.
std::string ProgramName(int argc, const char* const* argv);

}  // namespace vesk
