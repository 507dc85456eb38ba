/*
 * Turns script lines for mouse, keyboard, lists and typing into the calls that the keyer's form
 * gets from a real operator. Each handler resolves names, buttons, keys and modifiers while
 * parsing, so mistakes are thrown before anything is sent, and returns an action that makes the
 * calls in order. Several commands share one handler, which tells them apart by the line's command
 * word.
 */
#include "scenario/OperatorLines.h"

#include <cctype>
#include <map>
#include <sstream>

#include "scenario/ScenarioRunner.h"

namespace vesk {

namespace {

int ParseButton(const std::string& word) {
    static const std::map<std::string, int> buttons = {
        {"left", kLeftButton}, {"right", kRightButton}, {"middle", kMiddleButton}};
    // Case does not matter here, as the word is lowered before the look-up.
    auto it = buttons.find(Lower(word));
    if (it == buttons.end()) throw ScriptError{"bad mouse button \"" + word + "\""};
    return it->second;
}

int ParseMods(const std::string& word) {
    int shift = 0;
    std::stringstream parts(word);
    std::string part;
    // Parts are joined by "+": "ctrl+shift" gives both masks, and naming one twice changes
    // nothing. An empty part, as in "ctrl++alt", is refused.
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

// A key: its key code and the character it types (0: none).
struct Key {
    // For a letter this is the upper-case character, so "a" and "A" are the same key.
    int code;
    int ascii;
};

Key ParseKey(const std::string& word) {
    static const std::map<std::string, Key> named = {
        {"f1", {kKeyF1, 0}},         {"f2", {kKeyF2, 0}},         {"f3", {kKeyF3, 0}},
        {"f4", {kKeyF4, 0}},         {"esc", {kKeyEscape, 27}},   {"space", {kKeySpace, 32}},
        {"enter", {kKeyReturn, 13}}, {"backspace", {kKeyBack, 8}}};
    // Named keys are tried first and in any case; after them just single letters are accepted, so
    // a digit is refused.
    auto it = named.find(Lower(word));
    if (it != named.end()) return it->second;
    if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) {
        unsigned char u = static_cast<unsigned char>(word[0]);
        // The typed character starts in lower case even for "A"; the shift modifier raises it
        // later.
        return {std::toupper(u), std::tolower(u)};
    }
    throw ScriptError{"bad key \"" + word + "\""};
}

// The key that types a character, and whether it needs Shift.
Key KeyForChar(char ch, int& shift) {
    unsigned char u = static_cast<unsigned char>(ch);
    // Just upper-case letters ask for Shift. 'a' gives code 65, character 97 and no Shift; 'A'
    // gives code 65, character 65 and Shift. Other characters serve as their own key code.
    shift = std::isupper(u) ? kShiftMask : 0;
    if (std::isalpha(u)) return {std::toupper(u), u};
    return {u, u};
}

}  // namespace

void AddOperatorLines(ScenarioRunner& runner) {
    ZelvoControl& k = runner.Keyer();
    // Checks the name at parse time and hands it back, so that the actions can address the control
    // by name.
    auto control = [&k](const std::string& name) {
        if (!k.Model().Find(name)) throw ScriptError{"no control named \"" + name + "\""};
        return name;
    };
    auto mouse = [&k, control](const ScriptLine& l) -> std::function<void()> {
        // The window's own name: the background at X, Y (client pixels);
        // only its release is handled.
        if (!l.words.empty() && l.words[0] == k.Model().Name()) {
            NeedWords(l, 4, 4);
            int b = ParseButton(l.words[1]);
            int x = static_cast<int>(ParseNumber(l.words[2], -32768, 32767, "x"));
            int y = static_cast<int>(ParseNumber(l.words[3], -32768, 32767, "y"));
            if (l.command == "press") return [] {};
            return [&k, b, x, y] { k.FormMouseUp(b, 0, x, y); };
        }
        NeedWords(l, 1, 2);
        std::string name = control(l.words[0]);
        // The left button is assumed when none is named.
        int b = l.words.size() > 1 ? ParseButton(l.words[1]) : kLeftButton;
        // Neither test excludes "click", so it does both halves; "press" only goes down and
        // "release" only up.
        bool down = l.command != "release", up = l.command != "press";
        return [&k, name, b, down, up] {
            if (down) k.MouseDown(name, b);
            if (up) k.MouseUp(name, b);
        };
    };
    runner.AddLine("click", mouse);
    runner.AddLine("press", mouse);
    runner.AddLine("release", mouse);
    // The pointer moved over a control (its tool tip is set then).
    runner.AddLine("hover", [&k, control](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        std::string name = control(l.words[0]);
        return [&k, name] { k.MouseMove(name); };
    });
    runner.AddLine("dblclick", [&k, control](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        // The window's own name: a double click on its background.
        if (l.words[0] == k.Model().Name()) return [&k] { k.FormDblClick(); };
        std::string name = control(l.words[0]);
        return [&k, name] {
            // The second press of a double click arrives as the DblClick call itself, hence two
            // releases but a single MouseDown.
            k.MouseDown(name, kLeftButton);
            k.MouseUp(name, kLeftButton);
            k.DblClick(name);
            k.MouseUp(name, kLeftButton);
        };
    });
    auto key = [&k](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 2);
        Key key = ParseKey(l.words[0]);
        int shift = l.words.size() > 1 ? ParseMods(l.words[1]) : 0;
        // Key codes stay as they are and just the typed character changes: "a shift" sends code 65
        // with character 65 instead of 97.
        if (std::isalpha(key.ascii) && (shift & kShiftMask)) key.ascii = std::toupper(key.ascii);
        // "key" gives both halves, "keydown" and "keyup" one each.
        bool down = l.command != "keyup", up = l.command != "keydown";
        return [&k, key, shift, down, up] {
            if (down) {
                k.KeyDown(key.code, shift);
                // A key with character 0, such as F1, types nothing, and neither does one held
                // with Ctrl or Alt.
                if (key.ascii && !(shift & (kCtrlMask | kAltMask))) k.KeyPress(key.ascii);
            }
            if (up) k.KeyUp(key.code, shift);
        };
    };
    runner.AddLine("key", key);
    runner.AddLine("keydown", key);
    runner.AddLine("keyup", key);
    auto select = [&k, control](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 2, 2);
        std::string name = control(l.words[0]);
        int index = static_cast<int>(ParseNumber(l.words[1], 0, 1 << 20, "index"));
        bool dbl = l.command == "dblselect";
        return [&k, name, index, dbl] {
            // The click comes first in both commands, so a double click acts on an entry that has
            // already been clicked.
            k.ListClick(name, index);
            if (dbl) k.ListDblClick(name, index);
        };
    };
    runner.AddLine("select", select);
    runner.AddLine("dblselect", select);
    runner.AddLine("type", [&k, control](const ScriptLine& l) -> std::function<void()> {
        if (l.words.empty()) throw ScriptError{"type needs a control"};
        std::string name = control(l.words[0]);
        // The text is the rest of the line after the name and one blank;
        // the name is the first word of the rest, whatever blanks lead it.
        const size_t nameAt = l.rest.find_first_not_of(" \t\v\f\r");
        // For a rest of "  Memo hi" the name starts at 2 and is 4 long, so the text starts at 7
        // and is "hi".
        const size_t textAt = nameAt + l.words[0].size() + 1;
        // With nothing after the name the start lies past the end, and an empty text is typed: the
        // control just gets the focus.
        std::string typed = textAt <= l.rest.size() ? l.rest.substr(textAt) : std::string();
        return [&k, name, typed] {
            // Focus moves first, because the key calls below name no control.
            k.SetFocus(name);
            for (char ch : typed) {
                int shift = 0;
                Key key = KeyForChar(ch, shift);
                k.KeyDown(key.code, shift);
                k.KeyPress(key.ascii);
                k.KeyUp(key.code, shift);
            }
        };
    });
}

}  // namespace vesk
