/*
 * Turns the program's arguments into a CommandLine value and supplies the help, version and
 * program name texts. Parsing neither prints nor exits: the outcome is left in the action, with
 * the reason in error when it fails. Control options are reduced to a short request text, which
 * selects the Control action only if nothing else claimed it.
 */
#include "app/CommandLine.h"

#include <string_view>

#include "BuildVersion.h"

namespace vesk {

// Reads from left to right, and the first error or help option ends the parse, so "--help --bogus"
// gives Help while "--bogus --help" gives Error.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    // Returns a copy of the result, in which options read before the error keep their values.
    auto fail = [&c](std::string why) {
        c.action = CommandLine::Action::Error;
        c.error = std::move(why);
        return c;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            c.action = CommandLine::Action::Help;
            return c;  // help wins over whatever else is given
        } else if (arg == "--version") {
            // Parsing goes on after this, so a later wrong argument still turns the result into an
            // error.
            c.action = CommandLine::Action::Version;
        } else if (arg == "--screenshot") {
            // An empty name is refused in both spellings, so an empty screenshot field can only
            // mean that the option was not given. The next argument is taken as the name even if
            // it begins with a dash.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
                return fail("--screenshot needs a file name");
            c.screenshot = argv[++i];
        } else if (arg.starts_with("--screenshot=")) {
            c.screenshot = arg.substr(std::string_view("--screenshot=").size());
            if (c.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (arg == "--open-settings") {
            c.openSettings = true;
        } else if (arg == "--send" || arg == "--stop" || arg == "--id" || arg == "--tune" ||
                   arg == "--status") {
            // The request text doubles as the mark that a control option was seen, so giving the
            // same one twice is refused too.
            if (!c.controlRequest.empty()) return fail("give one control option at a time");
            if (arg == "--send") {
                // A missing number reads as an empty text and fails the length test below, which
                // also guards n[0]. "12" fails by its length, "5" by its range.
                const std::string_view n = i + 1 < argc ? argv[i + 1] : "";
                if (n.size() != 1 || n[0] < '1' || n[0] > '4')
                    return fail("--send needs a memory number, 1 to 4");
                c.controlRequest = "send " + std::string(n);
                // Steps over the number, which would otherwise come round as an unexpected
                // argument.
                ++i;
            } else {
                // Drops the two dashes, so "--status" becomes the request "status".
                c.controlRequest = std::string(arg.substr(2));
            }
        } else if (arg.starts_with("-")) {
            // A lone "-" ends up here as well.
            return fail("unknown option " + std::string(arg));
        } else {
            return fail("unexpected argument " + std::string(arg));
        }
    }
    // Decided after the loop so that the order of options does not matter: "--version --stop" and
    // "--stop --version" both stay Version.
    if (!c.controlRequest.empty() && c.action == CommandLine::Action::Run)
        c.action = CommandLine::Action::Control;
    return c;
}

// The option list is plain text kept apart from ParseCommandLine, so a new or changed option has
// to be entered in both. The version macro must be a string literal, since it is joined to its
// neighbours at compile time.
std::string HelpText(const std::string& program) {
    return "Usage: " + program + " [OPTION]...\n"
           "VESK-2 Voice Keyer " VESK_PROGRAM_VERSION
           ", a digital voice keyer for an amateur-radio station.\n"
           "Without options it opens the keyer's window.\n"
           "\n"
           "Options:\n"
           "  --screenshot FILE  save a picture of the window (PNG) 4 seconds after\n"
           "                     start-up, then close the keyer as its close mark does\n"
           "  --open-settings    open the program settings dialog once the keyer runs\n"
           "\n"
           "Control options, for a logger's macros: each one talks to the keyer that runs\n"
           "on the same program folder for the same user, and exits with status 0 when\n"
           "the keyer took the command, 1 with the reason on standard error when no keyer\n"
           "runs or it refused the command (busy, as the keys are):\n"
           "  --send N           send memory N (1 to 4), as the key F1 to F4\n"
           "  --stop             the Stop command, as Esc\n"
           "  --id               identify now, as Alt+S\n"
           "  --tune             carrier tuning on or off, as Alt+T\n"
           "  --status           print what the keyer does in one line: idle, sending N,\n"
           "                     loops left L, identifying, tuning, bulletin, recording\n"
           "                     or replaying\n"
           "\n"
           "  -h, --help         show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "The keyer keeps its settings, message groups and recordings in its program\n"
           "folder: the program's own folder when it is writable and no shipped data\n"
           "lies beside it (the build tree, a portable copy), otherwise\n"
           "$XDG_DATA_HOME/vesk2-voice-keyer (~/.local/share/vesk2-voice-keyer).\n"
           "\n"
           "Only one keyer runs on one program folder: a second one says so on standard\n"
           "error and exits with status 1, touching nothing. Without a graphical display\n"
           "the keyer says so and exits with status 1. A wrong option exits with status 2.\n";
}

std::string VersionText() {
    return "VESK-2 Voice Keyer " VESK_PROGRAM_VERSION " (" VESK_SOURCE_REVISION ")\n";
}

// Gives the part after the last slash, so "/usr/bin/keyer" becomes "keyer" and a name without a
// slash stays whole. The count is tested before argv[0] is touched; an absent or empty name falls
// back to a fixed one.
std::string ProgramName(int argc, const char* const* argv) {
    if (argc < 1 || !argv[0] || !*argv[0]) return "vesk2-keyer";
    const std::string_view path = argv[0];
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace vesk
