#pragma once
// The group and message file lists of the main window, as far as start-up
// needs them: listing the groups, selecting a group (its files, values and
// operating mode) and selecting a message file.

#include <string>

#include "store/GroupFolders.h"  // StationIDPresent

namespace vesk {

class ZelvoControl;

// Registers the Click handlers of lstDVKPaths and lstDVKFiles.
void RegisterGroupLists(ZelvoControl& keyer);

// Fills lstDVKPaths with the group folders under DVKData (not "RXMonitor")
// and selects entry 0 (selectFirst) or the entry equal to name without
// regard to case, if any. False when there is no group.
bool ListGroups(ZelvoControl& keyer, const std::string& name, bool selectFirst);

// Fills lstDVKFiles, MessageFiles and the memory lamps for a group folder,
// selecting the entry equal to name (without regard to case) if any.
bool ListMessageFiles(ZelvoControl& keyer, std::string path, const std::string& name);

}  // namespace vesk
