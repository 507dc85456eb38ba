#pragma once
// The name-and-save dialog in a scripted run: what the script queued for it
// (a name to type and save, or a press on Close) is done as the operator
// would, and what the dialog shows and does is traced.

#include <deque>
#include <functional>
#include <string>

namespace vesk {

class SaveRXBuffer;

// One queued answer: save under name (typed through the dialog's filter
// into an emptied name box), or close.
struct DialogAnswer {
    bool save = false;
    std::string name;
};

// Runs a loaded dialog to its end: the next queued answer (none: Close);
// a dialog still open afterwards (the RX use stays open after Save) is
// closed. Trace lines: dialog open "CAPTION" "NAME", dialog name "NAME",
// dialog save, dialog close, and "dialog " + each change of its controls.
void DriveSaveRXBuffer(SaveRXBuffer& dialog, std::deque<DialogAnswer>& answers,
                       const std::function<void(const std::string&)>& trace);

}  // namespace vesk
