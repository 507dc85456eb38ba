#include "core/GroupCommands.h"

#include "audio/ShortPath.h"
#include "audio/WaveRecording.h"
#include "core/AudioRouting.h"
#include "core/GroupLists.h"
#include "core/ZelvoControl.h"
#include "platform/Desktop.h"
#include "store/GroupFolders.h"
#include "store/GroupNames.h"
#include "store/IniText.h"
#include "store/MessageFiles.h"

namespace vesk {

namespace {

constexpr const char* kPaths = "lstDVKPaths";
constexpr const char* kFiles = "lstDVKFiles";
constexpr const char* kGroupBox = "txtDVKPath";
constexpr const char* kFileBox = "txtFileName";

constexpr const char* kNameGroupTitle = "Name Message Group";
constexpr const char* kRenameGroupTitle = "Rename Message Group";
constexpr const char* kDeleteGroupTitle = "Delete Message Group";
constexpr const char* kRenameFileTitle = "Rename Message";

void Box(ZelvoControl& k, const std::string& text, const std::string& title) {
    k.Prompts().MessageBox(text, title, BoxButtons::OK);
}

// A typed key as the name filter sees it; codes outside a byte are no name
// characters.
int FilteredKey(int ascii) {
    if (ascii < 0 || ascii > 255) return 0;
    return FilterNameKey(static_cast<int16_t>(ascii));
}

// True when the check passed; otherwise the operator is told why, in a box
// with the given title.
bool Accepted(ZelvoControl& k, GroupNameFault fault, const char* title) {
    if (fault == GroupNameFault::None) return true;
    Box(k, GroupNameFaultText(fault), title);
    return false;
}

// An existing group's name.
bool GroupNameAccepted(ZelvoControl& k, const std::string& name, const char* title) {
    return Accepted(k, CheckGroupName(k.ProgramFolder(), name), title);
}

// A name a group is about to be created with or renamed to (trimmed first,
// TrimGroupName).
bool NewGroupNameAccepted(ZelvoControl& k, const std::string& name, const char* title) {
    return Accepted(k, CheckNewGroupName(k.ProgramFolder(), name), title);
}

// Selects the group just created or renamed: the entry of exactly that name
// (without regard to case) when there is one, so that a group whose name
// merely contains it is not taken instead; else as SelectGroupByName.
void SelectNamedGroup(ZelvoControl& k, const std::string& name) {
    const int exact = FindEntryEqual(k.C().lstDVKPaths->Items(), TrimSpaces(name));
    if (exact < 0) {
        SelectGroupByName(k, name);
        return;
    }
    k.SelectListEntry(kPaths, exact);
    k.SetFocus(kPaths);
}

// Hides a name box; a box that had the focus gives it to the group list.
void HideNameBox(ZelvoControl& k, Control& box) {
    box.SetVisible(false);
    if (k.Model().Focus() != box.Name()) return;
    k.SetFocus(kPaths);
    if (k.Model().Focus() == box.Name()) k.SetFocus("");
}

void MakeGroupButtonUp(ZelvoControl& k, int button) {
    Control& box = *k.C().txtDVKPath;
    box.SetVisible(true);
    if (button != kLeftButton) return;
    if (ContainsNoCase(box.Text(), kGroupBoxPlaceholder)) {
        Box(k, "Please name the message group", kNameGroupTitle);
        k.SetFocus(kGroupBox);
        k.State().MakeGroupMode = true;
        return;
    }
    const std::string name = TrimGroupName(box.Text());
    if (!box.Text().empty() && NewGroupNameAccepted(k, name, kNameGroupTitle) &&
        MakeGroupFolder(k.ProgramFolder(), name)) {
        ListGroups(k, "", false);
        k.State().MakeGroupMode = false;
        k.SetFocus(kPaths);
        k.EnableMemoryButtons();
        SelectNamedGroup(k, name);
    }
    box.SetText(kGroupBoxPlaceholder);
}

// Enter in the group name box outside create mode: the current group gets
// the typed name.
void RenameCurrentGroup(ZelvoControl& k, Control& box) {
    MainState& st = k.State();
    const std::string newName = TrimGroupName(box.Text());
    if (!NewGroupNameAccepted(k, newName, kRenameGroupTitle)) {
        box.SetText(kGroupBoxPlaceholder);
        return;
    }
    if (!RenameGroupFolder(k.ProgramFolder(), st.CurrentGroup, newName)) {
        // The desktop's own file operations say why; here the keyer does.
        Box(k,
            "The message group could not be renamed: a group or file of that name may "
            "exist already.",
            kRenameGroupTitle);
        box.SetText(kGroupBoxPlaceholder);
        return;
    }
    st.CurrentGroup = newName;
    ListGroups(k, "", false);
    SelectNamedGroup(k, newName);
    box.SetText(kGroupBoxPlaceholder);
}

void GroupBoxKeyPress(ZelvoControl& k, int& ascii) {
    Control& box = *k.C().txtDVKPath;
    ascii = FilteredKey(ascii);
    if (ascii == 0) return;
    if (box.Text().size() > kNameLimit && ascii != kKeyBack) {
        Box(k, "Please Limit Group Name to 25 Characters", "Group Name Too Long");
        ascii = 0;
        box.SetText(box.Text().substr(0, kNameLimit));
        return;
    }
    if (ascii != kKeyReturn) return;
    MainState& st = k.State();
    if (!st.MakeGroupMode) {
        RenameCurrentGroup(k, box);
    } else if (!box.Text().empty()) {
        const std::string name = TrimGroupName(box.Text());
        if (!NewGroupNameAccepted(k, name, kNameGroupTitle)) {
            box.SetText(kGroupBoxPlaceholder);  // a refused name is not offered again
        } else if (MakeGroupFolder(k.ProgramFolder(), name)) {
            ListGroups(k, name, false);
            st.MakeGroupMode = false;
            box.SetText(kGroupBoxPlaceholder);
        }
    }
    HideNameBox(k, box);
}

// Enter in the file name box: the selected message gets the typed name.
void RenameSelectedFile(ZelvoControl& k, Control& box) {
    MainState& st = k.State();
    const std::string typed = box.Text();
    const MessageNameFault fault = CheckMessageName(typed);
    if (fault != MessageNameFault::None)
        Box(k, MessageNameFaultText(fault), kRenameFileTitle);
    else
        RenameMessageRecording(k.ProgramFolder(), st.CurrentGroup, st.SelectedSlot,
                               st.SelectedMessageName, typed);
    st.CurrentGroupPath = GroupFolderPath(k.ProgramFolder(), st.CurrentGroup).string();
    ListMessageFiles(k, st.CurrentGroupPath, typed);
    box.SetText(kFileBoxPlaceholder);
    box.SetVisible(false);
    k.SelectListEntry(kFiles, st.SelectedSlot - 1);
    k.SetFocus(kPaths);
    if (k.Model().Focus() == box.Name()) k.SetFocus("");
}

void FileBoxKeyPress(ZelvoControl& k, int& ascii) {
    Control& box = *k.C().txtFileName;
    if (ascii == kKeyReturn) {
        RenameSelectedFile(k, box);
        return;
    }
    ascii = FilteredKey(ascii);
    if (ascii == 0) return;
    if (box.Text().size() > kNameLimit && box.Text().rfind("Re-Name", 0) != 0 &&
        ascii != kKeyBack) {
        Box(k, "Please Limit Name to 25 Characters", "File Name Too Long");
        ascii = 0;
        box.SetText(box.Text().substr(0, kNameLimit));
    }
}

// On focus a box showing its placeholder is emptied; leaving it empty brings
// the placeholder back.
void RegisterPlaceholder(ZelvoControl& k, const char* boxName, const char* placeholder) {
    Control& box = k.Model()[boxName];
    k.OnGotFocus(boxName, [&box, placeholder] {
        if (box.Text() == placeholder) box.SetText("");
    });
    k.OnLostFocus(boxName, [&box, placeholder] {
        if (box.Text().empty()) box.SetText(placeholder);
    });
}

void PlayListedMessage(ZelvoControl& k, int index) {
    const std::string entry = k.C().lstDVKFiles->Items()[index];
    if (EndsWithNoCase(entry, "wav")) return;
    // Listening only: the file plays on the sound card, nothing is keyed. A
    // file that is gone has no device name, and the play fails.
    PlayNextOn(k, OutputRole::Monitor);
    MCICommands(k.Media()).MciPlayLocal(
        GetShortPath(MessageFilePath(k.State().CurrentGroupPath, index + 1, entry).string()));
}

void RestoreIfMinimised(ZelvoControl& k) {
    if (k.Window().Minimised()) k.Window().SetMinimised(false);
}

}  // namespace

void RegisterGroupCommands(ZelvoControl& k) {
    k.OnMouseUp("cmdMakeGroup", [&k](int button, int) { MakeGroupButtonUp(k, button); });
    k.OnKeyPress(kGroupBox, [&k](int& ascii) { GroupBoxKeyPress(k, ascii); });
    k.OnKeyPress(kFileBox, [&k](int& ascii) { FileBoxKeyPress(k, ascii); });
    RegisterPlaceholder(k, kGroupBox, kGroupBoxPlaceholder);
    RegisterPlaceholder(k, kFileBox, kFileBoxPlaceholder);
    k.OnListDblClick(kFiles, [&k](int index) { PlayListedMessage(k, index); });
}

void SelectGroupByName(ZelvoControl& k, const std::string& name) {
    const int index = FindEntryContaining(k.C().lstDVKPaths->Items(), name);
    if (index < 0) return;
    k.SelectListEntry(kPaths, index);
    k.SetFocus(kPaths);
}

bool DeleteDVKFolder(ZelvoControl& k, const std::string& name) {
    if (name.empty()) return false;
    if (!GroupNameAccepted(k, name, kDeleteGroupTitle)) return false;
    Desktop* desktop = k.DesktopServices();
    if (desktop == nullptr || !TrashGroupFolder(k.ProgramFolder(), name, *desktop)) {
        Box(k, "The message group " + name + " could not be moved to the trash.",
            "Folder Deletion Error");
        return false;
    }
    ListGroups(k, "", true);
    return true;
}

void RenameGroupCommand(ZelvoControl& k) {
    if (k.Prompts().MessageBox("Type a new Message Group Name then press Enter", kRenameGroupTitle,
                               BoxButtons::OKCancel) != BoxResult::OK)
        return;
    // Enter in the box renames, even after an unfinished create.
    k.State().MakeGroupMode = false;
    k.C().txtDVKPath->SetVisible(true);
    k.SetFocus(kGroupBox);
}

void RenameFileCommand(ZelvoControl& k) {
    if (k.Prompts().MessageBox("Type a new Message Name then press Enter", kRenameFileTitle,
                               BoxButtons::OKCancel) != BoxResult::OK)
        return;
    k.C().txtFileName->SetVisible(true);
    k.SetFocus(kFileBox);
}

void DeleteGroupCommand(ZelvoControl& k) {
    if (k.Prompts().MessageBoxWithDefault("Delete Selected Message Group?", kDeleteGroupTitle,
                                          BoxButtons::OKCancel, BoxIcon::None, 2) != BoxResult::OK)
        return;
    MainWindowHost& window = k.Window();
    if (k.Settings().Window.StayOnTop && !window.Minimised()) window.SetMinimised(true);
    const Control& paths = *k.C().lstDVKPaths;
    const std::string name = paths.Selected() >= 0 ? paths.Items()[paths.Selected()] : "";
    if (DeleteDVKFolder(k, name)) RemoveGroupSection(k.ProgramFolder(), name, k.Settings().Group);
    if (paths.Items().empty()) {
        MainState& st = k.State();
        for (int n = 1; n <= 4; ++n) {
            st.MessageFiles[n].clear();
            k.C().shpMessage[n]->SetLit(false);
        }
        // No group is left to record into or send from.
        st.CurrentGroup.clear();
        st.CurrentGroupPath.clear();
        k.EnableMemoryButtons();
    }
    RestoreIfMinimised(k);
}

void DeleteMessageFile(ZelvoControl& k) {
    if (k.Prompts().MessageBox("Delete Selected Message File?", "File Delete!",
                               BoxButtons::YesNo) != BoxResult::Yes)
        return;
    const Control& files = *k.C().lstDVKFiles;
    const int index = files.Selected();
    if (index >= 0 && !EndsWithNoCase(files.Items()[index], "wav")) {
        const std::string& group = k.State().CurrentGroup;
        DeleteMessageRecording(k.ProgramFolder(), group, index + 1, files.Items()[index]);
        ListMessageFiles(k, GroupFolderPath(k.ProgramFolder(), group).string(), "");
    }
    RestoreIfMinimised(k);
}

}  // namespace vesk
