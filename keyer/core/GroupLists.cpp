/*
 * Fills the group and message lists and handles a click in either. A click on a group saves the
 * values of the group being left, makes the new one current, lists its files, then loads its
 * values and applies its operating mode. A click on a message only notes its name and memory
 * number. The handlers and the listing functions share MainState and the stored group settings, so
 * the order of steps inside a group change matters.
 */
#include "core/GroupLists.h"

#include "core/GroupCommands.h"
#include "core/ZelvoControl.h"
#include "store/GroupFolders.h"
#include "store/GroupNames.h"
#include "store/GroupSections.h"
#include "store/IniText.h"
#include "store/MessageFiles.h"

namespace vesk {

namespace {

void SelectGroup(ZelvoControl& k, int index) {
    KeyerSettings& s = k.Settings();
    MainState& st = k.State();
    const SettingsRoutines& io = k.SettingsIo();
    // The group being left keeps its values.
    if (!s.Group.LastGroup.empty() && io.SaveGroupValues)
        io.SaveGroupValues(s.Group, k.BoxesFromModel());
    // LastGroup changes only after the save above, which is handed s.Group while it still names
    // the group being left. Changed earlier, the old values would go out under the new name.
    const std::string name = k.C().lstDVKPaths->Items()[index];
    st.CurrentGroup = name;
    s.Group.LastGroup = name;
    st.CurrentGroupPath = GroupFolderPath(k.ProgramFolder(), name).string();
    ListMessageFiles(k, st.CurrentGroupPath, "");
    GroupBoxes boxes = k.BoxesFromModel();
    if (io.LoadGroupValues) {
        io.LoadGroupValues(s.Group, boxes);
        k.BoxesToModel(boxes);
    }
    // Applied after the load, so OpMode is the new group's. Without a load routine the present
    // mode is applied again.
    k.ApplyOperatingMode(s.Group.OpMode);
}

void SelectMessageFile(ZelvoControl& k, int index) {
    const std::string entry = k.C().lstDVKFiles->Items()[index];
    k.State().SelectedMessageName = entry;
    k.Settings().Group.LastMessage = entry;
    // List entries count from 0 and memories from 1: entry 0 is memory 1.
    k.State().SelectedSlot = index + 1;
}

// Group folders whose names differ only in letter case (both made outside
// the keyer, which treats such names as one group) share one section of the
// groups file, and so one set of values. The operator is told once per run
// for each such set, when the group list first shows it.
void TellOfSharedValues(ZelvoControl& k, const std::vector<std::string>& groups) {
    std::vector<std::string>& told = k.State().SharedSectionsTold;
    // The list is sorted without regard to case: such names stand together.
    for (size_t i = 0; i < groups.size();) {
        const std::string section = GroupSectionName(groups[i]);
        // Finds the run of neighbours with one section; end is one past it. If the first two of
        // three groups match, end goes from 1 to 2, end - i is 2 and the next round starts at 2.
        size_t end = i + 1;
        while (end < groups.size() && EqualsNoCase(GroupSectionName(groups[end]), section)) ++end;
        const bool shared = end - i > 1;
        const bool known = FindEntryEqual(told, section) >= 0;
        if (shared && !known) {
            std::string names;
            // Three names join as "DX, Dx and dx", two as "DX and dx".
            for (size_t j = i; j < end; ++j)
                names += (j == i ? "" : j + 1 == end ? " and " : ", ") + groups[j];
            k.Prompts().MessageBox("The message groups " + names +
                                       " differ only in letter case, so they share one set of "
                                       "loops, pauses and operating mode. Rename one of them to "
                                       "give it values of its own.",
                                   "Message Groups", BoxButtons::OK);
            told.push_back(section);
        }
        i = end;
    }
}

}  // namespace

void RegisterGroupLists(ZelvoControl& keyer) {
    keyer.OnListClick("lstDVKPaths", [&keyer](int index) { SelectGroup(keyer, index); });
    keyer.OnListClick("lstDVKFiles", [&keyer](int index) { SelectMessageFile(keyer, index); });
    RegisterGroupCommands(keyer);
}

// Both lists are emptied even when no group is found. True means that groups exist, not that name
// matched one.
bool ListGroups(ZelvoControl& k, const std::string& name, bool selectFirst) {
    Control& paths = *k.C().lstDVKPaths;
    paths.ClearItems();
    k.C().lstDVKFiles->ClearItems();
    const std::vector<std::string> groups = ListGroupNames(k.ProgramFolder());
    for (const std::string& group : groups) paths.AddItem(group);
    if (paths.Items().empty()) return false;
    TellOfSharedValues(k, groups);
    const int index = selectFirst ? 0 : FindEntryEqual(paths.Items(), name);
    if (index >= 0) k.SelectListEntry("lstDVKPaths", index);
    return true;
}

// path is a copy, so a later change to CurrentGroupPath, which SelectGroup passes in, cannot alter
// it here.
bool ListMessageFiles(ZelvoControl& k, std::string path, const std::string& name) {
    ZelvoControls& c = k.C();
    MainState& st = k.State();
    for (int n = 1; n <= 4; ++n) {
        st.MessageFiles[n].clear();
        c.shpMessage[n]->SetLit(false);
    }
    c.lstDVKFiles->ClearItems();
    const MessageListing listing = ReadMessageListing(path, name);
    // Files and MessageFiles use the memory number as index, Entries counts from 0.
    for (int n = 1; n <= 4; ++n) {
        c.lstDVKFiles->AddItem(listing.Entries[n - 1]);
        st.MessageFiles[n] = listing.Files[n];
    }
    const std::array<bool, 4> filled = FilledIndicators(listing, k.FourMemoryMode());
    for (int n = 1; n <= 4; ++n)
        if (filled[n - 1]) c.shpMessage[n]->SetLit(true);
    // Selected last, when the entries, file names and lamps already belong to this folder.
    if (listing.Matched >= 0) k.SelectListEntry("lstDVKFiles", listing.Matched);
    return !c.lstDVKFiles->Items().empty();
}

}  // namespace vesk
