#pragma once
// What the scenario runner prints: trace lines for model changes, and the
// dumps of the model and of the settings record.

#include <ostream>
#include <string>

#include "core/FormModel.h"
#include "scenario/StandIns.h"
#include "store/KeyerSettings.h"

namespace vesk {

// The trace line for one change of a control, or an empty text when that
// change is not traced (positions, list contents, scroll values).
std::string TraceLineFor(const Control& c, ControlProperty p);

// One line per control, design order: NAME enabled= visible= x= y= w= h=
// and, where they apply, lit=, text="…", tooltip="…", value=, items=[…],
// selected=, color=, format=.
void DumpModel(const FormModel& form, std::ostream& out);

// Every field of the settings record as KEY=value: stored fields by their
// key in the settings file, run-time fields by their field name.
void DumpSettings(const KeyerSettings& s, std::ostream& out);

}  // namespace vesk
