#pragma once
// The message group commands of the main window: the create button, the two
// name boxes (placeholders, keys, length limits), playing a message from the
// file list, and the rename and delete commands that the list menus give.

#include <string>

namespace vesk {

class ZelvoControl;

inline constexpr const char* kGroupBoxPlaceholder = "Name Message Group";
inline constexpr const char* kFileBoxPlaceholder = "Re-Name Message File";
// Typed names hold at most this many characters once the box warns.
inline constexpr std::size_t kNameLimit = 25;

// Registers the handlers of cmdMakeGroup, txtDVKPath, txtFileName and the
// double-click of lstDVKFiles.
void RegisterGroupCommands(ZelvoControl& keyer);

// Selects the first group list entry that contains name (without regard to
// case; an empty name is in every entry) and gives the list the focus.
// Nothing happens when no entry contains it.
void SelectGroupByName(ZelvoControl& keyer, const std::string& name);

// Moves the group folder to the desktop's trash and lists the groups again
// with the first one selected. False (and the group list unchanged) for an
// empty name, a name that would reach outside the data folder, or when the
// trash refused the folder; the operator is told why unless the name was empty.
bool DeleteDVKFolder(ZelvoControl& keyer, const std::string& name);

// The commands of the list menus.
void RenameGroupCommand(ZelvoControl& keyer);
void RenameFileCommand(ZelvoControl& keyer);
void DeleteGroupCommand(ZelvoControl& keyer);
void DeleteMessageFile(ZelvoControl& keyer);

}  // namespace vesk
