#pragma once
// Push-to-talk over a rig link, and the control command, in a scripted run.

namespace vesk {

class ScenarioRunner;

// Lines: ptt, rig, control (see docs/scenario-runner.md). The stand-in rig
// link is traced as "rig open METHOD FIELDS", "rig ptt 1|0", "rig close" and
// "rig error "TEXT""; a control request as
// "control "REQUEST" -> 0|1 "ANSWER"" before it is carried out.
void AddRigLines(ScenarioRunner& runner);

}  // namespace vesk
