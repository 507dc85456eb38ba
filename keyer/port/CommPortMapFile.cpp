// Reading the port-number overrides from the settings file.

#include <filesystem>
#include <system_error>

#include "port/CommPortMap.h"
#include "store/clsINIManager.h"

namespace vesk {

CommPortMap CommPortMap::FromSettingsFile(const std::string& iniFile) {
    // Looking up the map never creates a settings file.
    std::error_code ec;
    if (iniFile.empty() || !std::filesystem::is_regular_file(iniFile, ec)) return CommPortMap();
    std::map<std::string, std::string> keyValues;
    try {
        clsINIManager ini;
        ini.FileName(iniFile);
        for (const auto& key : ini.GetAllKeys(kPortMapSection, ini.FileName()))
            keyValues[key] = ini.GetValue(kPortMapSection, key, "", ini.FileName());
    } catch (const std::exception&) {
        return CommPortMap();
    }
    return CommPortMap(OverridesFromKeys(keyValues));
}

}  // namespace vesk
