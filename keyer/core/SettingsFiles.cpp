/*
 * Builds a table of settings routines in which each entry forwards to the free function of the
 * same name with the program folder filled in, so callers pass just the settings, groups and
 * boxes.
 */
#include "core/SettingsFiles.h"

#include "store/UserSettings.h"

namespace vesk {

// Each lambda keeps its own copy of the path, so the table stays usable after the argument is
// gone.
SettingsRoutines FileSettingsRoutines(const std::filesystem::path& folder) {
    SettingsRoutines r;
    r.LoadMainSettings = [folder](KeyerSettings& s, GroupBoxes& b) {
        LoadMainSettings(s, b, folder);
    };
    r.LoadNewsSettings = [folder](KeyerSettings& s) { LoadNewsSettings(s, folder); };
    r.SaveNewsSettings = [folder](const KeyerSettings& s) { SaveNewsSettings(s, folder); };
    r.LoadPortSettings = [folder](KeyerSettings& s) { LoadPortSettings(s, folder); };
    r.LoadGroupValues = [folder](GroupState& g, GroupBoxes& b) { LoadGroupValues(g, b, folder); };
    r.SaveGroupValues = [folder](const GroupState& g, const GroupBoxes& b) {
        return SaveGroupValues(g, b, folder);
    };
    // close is handed on uncalled; SaveExitSettings decides about it, and its result goes back to
    // the caller.
    r.SaveExitSettings = [folder](const KeyerSettings& s, const GroupBoxes& b,
                                  const std::function<void()>& close) {
        return SaveExitSettings(s, b, folder, close);
    };
    r.SaveApplySettings = [folder](const KeyerSettings& s, const std::function<void()>& close) {
        return SaveApplySettings(s, folder, close);
    };
    r.SavePortSettings = [folder](const KeyerSettings& s, const std::function<void()>& close) {
        return SavePortSettings(s, folder, close);
    };
    return r;
}

}  // namespace vesk
