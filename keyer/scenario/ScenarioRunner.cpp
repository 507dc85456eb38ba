/*
 * Runs a script against the keyer in virtual time and writes a timed trace. Parse turns the script
 * into steps, each an action with its time on the script clock; wait lines move that clock, and
 * commands that are not built in go to the parsers registered with AddLine. Run posts the steps to
 * the event host only after the whole script has parsed, so a script error stops everything before
 * the keyer starts. Control changes and device events come back through observers to Trace, which
 * filters them and puts the time in front.
 */
#include "scenario/AudioLines.h"
#include "scenario/ScenarioRunner.h"

#include <cctype>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "core/CommPortSelector.h"
#include "core/KeyingPort.h"
#include "core/SystemInfo.h"
#include "core/SettingsFiles.h"
#include "core/TransmitSwitch.h"
#include "scenario/MemoryLines.h"
#include "scenario/MenuLines.h"
#include "scenario/MonitorLines.h"
#include "scenario/NewsLines.h"
#include "scenario/OperatorLines.h"
#include "scenario/Reports.h"
#include "scenario/RigLines.h"
#include "scenario/SettingsLines.h"

namespace vesk {

std::string Lower(std::string s) {
    // The cast matters for bytes above 127: where char is signed they would reach std::tolower as
    // negative values, for which its behaviour is undefined.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

void NeedWords(const ScriptLine& line, size_t min, size_t max) {
    // Both limits are inclusive and count the words after the command, so a line with no words at
    // all passes when min is 0.
    if (line.words.size() < min || line.words.size() > max)
        throw ScriptError{"wrong number of words for \"" + line.command + "\""};
}

long ParseNumber(const std::string& word, long min, long max, const char* what) {
    size_t used = 0;
    long v = 0;
    try {
        // stol stops at the first character it cannot use and reports in used how far it got. For
        // "12x" it returns 12 with used 2, and the comparison with the word's length of 3 refuses
        // it below.
        v = std::stol(word, &used);
    } catch (const std::exception&) {
        // Covers both a word without digits and a number too large for long. v is still 0 then,
        // which may lie inside the range, so used has to carry the failure.
        used = 0;
    }
    if (used == 0 || used != word.size() || v < min || v > max)
        throw ScriptError{std::string("bad ") + what + " \"" + word + "\""};
    return v;
}

namespace {

// What opening a port named by "portfail" raises. The keyer's port message
// quotes its text, number and source, so traces show all three: they stay as
// they are.
CommPortError PortFailure(int number) {
    return CommPortError("The port COM" + std::to_string(number) + " cannot be opened", 8002,
                         "FakeKeyingPort");
}

}  // namespace

ScenarioRunner::ScenarioRunner(std::ostream& out, std::ostream& err, std::filesystem::path root)
    : out_(out),
      err_(err),
      root_(std::move(root)),
      media_([this](const std::string& l) { Trace(l); }),
      prompts_([this](const std::string& l) { Trace(l); }),
      desktop_(root_ / ".trash", [this](const std::string& l) { Trace(l); }) {
    port_.SetObserver([this](const PortEvent& e) { Trace(FormatPortEvent(e)); });
    // A scripted run reads back no played samples (only the spans of sound
    // its sound line traces): the card keeps none, so an hour of script
    // costs no memory for them.
    media_.Card().SetPlayedLimit(0);
    // Needs the media layer, the prompts and the host, and must exist before the keyer is built,
    // which gets it by dereferencing the pointer.
    notice_ = std::make_unique<DeviceNotice>(media_.Control(), prompts_, host_);
    // The About box names a fixed system and program file, so that traces
    // do not depend on the machine.
    auto describe = [](SystemDescription& d) {
        DescribeOsRelease("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nVERSION_CODENAME=bookworm\n",
                          "6.1.0-scenario", d);
    };
    // The keyer is handed members of this runner, so it must be created after them and destroyed
    // before them. That is why keyer_ is declared below them in the class; keep that order when
    // adding a part.
    keyer_ = std::make_unique<ZelvoControl>(
        KeyerParts{host_, *notice_, port_, prompts_, window_, root_, FileSettingsRoutines(root_),
                   &desktop_, &rig_, describe, root_ / "VESK-2-VoiceKeyer"});
    // The virtual sound card plays and records as the clock moves on.
    host_.AddTimeListener([this](uint64_t elapsedMs) { media_.ClockAt(elapsedMs); });
    host_.AddStopSource(
        [this](uint64_t now, uint64_t& at) { return media_.NextPlayEnd(now, at); });
    // Added before Startup runs, so control changes made during start-up are traced. Changes made
    // while the keyer was being constructed come too early for it.
    keyer_->Model().AddObserver([this](const Control& c, ControlProperty p) {
        std::string line = TraceLineFor(c, p);
        if (!line.empty()) Trace(line);
    });
    // These calls need a finished keyer, since AddSettingsLines already uses it while registering.
    // If two of them register the same command, the later one wins, because AddLine overwrites the
    // entry.
    AddOperatorLines(*this);
    AddDeviceLines();
    AddMonitorLines(*this);
    AddMemoryLines(*this);
    AddSettingsLines(*this);
    AddNewsLines(*this);
    AddMenuLines(*this);
    AddRigLines(*this);
    AddAudioLines(*this);
}

// DriveSettingsDialog leaves an unload callback on the dialog that calls Trace. Members are
// destroyed in reverse order, so hidden_, which Trace reads, is gone before keyer_ is. An empty
// callback set here keeps the closing dialog from reaching it.
ScenarioRunner::~ScenarioRunner() {
    // A settings dialog still open when the keyer goes is not traced any more.
    if (keyer_ && keyer_->SettingsDialog()) keyer_->SettingsDialog()->OnUnload({});
}

void ScenarioRunner::AddLine(const std::string& command, LineParser parser) {
    lines_[command] = std::move(parser);
}

void ScenarioRunner::Trace(const std::string& line) {
    // The program folder is written as $ROOT, so that a trace does not
    // depend on where the run's folder lies.
    std::string text = line;
    // With a root of /tmp/run, "/tmp/run/a.wav" becomes "$ROOT/a.wav". The search goes on 5
    // characters further, the length of "$ROOT", so inserted text is not searched again. An empty
    // root would match at every position, hence the test.
    const std::string root = root_.string();
    if (!root.empty())
        for (size_t at = text.find(root); at != std::string::npos; at = text.find(root, at + 5))
            text.replace(at, root.size(), "$ROOT");
    // Compared after the folder has been replaced and before the time is added, so a hide text
    // must say $ROOT for the program folder and cannot match on the time.
    for (const std::string& part : hidden_)
        if (text.find(part) != std::string::npos) return;
    out_ << host_.Elapsed() << " " << text << "\n";
}

void ScenarioRunner::AddDeviceLines() {
    AddLine("answer", [this](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        BoxResult r;
        if (!ParseBoxResult(l.words[0], r)) throw ScriptError{"bad answer \"" + l.words[0] + "\""};
        // The action only queues the answer, so the line has to stand in the script before the
        // step that opens the box.
        return [this, r] { prompts_.QueueAnswer(r); };
    });
    AddLine("line", [this](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 2, 2);
        std::string which = l.words[0], state = Lower(l.words[1]);
        // CTS and DSR are compared as written, so "cts" is refused, while the state may be in
        // either case because it went through Lower.
        if ((which != "CTS" && which != "DSR") || (state != "on" && state != "off"))
            throw ScriptError{"line needs CTS|DSR on|off"};
        bool on = state == "on";
        return [this, which, on] {
            if (which == "CTS")
                port_.SetCTS(on);
            else
                port_.SetDSR(on);
        };
    });
    AddLine("switch", [this](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        std::string to = l.words[0];
        if (to != "TX" && to != "RX") throw ScriptError{"switch needs TX or RX"};
        return [this, to] { SwitchTxRx(*keyer_, to); };
    });
    AddLine("media", [this](const ScriptLine& l) -> std::function<void()> {
        // The command is the rest of the line after "media" and one blank.
        if (l.words.empty()) throw ScriptError{"media needs a command"};
        const std::string command = l.rest;
        return [this, command] { media_.SendLine(command); };
    });
    AddLine("capture", [this](const ScriptLine& l) -> std::function<void()> {
        const std::string words = l.rest;
        CaptureSource source;
        std::string error;
        // The parsed source is used for checking only; the action hands the same words to the
        // media layer. That call can still fail when it runs, in which case the reason goes to
        // err_ and the run carries on with its result unchanged.
        if (!ParseCaptureSource(words, source, error)) throw ScriptError{error};
        return [this, words] {
            std::string why;
            if (!media_.CaptureLine(words, why))
                err_ << scriptName_ << ": capture: " << why << "\n";
        };
    });
    AddLine("card", [this](const ScriptLine& l) -> std::function<void()> {
        CardLine card;
        std::string error;
        if (!ParseCardLine(l.rest, card, error)) throw ScriptError{error};
        return [this, card] { media_.CardLineAt(card); };
    });
    // Trace lines holding the text are left out from then on (hide), or
    // written again (show): a long run can leave out its polling.
    AddLine("hide", [this](const ScriptLine& l) -> std::function<void()> {
        if (l.rest.empty()) throw ScriptError{"hide needs a text"};
        const std::string part = l.rest;
        return [this, part] { hidden_.push_back(part); };
    });
    AddLine("show", [this](const ScriptLine& l) -> std::function<void()> {
        if (l.rest.empty()) throw ScriptError{"show needs a text"};
        const std::string part = l.rest;
        // Removes each entry equal to the text, so one show undoes several equal hide lines. The
        // text must be exactly the one given to hide; a part of it removes nothing.
        return [this, part] { std::erase(hidden_, part); };
    });
    AddLine("portfail", [this](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        int n = static_cast<int>(ParseNumber(l.words[0], 1, 16, "port"));
        return [this, n] { port_.FailOpen(n, PortFailure(n)); };
    });
    // The keying port settings chosen again, as the settings dialog and the
    // port menu do it: a number sets IO-PORT, "key" and "vox" set IO-ENABLED;
    // then the port is reopened.
    AddLine("keyingport", [this](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 2);
        // An empty optional means the line did not mention that setting, and the action then
        // leaves it alone. "keyingport 3 vox" sets port 3 and IOEnabled to false; "keyingport key"
        // sets IOEnabled to true and keeps the port number.
        std::optional<int16_t> number;
        std::optional<bool> keyMode;
        for (const std::string& word : l.words) {
            const std::string w = Lower(word);
            if (w == "key" || w == "vox") {
                if (keyMode) throw ScriptError{"keyingport takes one of key and vox"};
                keyMode = w == "key";
            } else {
                if (number) throw ScriptError{"keyingport takes one port number"};
                number = static_cast<int16_t>(ParseNumber(word, 1, 16, "port"));
            }
        }
        return [this, number, keyMode] {
            PortBlock& p = keyer_->Settings().Port;
            if (number) p.PortNumber = *number;
            if (keyMode) p.IOEnabled = *keyMode;
            ReopenKeyingPort(*keyer_);
        };
    });
}

bool ScenarioRunner::Parse(std::istream& script, const std::string& scriptName,
                           std::vector<Step>& steps) {
    // Time in script terms, moved by wait lines alone and stamped on each step. After "wait 500",
    // a line, "wait 250" and another line, the two steps stand at 500 and 750.
    uint64_t clock = 0;
    bool started = false, quit = false;
    std::string text;
    int lineNo = 0;
    while (std::getline(script, text)) {
        ++lineNo;
        // getline leaves the carriage return of a CR LF line ending in the text, where it would
        // otherwise become part of rest.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream in(text);
        ScriptLine line;
        if (!(in >> line.command) || line.command[0] == '#') continue;
        for (std::string w; in >> w;) line.words.push_back(w);
        // Only blanks can precede the first word, so the first match is the command itself.
        // Exactly one character after it is skipped: "hide  a b" with two blanks gives the rest "
        // a b" but the words "a" and "b".
        size_t at = text.find(line.command) + line.command.size();
        line.rest = at < text.size() ? text.substr(at + 1) : std::string();
        const std::string& cmd = line.command;
        try {
            // These two act on the host during parsing and queue no step. They set its starting
            // values, so they are refused once start has been read.
            if (cmd == "clock" || cmd == "tick") {
                if (started) throw ScriptError{"\"" + cmd + "\" only before start"};
                NeedWords(line, 1, 1);
                if (cmd == "tick") {
                    host_.SetStartTickCount(
                        static_cast<uint32_t>(ParseNumber(line.words[0], 0, 4294967295L, "tick")));
                } else {
                    int h, m, s;
                    char c1, c2;
                    std::istringstream t(line.words[0]);
                    // The eof test refuses anything after the seconds: "12:30:15" passes,
                    // "12:30:15x" does not. "12:30" already fails in the extraction, and the range
                    // tests are then skipped, so unread fields are not looked at.
                    if (!(t >> h >> c1 >> m >> c2 >> s) || c1 != ':' || c2 != ':' || h < 0 ||
                        h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || !t.eof())
                        throw ScriptError{"bad clock \"" + line.words[0] + "\""};
                    host_.SetStartTimeOfDay(h, m, s);
                }
                continue;
            }
            if (cmd == "start") {
                NeedWords(line, 0, 0);
                if (started) throw ScriptError{"start given twice"};
                started = true;
                // The clock is still 0 here, because wait is refused before start. Preparing lines
                // therefore carry the same time as the start and come before it only by their
                // place in steps.
                steps.push_back({clock, false, false, [this] { keyer_->Startup(); }});
                continue;
            }
            // Before start only lines that prepare the run: no waits, no quit.
            if (!started && (cmd == "wait" || cmd == "quit"))
                throw ScriptError{"\"" + cmd + "\" before start"};
            if (quit && cmd != "dump") throw ScriptError{"only dump lines may follow quit"};
            if (cmd == "wait") {
                NeedWords(line, 1, 1);
                clock += static_cast<uint64_t>(ParseNumber(line.words[0], 0, 1L << 40, "wait"));
                // Kept even when no step follows, so that a wait at the end of the script still
                // lets the keyer run for that long.
                scriptEnd_ = clock;
                continue;
            }
            if (cmd == "quit") {
                NeedWords(line, 0, 0);
                quit = true;
                steps.push_back({clock, false, false, [this] { keyer_->CloseMainWindow(); }});
                continue;
            }
            if (cmd == "dump") {
                NeedWords(line, 1, 1);
                // Dumps write straight to out_ and not through Trace, so they carry no time and
                // hide does not affect them.
                std::function<void()> action;
                if (line.words[0] == "model")
                    action = [this] { DumpModel(keyer_->Model(), out_); };
                else if (line.words[0] == "settings")
                    action = [this] { DumpSettings(keyer_->Settings(), out_); };
                else if (line.words[0] == "dialog")
                    action = [this] {
                        if (CommPortSelector* d = keyer_->SettingsDialog(); d && d->Loaded())
                            DumpModel(d->Model(), out_);
                        else
                            out_ << "no settings dialog\n";
                    };
                else
                    throw ScriptError{"dump needs model, settings or dialog"};
                // The second field marks a dump that follows quit, which Run holds back until the
                // program has ended.
                steps.push_back({clock, quit, true, action});
                continue;
            }
            // The built-in commands were handled above, so a parser registered under one of their
            // names would not be reached.
            auto parser = lines_.find(cmd);
            if (parser == lines_.end()) throw ScriptError{"unknown line \"" + cmd + "\""};
            // The parser is called now and may throw; only the action it returns waits for its
            // time.
            steps.push_back({clock, false, false, parser->second(line)});
        } catch (const ScriptError& e) {
            // The first bad line ends the parse, so one call reports at most one error.
            err_ << scriptName << ":" << lineNo << ": " << e.message << "\n";
            return false;
        }
    }
    return true;
}

bool ScenarioRunner::CheckScript(std::istream& script, const std::string& scriptName) {
    std::vector<Step> steps;
    // The steps are dropped unrun, but the registered parsers have been called, so a parser must
    // leave its effects to the action it returns.
    return Parse(script, scriptName, steps);
}

int ScenarioRunner::Run(std::istream& script, const std::string& scriptName) {
    std::vector<Step> steps;
    // Kept for messages written by actions, which run long after Parse has returned.
    scriptName_ = scriptName;
    if (!Parse(script, scriptName, steps)) return 2;
    std::vector<char> done(steps.size(), 0);
    for (size_t i = 0; i < steps.size(); ++i) {
        // Left to the last loop, so that these dumps show the state after closing and not one from
        // the middle of it.
        if (steps[i].afterQuit) continue;
        // The posted function refers to steps and done, so neither vector may change size while
        // posted steps can still run.
        host_.Post(steps[i].at, [&steps, &done, i] {
            done[i] = 1;
            steps[i].action();
        });
    }
    // Everything queued, then the script's last wait.
    host_.RunPosted();
    // The posted steps may have carried the clock past the last wait; the maximum keeps the target
    // from lying in the past. With a script end of 5000 and the clock at 3000 the host runs on to
    // 5000.
    if (!host_.ProgramHasEnded()) host_.RunUntil(std::max(scriptEnd_, host_.Elapsed()));
    // Dumps that the end of the program left over still show the final state.
    for (size_t i = 0; i < steps.size(); ++i)
        if (!done[i] && steps[i].isDump) steps[i].action();
    out_.flush();
    return 0;
}

}  // namespace vesk
