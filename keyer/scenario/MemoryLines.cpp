/*
 * Registers the script lines that move scroll bars, open the program settings and queue answers
 * for name-and-save dialogs. Words are checked when a line is parsed; the returned action then
 * works on the keyer or the scripted prompts.
 */
#include "scenario/MemoryLines.h"

#include "core/CommPortSelector.h"
#include "scenario/ScenarioRunner.h"

namespace vesk {

void AddMemoryLines(ScenarioRunner& runner) {
    ZelvoControl& k = runner.Keyer();
    runner.AddLine("scroll", [&k](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 2, 2);
        const std::string name = l.words[0];
        // The control is looked up just to reject a wrong name or kind early; the action keeps the
        // name, not this pointer.
        const Control* c = k.Model().Find(name);
        if (!c) throw ScriptError{"no control named \"" + name + "\""};
        if (c->Kind() != ControlKind::ScrollBar)
            throw ScriptError{"\"" + name + "\" is not a scroll bar"};
        int value = static_cast<int>(ParseNumber(l.words[1], -100000, 100000, "value"));
        return [&k, name, value] { k.ScrollTo(name, value); };
    });
    runner.AddLine("dialog", [&runner, &k](const ScriptLine& l) -> std::function<void()> {
        if (!l.words.empty() && l.words[0] == "settings") {
            // The main menu's "Program Settings".
            NeedWords(l, 1, 1);
            return [&k] { OpenProgramSettings(k); };
        }
        if (l.words.empty() || (l.words[0] != "name" && l.words[0] != "close"))
            throw ScriptError{"dialog needs name TEXT, close or settings"};
        DialogAnswer a;
        if (l.words[0] == "name") {
            // The name is the rest of the line after "name" and one blank.
            a.save = true;
            // Five characters are "name" and its blank: "name CQ  DX" gives "CQ  DX" with both
            // blanks kept, and "name" alone gives an empty name.
            a.name = l.rest.size() > 5 ? l.rest.substr(5) : std::string();
        } else {
            NeedWords(l, 1, 1);
        }
        ScriptedPrompts& prompts = runner.Prompts();
        return [&prompts, a] { prompts.QueueDialog(a); };
    });
}

}  // namespace vesk
