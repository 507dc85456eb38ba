#pragma once
// Typed names of message groups and message files: the key filter of the
// name boxes, the checks that keep every name inside the data folder, and
// the matching of names against list entries.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The character filter for every typed group, file or saved-loop name: the
// key code passes unchanged when it is Backspace, Tab, line feed, Enter,
// Escape, space, "!", "#", "$", "%", "&", "'", "-", ".", a digit, "@", a
// letter or "~"; every other code becomes 0, which discards the key.
int16_t FilterNameKey(int16_t keyCode);

// Why a name cannot be used for a message group folder.
enum class GroupNameFault {
    None,
    Empty,      // empty or only blanks
    DotName,    // "." or ".."
    Separator,  // holds "/" (or a NUL), so it would name a folder elsewhere
    Reserved,   // "RXMonitor", the folder of saved receive recordings
    Outside,    // the folder resolves (through a link) outside DVKData, or to DVKData itself
    // Only for a new group name (CheckNewGroupName):
    Hidden,     // begins with ".": the file manager would hide the folder
    Untrimmed,  // ends in a blank or a dot, which the folder or the settings would lose
};

// Checks the name of a group folder under programFolder/DVKData. Nothing on
// disk is changed.
GroupNameFault CheckGroupName(const std::filesystem::path& programFolder, std::string_view name);

// The group name a typed name stands for: without leading and trailing
// blanks, and without trailing dots (Windows drops them from folder names,
// and the settings file would read the name back trimmed, so the group would
// not be found again). A name that begins with "." is only trimmed of blanks:
// it is refused anyway, and the check then says why.
std::string TrimGroupName(std::string_view typed);

// Checks a name for a group folder about to be created or renamed to:
// CheckGroupName's checks, then a name that begins with "." (Hidden) or is
// not as TrimGroupName gives it (Untrimmed) is refused too. Existing group
// folders named so are still listed and used.
GroupNameFault CheckNewGroupName(const std::filesystem::path& programFolder, std::string_view name);

// True when path, with every link resolved, lies inside
// programFolder/DVKData (not the folder itself).
bool ResolvesInsideDataFolder(const std::filesystem::path& programFolder,
                              const std::filesystem::path& path);

// The text of the message box that refuses a group name (empty for None).
std::string GroupNameFaultText(GroupNameFault fault);

// Why a name cannot be used for a message file.
enum class MessageNameFault {
    None,
    Empty,      // no name at all: the file would be called ".wav"
    Hidden,     // begins with ".": the file would be hidden and no longer listed
    Separator,  // holds "/" (or a NUL)
};

MessageNameFault CheckMessageName(std::string_view name);
std::string MessageNameFaultText(MessageNameFault fault);

// ASCII comparison without regard to letter case, for list entries.
bool ContainsNoCase(std::string_view text, std::string_view part);
bool EndsWithNoCase(std::string_view text, std::string_view tail);

// Index of the first entry that contains name without regard to case (an
// empty name is contained in every entry); -1 when none does.
int FindEntryContaining(const std::vector<std::string>& entries, std::string_view name);
// Index of the first entry equal to name without regard to case; -1 when none is.
int FindEntryEqual(const std::vector<std::string>& entries, std::string_view name);

// Orders names without regard to case, as the group list shows them; names
// that differ only in case keep byte order.
bool GroupNameLess(const std::string& a, const std::string& b);

}  // namespace vesk
