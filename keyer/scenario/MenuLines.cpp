#include "scenario/MenuLines.h"

#include "core/PopupMenus.h"
#include "scenario/ScenarioRunner.h"

namespace vesk {

void AddMenuLines(ScenarioRunner& runner) {
    runner.AddLine("tray", [&runner](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        const std::string w = Lower(l.words[0]);
        // A word other than the two names must be a number from 1 to 32767.
        int code = w == "right"      ? kTrayRightButtonUp
                   : w == "dblclick" ? kTrayLeftDoubleClick
                                     : static_cast<int>(ParseNumber(w, 1, 32767, "tray event"));
        // The event code travels in the x position of a mouse release on the form, so "tray right"
        // arrives with x = 517.
        return [&runner, code] { runner.Keyer().FormMouseUp(kRightButton, 0, code, 0); };
    });
    runner.AddLine("window", [&runner](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 0, 1);
        if (l.words.empty()) {
            return [&runner] {
                // Read when the action runs; minimised is reported first should both flags be set.
                const StandInWindow& w = runner.Window();
                runner.Trace(std::string("window ") + (w.minimised   ? "minimised"
                                                       : w.maximised ? "maximised"
                                                                     : "normal"));
            };
        }
        const std::string state = Lower(l.words[0]);
        if (state != "minimised" && state != "maximised" && state != "normal")
            throw ScriptError{"window needs minimised, maximised or normal"};
        return [&runner, state] {
            // Both flags are written each time, so at most one is left set and "normal" clears
            // both.
            runner.Window().minimised = state == "minimised";
            runner.Window().maximised = state == "maximised";
        };
    });
    runner.AddLine("about", [&runner](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        const std::string w = Lower(l.words[0]);
        if (w != "close" && w != "send") throw ScriptError{"about needs close or send"};
        const auto a = w == "send" ? ScriptedPrompts::AboutAnswer::SendEMail
                                   : ScriptedPrompts::AboutAnswer::Close;
        return [&runner, a] { runner.Prompts().QueueAbout(a); };
    });
    runner.AddLine("program", [&runner](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        const std::string name = l.words[0];
        return [&runner, name] { runner.Desktop().AddProgram(name); };
    });
}

}  // namespace vesk
