#include "store/GroupFolders.h"

#include <algorithm>
#include <system_error>

#include "platform/Desktop.h"
#include "store/GroupNames.h"
#include "store/GroupSections.h"
#include "store/IniText.h"
#include "store/UserSettings.h"
#include "store/clsINIManager.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// True when anything (a file, a folder, a link, even a broken one) has the path.
bool AnythingAt(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool Usable(const fs::path& programFolder, const std::string& name) {
    return CheckGroupName(programFolder, name) == GroupNameFault::None;
}

// A name a group folder may be given now.
bool UsableAsNew(const fs::path& programFolder, const std::string& name) {
    return CheckNewGroupName(programFolder, name) == GroupNameFault::None;
}

// The name of the folder in DVKData that has name without regard to case
// (the name itself when that folder exists); empty when there is none. Group
// names compare that way everywhere else too (the groups file's sections).
std::string FolderNamedNoCase(const fs::path& programFolder, const std::string& name) {
    if (IsFolder(GroupFolderPath(programFolder, name))) return name;
    std::error_code ec;
    for (fs::directory_iterator it(DataFolderPath(programFolder), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        std::error_code typeEc;
        if (EqualsNoCase(entry, name) && it->is_directory(typeEc)) return entry;
    }
    return {};
}

bool MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directory(folder, ec);
    return IsFolder(folder);
}

}  // namespace

fs::path DataFolderPath(const fs::path& programFolder) {
    return programFolder / kDataFolder;
}

fs::path GroupFolderPath(const fs::path& programFolder, const std::string& group) {
    return DataFolderPath(programFolder) / group;
}

std::string MemoryFolderName(int n) {
    return "Message" + std::to_string(n);
}

fs::path MemoryFolderPath(const fs::path& groupPath, int n) {
    return groupPath / MemoryFolderName(n);
}

std::vector<std::string> ListGroupNames(const fs::path& programFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(DataFolderPath(programFolder), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (!it->is_directory(typeEc)) continue;
        // Skips RXMonitor, and links that lead out of the data folder.
        if (!Usable(programFolder, name)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), GroupNameLess);
    return names;
}

bool MakeGroupFolder(const fs::path& programFolder, const std::string& name) {
    if (!UsableAsNew(programFolder, name)) return false;
    if (!MakeFolder(DataFolderPath(programFolder))) return false;
    // A group that exists under another letter case is that group.
    std::string existing = FolderNamedNoCase(programFolder, name);
    if (!existing.empty() && !Usable(programFolder, existing)) return false;
    const fs::path group = GroupFolderPath(programFolder, existing.empty() ? name : existing);
    if (!MakeFolder(group)) return false;
    for (int n = 1; n <= 4; ++n) MakeFolder(MemoryFolderPath(group, n));
    return IsFolder(MemoryFolderPath(group, 4));
}

bool RenameGroupFolder(const fs::path& programFolder, const std::string& oldName,
                       const std::string& newName) {
    if (!Usable(programFolder, oldName) || !UsableAsNew(programFolder, newName)) return false;
    const fs::path from = GroupFolderPath(programFolder, oldName);
    const fs::path to = GroupFolderPath(programFolder, newName);
    // A rename onto an empty folder would replace it: refuse any existing
    // target, also one that differs only in letter case from the new name
    // (unless it is the group itself, whose case is being changed).
    if (!IsFolder(from) || AnythingAt(to)) return false;
    const std::string other = FolderNamedNoCase(programFolder, newName);
    if (!other.empty() && other != oldName) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec && IsFolder(to);
}

bool TrashGroupFolder(const fs::path& programFolder, const std::string& name, Desktop& desktop) {
    if (name.empty() || !Usable(programFolder, name)) return false;
    const fs::path group = GroupFolderPath(programFolder, name);
    if (!IsFolder(group)) return false;
    return desktop.MoveToTrash(group.string());
}

void RemoveGroupSection(const fs::path& programFolder, const std::string& name, GroupState& group) {
    try {
        const std::string file = GroupsFilePath(programFolder).string();
        const std::string section = GroupSectionName(name);
        clsINIManager ini;
        ini.FileName(file);
        for (const auto& key : ini.GetAllKeys(section, file)) ini.DeleteKey(section, key, file);
        ini.DeleteSection(section, file);
    } catch (...) {
        // An unreadable groups file keeps its section; the group is gone anyway.
    }
    group.LastGroup.clear();
}

bool StationIDPresent(const fs::path& programFolder) {
    std::error_code ec;
    return fs::is_regular_file(programFolder / kStationIDFolder / kStationIDFile, ec);
}

}  // namespace vesk
