#include "core/GroupLists.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "core/ZelvoControl.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return Lower(a) == Lower(b);
}

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && Lower(s.substr(s.size() - tail.size())) == Lower(tail);
}

// The first ".wav" file of a folder, in name order without regard to case
// (the platform's directory order is not defined here).
std::string FirstWaveFile(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        std::string name = it->path().filename().string();
        if (EndsWithNoCase(name, ".wav")) names.push_back(name);
    }
    if (names.empty()) return {};
    return *std::min_element(names.begin(), names.end(),
                             [](const auto& a, const auto& b) { return Lower(a) < Lower(b); });
}

void SelectGroup(ZelvoControl& k, int index) {
    KeyerSettings& s = k.Settings();
    MainState& st = k.State();
    const SettingsRoutines& io = k.SettingsIo();
    // The group being left keeps its values.
    if (!s.Group.LastGroup.empty() && io.SaveGroupValues)
        io.SaveGroupValues(s.Group, k.BoxesFromModel());
    const std::string name = k.C().lstDVKPaths->Items()[index];
    st.CurrentGroup = name;
    s.Group.LastGroup = name;
    st.CurrentGroupPath = (k.ProgramFolder() / "DVKData" / name).string();
    ListMessageFiles(k, st.CurrentGroupPath, "");
    GroupBoxes boxes = k.BoxesFromModel();
    if (io.LoadGroupValues) {
        io.LoadGroupValues(s.Group, boxes);
        k.BoxesToModel(boxes);
    }
    k.ApplyOperatingMode(s.Group.OpMode);
}

void SelectMessageFile(ZelvoControl& k, int index) {
    const std::string entry = k.C().lstDVKFiles->Items()[index];
    k.State().SelectedMessageName = entry;
    k.Settings().Group.LastMessage = entry;
    k.State().SelectedSlot = index + 1;
}

}  // namespace

void RegisterGroupLists(ZelvoControl& keyer) {
    keyer.OnListClick("lstDVKPaths", [&keyer](int index) { SelectGroup(keyer, index); });
    keyer.OnListClick("lstDVKFiles", [&keyer](int index) { SelectMessageFile(keyer, index); });
}

bool ListGroups(ZelvoControl& k, const std::string& name, bool selectFirst) {
    Control& paths = *k.C().lstDVKPaths;
    paths.ClearItems();
    k.C().lstDVKFiles->ClearItems();
    std::error_code ec;
    for (fs::directory_iterator it(k.ProgramFolder() / "DVKData", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code dec;
        if (!it->is_directory(dec)) continue;
        std::string folder = it->path().filename().string();
        if (folder == "RXMonitor") continue;
        paths.AddItem(folder);
    }
    if (paths.Items().empty()) return false;
    if (selectFirst) {
        k.SelectListEntry("lstDVKPaths", 0);
        return true;
    }
    for (size_t i = 0; i < paths.Items().size(); ++i) {
        if (EqualNoCase(paths.Items()[i], name)) {
            k.SelectListEntry("lstDVKPaths", static_cast<int>(i));
            break;
        }
    }
    return true;
}

bool ListMessageFiles(ZelvoControl& k, std::string path, const std::string& name) {
    ZelvoControls& c = k.C();
    MainState& st = k.State();
    for (int n = 1; n <= 4; ++n) {
        st.MessageFiles[n].clear();
        c.shpMessage[n]->SetLit(false);
    }
    c.lstDVKFiles->ClearItems();
    // A path to a recording stands for its group folder.
    if (EndsWithNoCase(path, ".wav")) path = fs::path(path).parent_path().parent_path().string();
    int remembered = -1;
    for (int n = 1; n <= 4; ++n) {
        std::string file = FirstWaveFile(fs::path(path) / ("Message" + std::to_string(n)));
        if (file.empty()) {
            c.lstDVKFiles->AddItem(" ");
            continue;
        }
        int at = c.lstDVKFiles->AddItem(file.substr(0, file.size() - 4));
        st.MessageFiles[n] = file;
        if (remembered < 0 && EqualNoCase(c.lstDVKFiles->Items()[at], name)) remembered = at;
    }
    for (int n = 1; n <= 4; ++n) {
        if (st.MessageFiles[n].empty()) continue;
        if (n >= 3 && !k.FourMemoryMode()) continue;
        c.shpMessage[n]->SetLit(true);
    }
    if (remembered >= 0) k.SelectListEntry("lstDVKFiles", remembered);
    return !c.lstDVKFiles->Items().empty();
}

bool StationIDPresent(const fs::path& programFolder) {
    std::error_code ec;
    return fs::is_regular_file(programFolder / "StationIDMessage" / "StnID.wav", ec);
}

}  // namespace vesk
