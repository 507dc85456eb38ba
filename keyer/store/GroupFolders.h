#pragma once
// The message groups on disk. A group is a folder in programFolder/DVKData
// holding the four memory folders Message1 to Message4; its values are the
// section of the same name in the groups file. Every routine that creates,
// renames or deletes checks the names first (CheckGroupName), so nothing
// outside DVKData is ever changed, whatever name it is given.

#include <filesystem>
#include <string>
#include <vector>

#include "store/KeyerSettings.h"

namespace vesk {

class Desktop;

inline constexpr const char* kDataFolder = "DVKData";
inline constexpr const char* kRXMonitorFolder = "RXMonitor";
inline constexpr const char* kStationIDFolder = "StationIDMessage";
inline constexpr const char* kStationIDFile = "StnID.wav";

// programFolder/DVKData
std::filesystem::path DataFolderPath(const std::filesystem::path& programFolder);
// programFolder/DVKData/group: the group's folder (CurrentGroupPath).
std::filesystem::path GroupFolderPath(const std::filesystem::path& programFolder,
                                      const std::string& group);
// "Message" followed by n.
std::string MemoryFolderName(int n);
// groupPath/Message<n>
std::filesystem::path MemoryFolderPath(const std::filesystem::path& groupPath, int n);

// The names of the group folders, ordered by name without regard to case:
// every folder in DVKData except RXMonitor and links that lead out of
// DVKData; files are not listed. Empty when DVKData is missing or unreadable.
std::vector<std::string> ListGroupNames(const std::filesystem::path& programFolder);

// Creates DVKData, the group folder and its four memory folders as far as
// they are missing (existing ones count as created; a group folder whose
// name differs only in letter case is that group's). True when the fourth
// memory folder exists afterwards. False, creating nothing, for a name that
// CheckNewGroupName refuses.
bool MakeGroupFolder(const std::filesystem::path& programFolder, const std::string& name);

// Gives the group folder oldName the name newName. A plain rename: it fails
// when a file or folder newName exists already (or another group folder of
// that name in another letter case), when oldName is no folder, when
// oldName is refused by CheckGroupName and when newName is refused by
// CheckNewGroupName. The groups file is not changed.
bool RenameGroupFolder(const std::filesystem::path& programFolder, const std::string& oldName,
                       const std::string& newName);

// Moves the group folder to the desktop's trash, from where it can be got
// back. False for an empty or refused name, a name that is no folder, or when
// the desktop reports failure.
bool TrashGroupFolder(const std::filesystem::path& programFolder, const std::string& name,
                      Desktop& desktop);

// Removes every key of the group's section, and the section, from the groups
// file; then empties group.LastGroup.
void RemoveGroupSection(const std::filesystem::path& programFolder, const std::string& name,
                        GroupState& group);

// True when programFolder/StationIDMessage/StnID.wav is a file.
bool StationIDPresent(const std::filesystem::path& programFolder);

}  // namespace vesk
