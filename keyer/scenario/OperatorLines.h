#pragma once
// The script lines of the operator: mouse, keys, lists and typing.

namespace vesk {

class ScenarioRunner;
void AddOperatorLines(ScenarioRunner& runner);

}  // namespace vesk
