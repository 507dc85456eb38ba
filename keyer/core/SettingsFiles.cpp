#include "core/SettingsFiles.h"

#include "store/UserSettings.h"

namespace vesk {

SettingsRoutines FileSettingsRoutines(const std::filesystem::path& folder) {
    SettingsRoutines r;
    r.LoadMainSettings = [folder](KeyerSettings& s, GroupBoxes& b) {
        LoadMainSettings(s, b, folder);
    };
    r.LoadNewsSettings = [folder](KeyerSettings& s) { LoadNewsSettings(s, folder); };
    r.LoadPortSettings = [folder](KeyerSettings& s) { LoadPortSettings(s, folder); };
    r.LoadGroupValues = [folder](GroupState& g, GroupBoxes& b) { LoadGroupValues(g, b, folder); };
    r.SaveGroupValues = [folder](const GroupState& g, const GroupBoxes& b) {
        SaveGroupValues(g, b, folder);
    };
    r.SaveMainSettings = [folder](const KeyerSettings& s, const GroupBoxes& b) {
        SaveMainSettings(s, b, folder);
    };
    r.SaveFormatSettings = [folder](const KeyerSettings& s) { SaveFormatSettings(s, folder); };
    r.SavePortSettings = [folder](const KeyerSettings& s, const std::function<void()>& close) {
        SavePortSettings(s, folder, close);
    };
    return r;
}

}  // namespace vesk
