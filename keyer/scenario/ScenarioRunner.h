#pragma once
// Drives the keyer through a script in virtual time and prints what it did.
// The script and trace formats are described in docs/scenario-runner.md; they are stable: later features add lines, they do not change
// these.
//
// A feature adds its own script lines with AddLine (see OperatorLines.cpp);
// its trace lines go through Trace().

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/DeviceNotice.h"
#include "audio/ScenarioMedia.h"
#include "core/VirtualEventHost.h"
#include "core/ZelvoControl.h"
#include "port/FakeCommPort.h"
#include "port/FakePttLink.h"
#include "scenario/ScriptLine.h"
#include "scenario/StandIns.h"

namespace vesk {

class ScenarioRunner {
public:
    // root is the program folder the keyer runs on.
    ScenarioRunner(std::ostream& out, std::ostream& err, std::filesystem::path root);
    ~ScenarioRunner();

    // Reads the whole script, checks it, then runs it. Returns 0 after a
    // run, 2 when the script has an error (nothing is run then).
    int Run(std::istream& script, const std::string& scriptName);
    // Reads and checks the whole script as Run does, without running it;
    // false (the error written) when a line cannot be used.
    bool CheckScript(std::istream& script, const std::string& scriptName);

    // Adds (or replaces) a script line: its action is queued at the script
    // clock's time. Lines are known before the script is read.
    void AddLine(const std::string& command, LineParser parser);
    // Writes one trace line, with the present virtual time in front.
    void Trace(const std::string& line);

    VirtualEventHost& Host() { return host_; }
    ZelvoControl& Keyer() { return *keyer_; }
    FakeCommPort& Port() { return port_; }
    FakePttLink& Rig() { return rig_; }
    ScriptedPrompts& Prompts() { return prompts_; }
    ScenarioMedia& Media() { return media_; }
    StandInWindow& Window() { return window_; }
    TracedDesktop& Desktop() { return desktop_; }
    std::ostream& Out() { return out_; }
    // The script clock's time after its last wait.
    uint64_t ScriptEnd() const { return scriptEnd_; }

private:
    struct Step {
        uint64_t at = 0;
        bool afterQuit = false;
        bool isDump = false;
        std::function<void()> action;
    };
    bool Parse(std::istream& script, const std::string& scriptName, std::vector<Step>& steps);
    void AddDeviceLines();

    std::ostream& out_;
    std::ostream& err_;
    std::filesystem::path root_;
    VirtualEventHost host_;
    FakeCommPort port_;    // its records go to the trace
    FakePttLink rig_;      // the rig link for the push-to-talk methods; traced too
    ScenarioMedia media_;  // the media layer on the virtual sound card
    ScriptedPrompts prompts_;
    std::unique_ptr<DeviceNotice> notice_;  // boxes for sound devices that fail
    StandInWindow window_;
    TracedDesktop desktop_;
    std::unique_ptr<ZelvoControl> keyer_;
    std::map<std::string, LineParser> lines_;
    uint64_t scriptEnd_ = 0;
    std::string scriptName_;
    std::vector<std::string> hidden_;  // trace lines holding one of these are left out
};

}  // namespace vesk
