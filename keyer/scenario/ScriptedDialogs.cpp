/*
 * Plays the operator for the name-and-save dialog, taking at most one queued answer per dialog and
 * tracing each step.
 */
#include "scenario/ScriptedDialogs.h"

#include "core/SaveRXBuffer.h"
#include "scenario/Reports.h"
#include "scenario/StandIns.h"

namespace vesk {

void DriveSaveRXBuffer(SaveRXBuffer& dialog, std::deque<DialogAnswer>& answers,
                       const std::function<void(const std::string&)>& trace) {
    auto out = [&](const std::string& line) {
        if (trace) trace(line);
    };
    out("dialog open " + Quoted(dialog.Caption()) + " " + Quoted(dialog.Name()));
    // The name box's text is traced once typing is over, not per character.
    bool typing = false;
    const int observer = dialog.Model().AddObserver([&](const Control& c, ControlProperty p) {
        if (typing && c.Name() == "txtMCIFileName" && p == ControlProperty::Text) return;
        const std::string line = TraceLineFor(c, p);
        if (!line.empty()) out("dialog " + line);
    });
    if (!answers.empty()) {
        // Taken off the queue before it is used, so the next dialog gets the next answer. An
        // answer without save does nothing here and leaves the dialog to the close below.
        DialogAnswer a = answers.front();
        answers.pop_front();
        if (a.save) {
            typing = true;
            dialog.TypeName(a.name);
            typing = false;
            out("dialog name " + Quoted(dialog.Name()));
            out("dialog save");
            dialog.ClickSave();
        }
    }
    if (dialog.Loaded()) {
        out("dialog close");
        dialog.ClickClose();
    }
    // The observer refers to typing and out, which are locals of this function, so it must be gone
    // before the return.
    dialog.Model().RemoveObserver(observer);
}

}  // namespace vesk
