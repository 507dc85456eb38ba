#include "scenario/RigLines.h"

#include <filesystem>
#include <optional>

#include "core/ControlCommands.h"
#include "core/KeyingPort.h"
#include "scenario/ScenarioRunner.h"
#include "store/UserSettings.h"
#include "store/clsINIManager.h"

namespace vesk {

namespace {

// The method and the fields a "ptt" line gives, over the present ones.
PortBlock PttFields(const ScriptLine& l, PortBlock p) {
    if (l.words.empty()) throw ScriptError{"ptt needs serial, cat, rigctld or cm108"};
    const std::string method = Lower(l.words[0]);
    if (method == "serial") {
        NeedWords(l, 1, 1);
        p.Method = PttMethod::Serial;
    } else if (method == "cat") {
        NeedWords(l, 3, 4);
        p.Method = PttMethod::Cat;
        p.RigModel = static_cast<int32_t>(ParseNumber(l.words[1], 1, 99999999, "rig model"));
        p.RigDevice = l.words[2];
        // Without a speed word RigSpeed becomes 0 and does not keep the value in p, unlike the
        // optional words of rigctld and cm108. So "cat 1 /dev/x" gives 0 and "cat 1 /dev/x 9600"
        // gives 9600.
        p.RigSpeed =
            l.words.size() == 4 ? static_cast<int32_t>(ParseNumber(l.words[3], 0, 4000000, "speed")) : 0;
    } else if (method == "rigctld") {
        NeedWords(l, 1, 2);
        p.Method = PttMethod::Rigctld;
        if (l.words.size() == 2) p.RigctldAddress = l.words[1];
    } else if (method == "cm108") {
        NeedWords(l, 1, 2);
        p.Method = PttMethod::Cm108;
        if (l.words.size() == 2) p.CM108Device = l.words[1];
    } else {
        throw ScriptError{"ptt needs serial, cat, rigctld or cm108"};
    }
    return p;
}

}  // namespace

void AddRigLines(ScenarioRunner& runner) {
    FakePttLink& rig = runner.Rig();
    rig.SetObserver([&runner](const std::string& line) { runner.Trace(line); });

    runner.AddLine("ptt", [&runner](const ScriptLine& l) -> std::function<void()> {
        // The result is dropped, since only a ScriptError matters here. The action parses the line
        // again, because the fields go over the settings as they stand when it runs.
        PttFields(l, PortBlock{});  // checked before anything runs
        return [&runner, l] {
            ZelvoControl& k = runner.Keyer();
            if (!k.Running()) {
                // Before start-up: the settings file holds the choice.
                const PortBlock p = PttFields(l, PortBlock{});
                const char* s = "SYSTEM-SECTION";
                const std::filesystem::path file = SettingsFilePath(k.ProgramFolder());
                std::error_code ec;
                std::filesystem::create_directories(file.parent_path(), ec);
                clsINIManager ini;
                // All six keys are written, also those the chosen method does not use, which get
                // the defaults of a new PortBlock. A second ptt line before start-up thus replaces
                // each value the first one wrote.
                ini.WriteValues({{s, "IO-PTT-METHOD", PttMethodWord(p.Method)},
                                 {s, "IO-RIG-MODEL", std::to_string(p.RigModel)},
                                 {s, "IO-RIG-DEVICE", p.RigDevice},
                                 {s, "IO-RIG-SPEED", std::to_string(p.RigSpeed)},
                                 {s, "IO-RIGCTLD-ADDRESS", p.RigctldAddress},
                                 {s, "IO-CM108-DEVICE", p.CM108Device}},
                                file.string());
                return;
            }
            // Fields the line does not give keep their present values: "ptt serial" after "ptt
            // cat" changes Method and leaves the rig model and device in place. The port is
            // reopened second, so that it finds the new fields.
            k.Settings().Port = PttFields(l, k.Settings().Port);
            ReopenKeyingPort(k);
        };
    });

    runner.AddLine("rig", [&rig](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 2);
        const std::string w = Lower(l.words[0]);
        FakePttLink::Outcome outcome;
        if (w == "ok")
            outcome = FakePttLink::Outcome::Ok;
        else if (w == "fail")
            outcome = FakePttLink::Outcome::Fail;
        else if (w == "timeout")
            outcome = FakePttLink::Outcome::Timeout;
        else
            throw ScriptError{"rig needs ok, fail or timeout"};
        const bool once = l.words.size() == 2;
        // Refused while the script is read, so a misspelt "once" cannot end up as a lasting
        // SetOutcome.
        if (once && Lower(l.words[1]) != "once") throw ScriptError{"rig takes only \"once\" after it"};
        return [&rig, outcome, once] {
            if (once)
                rig.QueueOutcome(outcome);
            else
                rig.SetOutcome(outcome);
        };
    });

    runner.AddLine("control", [&runner](const ScriptLine& l) -> std::function<void()> {
        // Any text is passed on: the keyer refuses what it does not know.
        const std::string text = l.rest;
        return [&runner, text] {
            ZelvoControl& k = runner.Keyer();
            const std::optional<ControlRequest> request = ParseControlRequest(text);
            // This answer stands when the text does not parse; the trace line then ends in 1
            // "unknown command" and nothing is carried out.
            ControlAnswer answer{false, "unknown command"};
            if (request) answer = AnswerControlRequest(k, *request);
            runner.Trace("control " + Quoted(text) + " -> " + (answer.accepted ? "0 " : "1 ") +
                         Quoted(answer.text));
            // Comes after the trace line, so that whatever the request causes is traced below its
            // answer.
            if (answer.accepted && request) CarryOutControlRequest(k, *request);
        };
    });
}

}  // namespace vesk
