/*
 * Checks how arguments become a CommandLine, and the help, version and program name texts, without
 * starting the program. The first three tests walk tables: Parse turns a row's arguments into argc
 * and argv, and the result is compared with the row. The checks are EXPECT macros, so a failed row
 * does not stop those after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace vesk {
namespace {

// The vector is taken by value, so putting the program name at index 0 leaves the table row as it
// was; {"--stop"} is parsed with an argc of 2.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vesk2-keyer");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, OptionsAreRead) {
    using A = CommandLine::Action;
    struct Case {
        std::vector<const char*> args;
        A action;
        std::string screenshot;
        bool openSettings;
    };
    const Case cases[] = {
        {{}, A::Run, "", false},
        {{"--screenshot", "/tmp/x.png"}, A::Run, "/tmp/x.png", false},
        {{"--screenshot=/tmp/y.png", "--open-settings"}, A::Run, "/tmp/y.png", true},
        {{"--help"}, A::Help, "", false},
        {{"-h"}, A::Help, "", false},
        {{"--version"}, A::Version, "", false},
        // Help wins, even over a wrong option after it.
        {{"--version", "--help", "--nonsense"}, A::Help, "", false},
    };
    for (const Case& c : cases) {
        const CommandLine got = Parse(c.args);
        // The first row has no arguments, and front() on an empty vector is undefined.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(got.action, c.action) << shown;
        EXPECT_EQ(got.screenshot, c.screenshot) << shown;
        EXPECT_EQ(got.openSettings, c.openSettings) << shown;
    }
}

// A file name that is absent, empty or empty after '=' gives the same message. A word with a dash
// is reported as an option, even with a single dash, and one without as an argument.
TEST(CommandLine, WrongArgumentsAreErrorsThatSayWhat) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"-platform", "offscreen"}, "unknown option -platform"},
        {{"keyer.ini"}, "unexpected argument keyer.ini"},
    };
    for (const Case& c : cases) {
        const CommandLine got = Parse(c.args);
        EXPECT_EQ(got.action, CommandLine::Action::Error) << c.args.front();
        EXPECT_EQ(got.error, c.error);
    }
}

// A control option leaves the action at Run and puts its words in controlRequest. "--send 12" must
// fail as a whole and not be read as memory 1.
TEST(CommandLine, ControlOptionsBecomeOneRequestForTheRunningKeyer) {
    struct Case {
        std::vector<const char*> args;
        std::string request;
        std::string error;
    };
    const Case cases[] = {
        {{"--send", "2"}, "send 2", ""},
        {{"--stop"}, "stop", ""},
        {{"--id"}, "id", ""},
        {{"--tune"}, "tune", ""},
        {{"--status"}, "status", ""},
        {{"--send", "5"}, "", "--send needs a memory number, 1 to 4"},
        {{"--send"}, "", "--send needs a memory number, 1 to 4"},
        {{"--send", "12"}, "", "--send needs a memory number, 1 to 4"},
        {{"--stop", "--id"}, "id", "give one control option at a time"},
    };
    for (const Case& c : cases) {
        const CommandLine got = Parse(c.args);
        EXPECT_EQ(got.error, c.error) << c.args.front();
        EXPECT_EQ(got.action, c.error.empty() ? CommandLine::Action::Run : CommandLine::Action::Error)
            << c.args.front();
        // The request is compared only for rows without an error, so the "id" in the row with two
        // options is not checked.
        if (c.error.empty()) {
            EXPECT_EQ(got.controlRequest, c.request) << c.args.front();
        }
    }
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionTheRevision) {
    const std::string help = HelpText("vesk2-keyer");
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(help.rfind("Usage: vesk2-keyer [OPTION]...\n", 0), 0u);
    for (const char* option : {"--screenshot FILE", "--open-settings", "--help", "--version", "--send N", "--stop",
                               "--id", "--tune", "--status"})
        EXPECT_NE(help.find(option), std::string::npos) << option;

    // "VESK-2 Voice Keyer 3.5 (<git describe>)"
    const std::string version = VersionText();
    EXPECT_EQ(version.rfind("VESK-2 Voice Keyer 3.5 (", 0), 0u) << version;
    EXPECT_EQ(version.substr(version.size() - 2), ")\n");
    // With nothing between the parentheses both sizes would be equal, so this asks for a revision
    // that is not empty.
    EXPECT_GT(version.size(), std::string("VESK-2 Voice Keyer 3.5 ()\n").size());
}

TEST(CommandLine, TheProgramNameIsTheLastPartOfItsPath) {
    const char* full[] = {"/usr/bin/vesk2-keyer"};
    const char* bare[] = {"VESK-2-VoiceKeyer"};
    EXPECT_EQ(ProgramName(1, full), "vesk2-keyer");
    EXPECT_EQ(ProgramName(1, bare), "VESK-2-VoiceKeyer");
    // With an argc of 0 there is no program name to take, and vesk2-keyer is expected.
    EXPECT_EQ(ProgramName(0, full), "vesk2-keyer");
}

}  // namespace
}  // namespace vesk
