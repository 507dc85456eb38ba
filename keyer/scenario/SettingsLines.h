#pragma once
// The program settings dialog in a scripted run: the lines that open it and
// act on it, the stand-in port's present, absent and busy ports and its
// modem, and the dialog's trace.

namespace vesk {

class ScenarioRunner;

// Lines: settings click|select|scroll|key, portstate, modem (see
// docs/scenario-runner.md). The dialog, when the keyer shows it, is traced as
// "settings open "CAPTION" modal|modeless", then "settings LINE" for each
// change of its controls, "settings items cboPort [...]" for its port list,
// "settings beep", "settings dropdown cboPort", "settings pointer
// busy|normal" and "settings close". A modal dialog lets the script go on
// inside it; one still open when the script has nothing more is cancelled
// ("settings script ended").
void AddSettingsLines(ScenarioRunner& runner);

}  // namespace vesk
