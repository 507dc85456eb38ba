#pragma once
// Loading and saving the settings record: the settings file (sections
// "SYSTEM-SECTION" and "USER-SECTION") and the groups file (one section per
// message group). Every routine opens its own clsINIManager on the file under
// the given program folder, reads or writes its keys in a fixed order and
// drops it. Reads never fail: a missing or unreadable value gives the key's
// default. Write failures are not reported; the record is not changed.

#include <filesystem>
#include <functional>

#include "store/KeyerSettings.h"

namespace vesk {

class WindowShell;

// program folder/DVKData/VESK-2.VESK
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder);
// program folder/DVKData/VESK-2-GROUPS.VESK
std::filesystem::path GroupsFilePath(const std::filesystem::path& programFolder);

// USER-SECTION and most of SYSTEM-SECTION, the last group's values into the
// boxes on the way (its OP-MODE is then replaced by SYSTEM-SECTION's).
void LoadMainSettings(KeyerSettings& settings, GroupBoxes& boxes,
                      const std::filesystem::path& programFolder);
// NEWS-MSG, NEWS-PATH, NEWS-VOL.
void LoadNewsSettings(KeyerSettings& settings, const std::filesystem::path& programFolder);
// IO-AUTO-FIND, IO-ENABLED, IO-PORT, IO-DTR-ENABLED, IO-RTS-ENABLED,
// IO-DSR-ENABLED, IO-CTS-ENABLED.
void LoadPortSettings(KeyerSettings& settings, const std::filesystem::path& programFolder);
// The groups-file section of group.LastGroup (GroupSectionToRead) into
// group.OpMode and the boxes. A delay outside 1 to 30, a loop count outside 1 to 99 or a text that
// is no number reads as 1.
void LoadGroupValues(GroupState& group, GroupBoxes& boxes,
                     const std::filesystem::path& programFolder);

// The settings written at program exit.
void SaveMainSettings(const KeyerSettings& settings, const GroupBoxes& boxes,
                      const std::filesystem::path& programFolder);
// The port block, then closeKeyingPort (when given), which closes the keying
// port if it is open.
void SavePortSettings(const KeyerSettings& settings, const std::filesystem::path& programFolder,
                      const std::function<void()>& closeKeyingPort = {});
// DVK-RX-INDEX, DVK-TX-INDEX, IO-AUTO-FIND.
void SaveFormatSettings(const KeyerSettings& settings, const std::filesystem::path& programFolder);
// NEWS-MSG, NEWS-PATH, NEWS-VOL.
void SaveNewsSettings(const KeyerSettings& settings, const std::filesystem::path& programFolder);
// OP-MODE and the boxes' texts, unchanged, into the section of
// group.LastGroup (GroupSectionName).
void SaveGroupValues(const GroupState& group, const GroupBoxes& boxes,
                     const std::filesystem::path& programFolder);

// Makes the main window topmost or not, as StayOnTop says.
void ApplyStayOnTop(const KeyerSettings& settings, WindowShell& window);

}  // namespace vesk
