#pragma once
// Loading and saving the settings record: the settings file (sections
// "SYSTEM-SECTION" and "USER-SECTION") and the groups file (one section per
// message group). Every routine opens its own clsINIManager on the file under
// the given program folder, reads or writes its keys in a fixed order and
// drops it. Reads never fail: a missing or unreadable value gives the key's
// default. The values one routine saves land in each file with one
// replacement of it: a save interrupted at any moment leaves the old values
// or the new ones, never a mix. A save that fails changes neither the file
// nor the record, and names the file it could not write.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "store/KeyerSettings.h"

namespace vesk {

class WindowShell;

// The lengths the settings dialog offers, in milliseconds, and the value a
// length outside them becomes there and when the settings are loaded.
struct LengthRange {
    int32_t MinMs, MaxMs, OutsideMs;
};
inline constexpr LengthRange kTXMsgLenRange{4000, 30000, 8000};
inline constexpr LengthRange kRXLoopLenRange{15000, 60000, 15000};
// PTT lead and tail (ms), the transmit time-out and the bulletin limit (s;
// 0 is off for both).
inline constexpr LengthRange kPttTimeRange{0, 1000, 0};
inline constexpr LengthRange kTxTimeOutRange{10, 600, 0};
inline constexpr LengthRange kBulletinTimeOutRange{10, 7200, 0};

// program folder/DVKData/VESK-2.VESK
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder);
// program folder/DVKData/VESK-2-GROUPS.VESK
std::filesystem::path GroupsFilePath(const std::filesystem::path& programFolder);

// USER-SECTION and most of SYSTEM-SECTION, the last group's values into the
// boxes on the way (its OP-MODE is then replaced by SYSTEM-SECTION's). The
// message and loop lengths are brought into their ranges (kTXMsgLenRange,
// kRXLoopLenRange). AUDIO-SECTION too (LoadAudioSettings).
void LoadMainSettings(KeyerSettings& settings, GroupBoxes& boxes,
                      const std::filesystem::path& programFolder);
// AUDIO-SECTION: the three sound devices by name, PTT lead and tail, the
// transmit time-out and the bulletin limit, each brought into its range
// (a time-out outside its range is off).
void LoadAudioSettings(KeyerSettings& settings, const std::filesystem::path& programFolder);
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

// The file a save could not write (the settings file or the groups file);
// nothing when every value was stored.
using UnsavedFile = std::optional<std::filesystem::path>;

// The settings of the main window: USER-SECTION, most of SYSTEM-SECTION and
// the last group's values in the groups file.
UnsavedFile SaveMainSettings(const KeyerSettings& settings, const GroupBoxes& boxes,
                             const std::filesystem::path& programFolder);
// The port block, then closeKeyingPort (when given), which closes the keying
// port if it is open.
UnsavedFile SavePortSettings(const KeyerSettings& settings,
                             const std::filesystem::path& programFolder,
                             const std::function<void()>& closeKeyingPort = {});
// The save at program exit: SaveMainSettings's values and the port block
// land in the settings file together, with one replacement of it (the
// groups file is replaced before it), then closeKeyingPort (when given).
// Killed at any moment, it leaves each file with all its old values or all
// its new ones.
UnsavedFile SaveExitSettings(const KeyerSettings& settings, const GroupBoxes& boxes,
                             const std::filesystem::path& programFolder,
                             const std::function<void()>& closeKeyingPort = {});
// The settings dialog's Apply: SaveFormatSettings's values, the port
// block, the station values (DVK-CALL-SIGN, DVK-ID-PAUSE, DVK-ID-SYNCH as
// the operator chose it) and AUDIO-SECTION in one replacement of the
// settings file, then closeKeyingPort (when given).
UnsavedFile SaveApplySettings(const KeyerSettings& settings,
                              const std::filesystem::path& programFolder,
                              const std::function<void()>& closeKeyingPort = {});
// DVK-RX-INDEX, DVK-TX-INDEX, IO-AUTO-FIND.
UnsavedFile SaveFormatSettings(const KeyerSettings& settings,
                               const std::filesystem::path& programFolder);
// NEWS-MSG, NEWS-PATH, NEWS-VOL.
UnsavedFile SaveNewsSettings(const KeyerSettings& settings,
                             const std::filesystem::path& programFolder);
// OP-MODE and the boxes' texts, unchanged, into the section of
// group.LastGroup (GroupSectionName).
UnsavedFile SaveGroupValues(const GroupState& group, const GroupBoxes& boxes,
                            const std::filesystem::path& programFolder);

// Removes the temporary files that saves interrupted by a kill or a power cut
// left beside the settings file and the groups file. For start-up, once this
// copy of the keyer holds the data folder.
void RemoveStaleSaveFiles(const std::filesystem::path& programFolder);

// Makes the main window topmost or not, as StayOnTop says.
void ApplyStayOnTop(const KeyerSettings& settings, WindowShell& window);

}  // namespace vesk
