#pragma once
// The keyer's popup menus: the main menu (the window's background and the
// tray icon), the menus of the two message lists and the bulletin bar's menu.
// Each is built as a list of items the moment it opens, shown through the
// prompts (the shell draws it, the scenario runner answers it), and the
// command of the chosen item runs once it has closed; a menu dismissed
// without a choice runs nothing. Also the window commands the menus give.

#include <vector>

#include "platform/UserPrompts.h"
#include "port/PortDiscovery.h"

namespace vesk {

class ZelvoControl;

// The command numbers of the menus' items (the port items carry 2000 + n).
enum MenuCommand {
    kMenuNone = 0,
    kMenuClose = 1,
    kMenuProgramSettings = 2,
    kMenuMinimize = 3,
    kMenuRestore = 4,
    kMenuHelpContents = 5,
    kMenuAbout = 6,
    kMenuViewBase = 10,  // + the view style 1 to 4
    kMenuDeleteGroup = 21,
    kMenuRenameGroup = 22,
    kMenuDeleteFile = 31,
    kMenuRenameFile = 32,
    kMenuImportMP3 = 41,
    kMenuLoadMP3 = 42,
};

// The tray icon's events, as the x of a right-button release at y = 0.
inline constexpr int kTrayRightButtonUp = 517;
inline constexpr int kTrayLeftDoubleClick = 515;

// The keyer is busy while the transmit, record or play lamp is lit (a
// blinking lamp only in its lit phase).
bool ActivityLampLit(ZelvoControl& k);

// The menus' items. The main menu's "when idle" items are grayed when busy;
// ports are the "Select Comm Port" submenu's items.
std::vector<MenuItem> MainMenuItems(bool busy, const std::vector<PortMenuItem>& ports);
std::vector<MenuItem> GroupListMenuItems();
std::vector<MenuItem> FileListMenuItems();
std::vector<MenuItem> BulletinMenuItems();

void ShowMainMenu(ZelvoControl& k);
void ShowGroupListMenu(ZelvoControl& k);
void ShowFileListMenu(ZelvoControl& k);
void ShowBulletinMenu(ZelvoControl& k);
// Runs the command of a chosen menu item; kMenuNone and unknown numbers
// (a port number outside 1 to 16 among them) run nothing.
void RunMenuCommand(ZelvoControl& k, int command);

// Pauses 0.5 s while events keep being handled, then closes the main window.
void CloseKeyer(ZelvoControl& k);
// 1 minimises the main window, 0 brings it to its normal state; nothing
// when it is in that state already.
void SetMainWindowState(ZelvoControl& k, int state);
// The Stop command as a left click on cmdStop gives it, then the program
// settings dialog, modeless.
void ShowProgramSettings(ZelvoControl& k);
// The help guide <program folder>/Help/VESK-2 Voice Keyer.md in the help
// window; what that shows when the file is missing is its own affair.
void ShowHelpContents(ZelvoControl& k);
// The About box, modal; afterwards a minimised or maximised main window is
// brought to its normal state.
void ShowAboutBox(ZelvoControl& k);

// The window's background and the tray icon (right-button releases), and
// the two lists' right-button releases.
void RegisterPopupMenus(ZelvoControl& k);

}  // namespace vesk
