/*
 * Registers the script lines that queue answers for open-file dialogs and popup menus, both taken
 * from the unsplit rest of the line.
 */
#include "scenario/NewsLines.h"

#include "scenario/ScenarioRunner.h"

namespace vesk {

void AddNewsLines(ScenarioRunner& runner) {
    runner.AddLine("file", [&runner](const ScriptLine& l) -> std::function<void()> {
        std::string path = l.rest;
        const std::string root = runner.Keyer().ProgramFolder().string();
        // Five is the length of "$ROOT"; with the folder /k, "$ROOT/a.wav" becomes "/k/a.wav".
        for (auto at = path.find("$ROOT"); at != std::string::npos; at = path.find("$ROOT"))
            path.replace(at, 5, root);
        return [&runner, path] { runner.Prompts().QueueFile(path); };
    });
    runner.AddLine("menu", [&runner](const ScriptLine& l) -> std::function<void()> {
        const std::string item = l.rest;
        return [&runner, item] { runner.Prompts().QueueMenu(item); };
    });
}

}  // namespace vesk
