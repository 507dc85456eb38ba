#include "scenario/ScenarioRunner.h"

#include <cctype>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "core/SettingsFiles.h"
#include "core/TransmitSwitch.h"
#include "scenario/Reports.h"

namespace vesk {

namespace {

struct ScriptError {
    std::string message;
};

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

long ParseNumber(const std::string& word, long min, long max, const char* what) {
    size_t used = 0;
    long v = 0;
    try {
        v = std::stol(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != word.size() || v < min || v > max)
        throw ScriptError{std::string("bad ") + what + " \"" + word + "\""};
    return v;
}

int ParseButton(const std::string& word) {
    static const std::map<std::string, int> buttons = {
        {"left", kLeftButton}, {"right", kRightButton}, {"middle", kMiddleButton}};
    auto it = buttons.find(Lower(word));
    if (it == buttons.end()) throw ScriptError{"bad mouse button \"" + word + "\""};
    return it->second;
}

int ParseMods(const std::string& word) {
    int shift = 0;
    std::stringstream parts(word);
    std::string part;
    while (std::getline(parts, part, '+')) {
        part = Lower(part);
        if (part == "shift")
            shift |= kShiftMask;
        else if (part == "ctrl")
            shift |= kCtrlMask;
        else if (part == "alt")
            shift |= kAltMask;
        else
            throw ScriptError{"bad modifier \"" + part + "\""};
    }
    return shift;
}

// A key word: its key code and the character it types (0: none).
struct Key {
    int code;
    int ascii;
};

Key ParseKey(const std::string& word) {
    static const std::map<std::string, Key> named = {
        {"f1", {kKeyF1, 0}},         {"f2", {kKeyF2, 0}},         {"f3", {kKeyF3, 0}},
        {"f4", {kKeyF4, 0}},         {"esc", {kKeyEscape, 27}},   {"space", {kKeySpace, 32}},
        {"enter", {kKeyReturn, 13}}, {"backspace", {kKeyBack, 8}}};
    auto it = named.find(Lower(word));
    if (it != named.end()) return it->second;
    if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) {
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        char low = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        return {up, low};
    }
    throw ScriptError{"bad key \"" + word + "\""};
}

// The key that types a character, and whether it needs Shift.
Key KeyForChar(char ch, int& shift) {
    unsigned char u = static_cast<unsigned char>(ch);
    shift = std::isupper(u) ? kShiftMask : 0;
    if (std::isalpha(u)) return {std::toupper(u), u};
    return {u, u};
}

}  // namespace

ScenarioRunner::ScenarioRunner(std::ostream& out, std::ostream& err, std::filesystem::path root)
    : out_(out),
      err_(err),
      root_(std::move(root)),
      port_([this](const std::string& l) { Trace(l); }),
      media_([this](const std::string& l) { Trace(l); }),
      prompts_([this](const std::string& l) { Trace(l); }) {
    keyer_ = std::make_unique<ZelvoControl>(KeyerParts{
        host_, media_.Control(), port_, prompts_, window_, root_, FileSettingsRoutines(root_)});
    // The virtual sound card plays and records as the clock moves on.
    host_.AddTimeListener([this](uint64_t elapsedMs) { media_.ClockAt(elapsedMs); });
    keyer_->Model().AddObserver([this](const Control& c, ControlProperty p) {
        std::string line = TraceLineFor(c, p);
        if (!line.empty()) Trace(line);
    });
}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::Trace(const std::string& line) {
    out_ << host_.Elapsed() << " " << line << "\n";
}

bool ScenarioRunner::Parse(std::istream& script, const std::string& scriptName,
                           std::vector<Step>& steps) {
    ZelvoControl& k = *keyer_;
    uint64_t clock = 0;
    bool started = false, quit = false;
    std::string text;
    int lineNo = 0;
    auto control = [&](const std::string& name) {
        if (!k.Model().Find(name)) throw ScriptError{"no control named \"" + name + "\""};
        return name;
    };
    while (std::getline(script, text)) {
        ++lineNo;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream in(text);
        std::string cmd;
        if (!(in >> cmd) || cmd[0] == '#') continue;
        std::vector<std::string> args;
        for (std::string w; in >> w;) args.push_back(w);
        auto need = [&](size_t min, size_t max) {
            if (args.size() < min || args.size() > max)
                throw ScriptError{"wrong number of words for \"" + cmd + "\""};
        };
        try {
            if (cmd == "clock" || cmd == "tick") {
                if (started) throw ScriptError{"\"" + cmd + "\" only before start"};
                need(1, 1);
                if (cmd == "tick") {
                    host_.SetStartTickCount(
                        static_cast<uint32_t>(ParseNumber(args[0], 0, 4294967295L, "tick")));
                } else {
                    int h, m, s;
                    char c1, c2;
                    std::istringstream t(args[0]);
                    if (!(t >> h >> c1 >> m >> c2 >> s) || c1 != ':' || c2 != ':' || h < 0 ||
                        h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || !t.eof())
                        throw ScriptError{"bad clock \"" + args[0] + "\""};
                    host_.SetStartTimeOfDay(h, m, s);
                }
                continue;
            }
            if (cmd == "start") {
                need(0, 0);
                if (started) throw ScriptError{"start given twice"};
                started = true;
                steps.push_back({clock, false, false, [this] { keyer_->Startup(); }});
                continue;
            }
            // Before start only lines that prepare the run: no waits, no quit.
            if (!started && (cmd == "wait" || cmd == "quit"))
                throw ScriptError{"\"" + cmd + "\" before start"};
            if (quit && cmd != "dump") throw ScriptError{"only dump lines may follow quit"};
            std::function<void()> action;
            if (cmd == "quit") {
                need(0, 0);
                quit = true;
                action = [&k] { k.CloseMainWindow(); };
            } else if (cmd == "wait") {
                need(1, 1);
                clock += static_cast<uint64_t>(ParseNumber(args[0], 0, 1L << 40, "wait"));
                if (!quit) scriptEnd_ = clock;
                continue;
            } else if (cmd == "click" || cmd == "press" || cmd == "release") {
                need(1, 2);
                std::string name = control(args[0]);
                int b = args.size() > 1 ? ParseButton(args[1]) : kLeftButton;
                bool down = cmd != "release", up = cmd != "press";
                action = [&k, name, b, down, up] {
                    if (down) k.MouseDown(name, b);
                    if (up) k.MouseUp(name, b);
                };
            } else if (cmd == "dblclick") {
                need(1, 1);
                std::string name = control(args[0]);
                action = [&k, name] {
                    k.MouseDown(name, kLeftButton);
                    k.MouseUp(name, kLeftButton);
                    k.DblClick(name);
                    k.MouseUp(name, kLeftButton);
                };
            } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
                need(1, 2);
                Key key = ParseKey(args[0]);
                int shift = args.size() > 1 ? ParseMods(args[1]) : 0;
                if (key.ascii && std::isalpha(key.ascii) && (shift & kShiftMask))
                    key.ascii = std::toupper(key.ascii);
                bool down = cmd != "keyup", up = cmd != "keydown";
                action = [&k, key, shift, down, up] {
                    if (down) {
                        k.KeyDown(key.code, shift);
                        if (key.ascii && !(shift & (kCtrlMask | kAltMask))) k.KeyPress(key.ascii);
                    }
                    if (up) k.KeyUp(key.code, shift);
                };
            } else if (cmd == "select" || cmd == "dblselect") {
                need(2, 2);
                std::string name = control(args[0]);
                int index = static_cast<int>(ParseNumber(args[1], 0, 1 << 20, "index"));
                bool dbl = cmd == "dblselect";
                action = [&k, name, index, dbl] {
                    k.ListClick(name, index);
                    if (dbl) k.ListDblClick(name, index);
                };
            } else if (cmd == "type") {
                if (args.empty()) throw ScriptError{"type needs a control"};
                std::string name = control(args[0]);
                // The text is the rest of the line after the name and one blank.
                size_t at = text.find(args[0], text.find("type") + 4) + args[0].size();
                std::string typed = at < text.size() ? text.substr(at + 1) : std::string();
                action = [&k, name, typed] {
                    k.SetFocus(name);
                    for (char ch : typed) {
                        int shift = 0;
                        Key key = KeyForChar(ch, shift);
                        k.KeyDown(key.code, shift);
                        k.KeyPress(key.ascii);
                        k.KeyUp(key.code, shift);
                    }
                };
            } else if (cmd == "answer") {
                need(1, 1);
                BoxResult r;
                if (!ParseBoxResult(args[0], r))
                    throw ScriptError{"bad answer \"" + args[0] + "\""};
                action = [this, r] { prompts_.QueueAnswer(r); };
            } else if (cmd == "line") {
                need(2, 2);
                std::string which = args[0], state = Lower(args[1]);
                if ((which != "CTS" && which != "DSR") || (state != "on" && state != "off"))
                    throw ScriptError{"line needs CTS|DSR on|off"};
                bool on = state == "on";
                action = [this, which, on] {
                    if (which == "CTS")
                        port_.SetCTS(on);
                    else
                        port_.SetDSR(on);
                };
            } else if (cmd == "switch") {
                need(1, 1);
                std::string to = args[0];
                if (to != "TX" && to != "RX") throw ScriptError{"switch needs TX or RX"};
                action = [this, to] { SwitchTxRx(*keyer_, to); };
            } else if (cmd == "portfail") {
                need(1, 1);
                int n = static_cast<int>(ParseNumber(args[0], 1, 16, "port"));
                action = [this, n] { port_.FailPort(n); };
            } else if (cmd == "media") {
                // The command is the rest of the line after "media" and one blank.
                if (args.empty()) throw ScriptError{"media needs a command"};
                const std::string command = text.substr(text.find("media") + 6);
                action = [this, command] { media_.SendLine(command); };
            } else if (cmd == "capture") {
                const std::string words = text.substr(text.find("capture") + 7);
                CaptureSource source;
                std::string error;
                if (!ParseCaptureSource(words, source, error)) throw ScriptError{error};
                action = [this, words, scriptName] {
                    std::string why;
                    if (!media_.CaptureLine(words, why))
                        err_ << scriptName << ": capture: " << why << "\n";
                };
            } else if (cmd == "scroll") {
                need(2, 2);
                std::string name = control(args[0]);
                if (k.Model()[name].Kind() != ControlKind::ScrollBar)
                    throw ScriptError{"\"" + name + "\" is not a scroll bar"};
                int value = static_cast<int>(ParseNumber(args[1], -100000, 100000, "value"));
                action = [&k, name, value] { k.ScrollTo(name, value); };
            } else if (cmd == "dialog") {
                if (args.empty() || (args[0] != "name" && args[0] != "close"))
                    throw ScriptError{"dialog needs name TEXT or close"};
                DialogAnswer a;
                if (args[0] == "name") {
                    // The name is the rest of the line after "name" and one blank.
                    size_t at = text.find("name", text.find("dialog") + 6) + 4;
                    a.save = true;
                    a.name = at < text.size() ? text.substr(at + 1) : std::string();
                } else {
                    need(1, 1);
                }
                action = [this, a] { prompts_.QueueDialog(a); };
            } else if (cmd == "dump") {
                need(1, 1);
                if (args[0] == "model")
                    action = [this] { DumpModel(keyer_->Model(), out_); };
                else if (args[0] == "settings")
                    action = [this] { DumpSettings(keyer_->Settings(), out_); };
                else
                    throw ScriptError{"dump needs model or settings"};
                steps.push_back({clock, quit, true, action});
                continue;
            } else {
                throw ScriptError{"unknown line \"" + cmd + "\""};
            }
            steps.push_back({clock, false, false, action});
            scriptEnd_ = clock;
        } catch (const ScriptError& e) {
            err_ << scriptName << ":" << lineNo << ": " << e.message << "\n";
            return false;
        }
    }
    return true;
}

int ScenarioRunner::Run(std::istream& script, const std::string& scriptName) {
    std::vector<Step> steps;
    if (!Parse(script, scriptName, steps)) return 2;
    std::vector<char> done(steps.size(), 0);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].afterQuit) continue;
        host_.Post(steps[i].at, [this, &steps, &done, i] {
            done[i] = 1;
            steps[i].action();
        });
    }
    // Everything queued, then the script's last wait.
    host_.RunPosted();
    if (!host_.ProgramHasEnded()) host_.RunUntil(std::max(scriptEnd_, host_.Elapsed()));
    // Dumps that the end of the program left over still show the final state.
    for (size_t i = 0; i < steps.size(); ++i)
        if (!done[i] && steps[i].isDump) steps[i].action();
    out_.flush();
    return 0;
}

}  // namespace vesk
