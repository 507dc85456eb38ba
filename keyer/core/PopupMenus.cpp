/*
 * Builds the popup menus as lists of items and runs the command of the chosen one. A Show function
 * builds its list, Track hands it to the prompts, and the number that comes back goes to
 * RunMenuCommand, which tests the port and view ranges before the single commands. The number is
 * the only link between an item and its action, so both sides must use the same constants.
 * RegisterPopupMenus connects right-button releases on the window and the two lists to their
 * menus.
 */
#include "core/PopupMenus.h"

#include "core/AboutBox.h"
#include "core/Bulletin.h"
#include "core/CommPortSelector.h"
#include "core/ExternalTools.h"
#include "core/GroupCommands.h"
#include "core/Views.h"
#include "core/Waits.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {

constexpr const char* kAboutText = "About VESK-2 Voice Keyer";
constexpr uint32_t kClosePauseMs = 500;

MenuItem Item(const char* text, int command, bool grayed = false) {
    MenuItem i;
    i.text = text;
    i.command = command;
    i.grayed = grayed;
    return i;
}

// A MenuItem left at its defaults serves as the separator, so new defaults in that type would also
// change the lines between the groups.
MenuItem Separator() {
    return {};
}

// The heading carries kMenuNone, so that only the items inside the submenu lead to a command.
MenuItem Submenu(const char* text, bool grayed, std::vector<MenuItem> items) {
    MenuItem i = Item(text, kMenuNone, grayed);
    i.popup = true;
    i.submenu = std::move(items);
    return i;
}

// Close, the two list commands, Help and About: the lists' menus.
std::vector<MenuItem> ListMenuItems(const char* remove, int removeCommand, const char* rename,
                                    int renameCommand) {
    // Both lists share this layout and differ only in the text and number of the two middle
    // commands.
    return {Item("Close", kMenuClose),         Separator(),
            Item(remove, removeCommand),       Item(rename, renameCommand),
            Separator(),                       Item("Help Contents", kMenuHelpContents),
            Item(kAboutText, kMenuAbout)};
}

// The command runs after TrackPopupMenu has returned, so a handler may open a dialog or close the
// window without the menu still being up.
void Track(ZelvoControl& k, const std::vector<MenuItem>& items) {
    RunMenuCommand(k, k.Prompts().TrackPopupMenu(items));
}

}  // namespace

bool ActivityLampLit(ZelvoControl& k) {
    const ZelvoControls& c = k.C();
    return c.shpXmit->Lit() || c.shpRecord->Lit() || c.shpPlay->Lit();
}

// While busy, Close, Restore and Help Contents stay available and everything else is grayed. The
// vertical toolbar comes before the horizontal one although its number is higher: the command
// carries the style, so the order on screen is free.
std::vector<MenuItem> MainMenuItems(bool busy, const std::vector<PortMenuItem>& ports) {
    // No check marks on the views; grayed items carry none either.
    std::vector<MenuItem> views = {Item("Normal View", kMenuViewBase + 1, busy),
                                   Item("Extended View", kMenuViewBase + 2, busy),
                                   Item("Vertical Toolbar", kMenuViewBase + 4, busy),
                                   Item("Horizontal Toolbar", kMenuViewBase + 3, busy)};
    // Each port item keeps the command number it came with, since RunMenuCommand works out the
    // port from it.
    std::vector<MenuItem> portItems;
    for (const PortMenuItem& p : ports) {
        MenuItem i = Item(p.text.c_str(), p.command, busy);
        i.checked = p.checked && !busy;
        portItems.push_back(i);
    }
    return {Item("Close", kMenuClose),
            Separator(),
            Item("Program Settings", kMenuProgramSettings, busy),
            Separator(),
            Submenu("Select View", busy, std::move(views)),
            Separator(),
            Submenu("Select Comm Port", busy, std::move(portItems)),
            Separator(),
            Item("Minimize", kMenuMinimize, busy),
            Item("Restore", kMenuRestore),
            Separator(),
            Item("Help Contents", kMenuHelpContents),
            Item(kAboutText, kMenuAbout, busy)};
}

std::vector<MenuItem> GroupListMenuItems() {
    return ListMenuItems("Delete Message Group", kMenuDeleteGroup, "Re-Name Message Group",
                         kMenuRenameGroup);
}

std::vector<MenuItem> FileListMenuItems() {
    return ListMenuItems("Delete Message File", kMenuDeleteFile, "Re-Name Message File",
                         kMenuRenameFile);
}

std::vector<MenuItem> BulletinMenuItems() {
    return {Item("Import MP3 File", kMenuImportMP3), Separator(),
            Item("Load MP3 File", kMenuLoadMP3)};
}

void ShowMainMenu(ZelvoControl& k) {
    // Read once, so that the same answer decides both the probing of the ports and the graying,
    // even if a blinking lamp changes in between.
    const bool busy = ActivityLampLit(k);
    // The probe closes the keying port: never while the keyer transmits,
    // records or plays (the port submenu is grayed then anyway).
    std::vector<PortMenuItem> ports;
    if (!busy)
        ports = BuildPortSubmenu(ProbePorts(k.Port(), k.Host()), k.Settings().Port.PortNumber,
                                 k.Port());
    Track(k, MainMenuItems(busy, ports));
}

void ShowGroupListMenu(ZelvoControl& k) {
    Track(k, GroupListMenuItems());
}

void ShowFileListMenu(ZelvoControl& k) {
    Track(k, FileListMenuItems());
}

void ShowBulletinMenu(ZelvoControl& k) {
    Track(k, BulletinMenuItems());
}

void RunMenuCommand(ZelvoControl& k, int command) {
    // The base itself is no port: with a base of 2000, command 2003 selects port 3, and 2000 and
    // 2017 both fall through to the switch.
    if (command > kPortMenuBaseCommand && command <= kPortMenuBaseCommand + 16) {
        SelectPortFromMenu(k, static_cast<int16_t>(command - kPortMenuBaseCommand));
        return;
    }
    // The view commands are 11 to 14, and 14 gives style 4. They lie between kMenuAbout (6) and
    // kMenuDeleteGroup (21); a single command placed among them would be taken for a view and
    // never reach the switch.
    if (command > kMenuViewBase && command <= kMenuViewBase + 4) {
        SelectViewStyle(k, command - kMenuViewBase);
        return;
    }
    switch (command) {
        case kMenuClose:
            CloseKeyer(k);
            break;
        case kMenuProgramSettings:
            ShowProgramSettings(k);
            break;
        case kMenuMinimize:
            SetMainWindowState(k, 1);
            break;
        case kMenuRestore:
            SetMainWindowState(k, 0);
            break;
        case kMenuHelpContents:
            ShowHelpContents(k);
            break;
        case kMenuAbout:
            ShowAboutBox(k);
            break;
        case kMenuDeleteGroup:
            DeleteGroupCommand(k);
            break;
        case kMenuRenameGroup:
            RenameGroupCommand(k);
            break;
        case kMenuDeleteFile:
            DeleteMessageFile(k);
            break;
        case kMenuRenameFile:
            RenameFileCommand(k);
            break;
        case kMenuImportMP3:
            ImportMP3File(k);
            break;
        case kMenuLoadMP3:
            LoadMP3File(k);
            break;
        default:
            break;
    }
}

void CloseKeyer(ZelvoControl& k) {
    WaitMilliseconds(k.Host(), kClosePauseMs);
    k.CloseMainWindow();
}

void SetMainWindowState(ZelvoControl& k, int state) {
    MainWindowHost& w = k.Window();
    if (state == 1 && !w.Minimised()) w.SetMinimised(true);
    // SetMinimised(false) is used for a maximised window too, to bring it to the normal state. A
    // state other than 0 or 1 does nothing.
    if (state == 0 && (w.Minimised() || w.Maximised())) w.SetMinimised(false);
}

void ShowProgramSettings(ZelvoControl& k) {
    // The click goes first, so that the Stop command is given before the dialog opens.
    k.GiveMouseUp("cmdStop", kLeftButton);
    OpenCommPortSelector(k, false);
}

void ShowHelpContents(ZelvoControl& k) {
    // Without desktop services the command does nothing.
    if (Desktop* d = k.DesktopServices()) d->ShowHelp(HelpFilePath(k.ProgramFolder()).string());
}

void ShowAboutBox(ZelvoControl& k) {
    {
        // The inner block ends the life of the box before the main window's state is changed.
        AboutBox box(k);
        box.Load();
        k.Prompts().ShowAboutBox(box);
    }
    MainWindowHost& w = k.Window();
    if (w.Minimised() || w.Maximised()) w.SetMinimised(false);
}

void RegisterPopupMenus(ZelvoControl& k) {
    k.OnFormMouseUp([&k](int button, int, int x, int y) {
        // Tray events arrive as right-button releases as well, even the left double click, so this
        // test lets them through.
        if (button != kRightButton) return;
        if (y == 0) {
            // The tray icon.
            if (x == kTrayRightButtonUp) {
                ShowMainMenu(k);
            } else if (x == kTrayLeftDoubleClick) {
                MainWindowHost& w = k.Window();
                // A double click on the tray icon leaves a maximised window alone; otherwise it
                // switches between minimised and normal.
                if (w.Maximised()) return;
                SetMainWindowState(k, w.Minimised() ? 0 : 1);
            }
            // Without this return a tray event would go on to the test below, where 517 lies
            // between 10 and 3500 and would open the main menu a second time.
            return;
        }
        if (x > 10 && x < 3500) ShowMainMenu(k);
    });
    k.OnMouseUp("lstDVKPaths", [&k](int button, int) {
        if (button == kRightButton) ShowGroupListMenu(k);
    });
    k.OnMouseUp("lstDVKFiles", [&k](int button, int) {
        if (button == kRightButton) ShowFileListMenu(k);
    });
}

}  // namespace vesk
