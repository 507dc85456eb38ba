#pragma once
// Script lines of the message memories: scroll bars moved by the operator,
// and what the next name-and-save dialogs get.

namespace vesk {

class ScenarioRunner;

// scroll NAME VALUE; dialog name TEXT; dialog close.
void AddMemoryLines(ScenarioRunner& runner);

}  // namespace vesk
