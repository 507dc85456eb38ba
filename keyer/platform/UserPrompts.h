#pragma once
// Message boxes and modal choices: the logic asks, the shell (or a test, or
// the scenario runner's queued answers) returns what the operator chose.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

class AboutBox;
class CommPortSelector;
class SaveRXBuffer;

// One item of a popup menu. An item without text is a separator.
struct MenuItem {
    std::string text;
    int command = 0;       // what the menu answers when the item is chosen
    bool grayed = false;   // shown, but cannot be chosen
    bool checked = false;  // carries a check mark
    bool popup = false;    // opens the submenu below instead of a command
    std::vector<MenuItem> submenu;
    bool operator==(const MenuItem&) const = default;
};

// The open-file dialog's settings.
struct OpenFileRequest {
    std::string title;
    // Pairs of a description and its patterns, all separated by "|":
    // "MP3 Files (*.mp3)|*.mp3".
    std::string filter;
    std::string defaultExtension;  // added to a typed name without one
    std::string initialName;       // the name box's text ("news.mp3", "*.mp3")
    std::string initialFolder;     // empty: the dialog's own choice
    bool fileMustExist = false;
    bool multiSelect = false;      // several files may be chosen
    bool readOnly = false;         // the read-only box starts ticked
    bool hideReadOnly = true;      // no read-only box
    int filterIndex = 1;           // the pair shown first, from 1
};

// What the open-file dialog answers: no files when the operator cancelled.
struct OpenFileAnswer {
    std::vector<std::string> files;  // full paths
    int filterIndex = 1;             // the pair in use, from 1
    bool readOnly = false;           // the read-only box ticked
};

// A progress display of a long operation (a file copy), shown while it
// lives.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // Shows done of total; false once the operator has asked to cancel.
    virtual bool Advance(std::uint64_t done, std::uint64_t total) = 0;
};

enum class BoxButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class BoxIcon { None, Information, Exclamation, Critical, Question };
enum class BoxResult { OK, Cancel, Yes, No, Retry };

// The title a box shows when it has none of its own.
inline constexpr const char* kProgramTitle = "VESK-2 Voice Keyer";

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // Shows a modal message box and returns the button pressed. An empty
    // title means the program's title. The first button is the default.
    virtual BoxResult MessageBox(const std::string& text, const std::string& title = {},
                                 BoxButtons buttons = BoxButtons::OK,
                                 BoxIcon icon = BoxIcon::None) = 0;
    // The same with another default button: defaultButton (1 to 3) is the
    // button that Enter presses, counted from the left. Prompts that cannot
    // show a default button other than the first need not override it.
    virtual BoxResult MessageBoxWithDefault(const std::string& text, const std::string& title,
                                            BoxButtons buttons, BoxIcon icon, int defaultButton) {
        (void)defaultButton;
        return MessageBox(text, title, buttons, icon);
    }
    // Shows the program settings dialog CommPortSelector, owned by the main
    // window: the prompts observe its model, call its Load(), and show it.
    // A modal dialog (dialog.Modal()) blocks the main window and returns
    // once the dialog has closed; a modeless one returns at once. A dialog
    // already shown comes forward. Prompts without the dialog leave it as
    // it is: nothing opens.
    virtual void ShowCommPortSelector(CommPortSelector& /*dialog*/) {}
    // Shows the loaded name-and-save dialog modally over the main window and
    // returns once it has been unloaded. Prompts without the dialog leave it
    // as it is: the caller closes a dialog that is still loaded.
    virtual void ShowSaveRXBuffer(SaveRXBuffer& /*dialog*/) {}
    // The open-file dialog, owned by the main window: the chosen file's
    // path, empty when the operator cancelled. Prompts without the dialog
    // answer as cancelled.
    virtual std::string GetOpenFileName(const OpenFileRequest& /*request*/) { return {}; }
    // The same dialog with all it can answer. Prompts that answer one path
    // need not override it.
    virtual OpenFileAnswer ShowOpenFileDialog(const OpenFileRequest& request) {
        OpenFileAnswer a;
        a.filterIndex = request.filterIndex;
        a.readOnly = request.readOnly;
        std::string path = GetOpenFileName(request);
        if (!path.empty()) a.files.push_back(std::move(path));
        return a;
    }
    // A progress display titled title; none (null) from prompts that show
    // no progress.
    virtual std::unique_ptr<ProgressDisplay> ShowProgress(const std::string& /*title*/) {
        return nullptr;
    }
    // A popup menu at the pointer: the index of the chosen item, -1 when
    // none was chosen. An empty item is a separator. Prompts without menus
    // answer -1.
    virtual int ShowPopupMenu(const std::vector<std::string>& /*items*/) { return -1; }
    // A popup menu at the pointer, tracked until the operator chooses an
    // item or dismisses it: the chosen item's command, 0 when none was
    // chosen. Grayed items and items with a submenu cannot be chosen
    // themselves. Prompts that show only plain menus need not override it:
    // the top level then shows through ShowPopupMenu.
    virtual int TrackPopupMenu(const std::vector<MenuItem>& items) {
        std::vector<std::string> texts;
        for (const MenuItem& i : items) texts.push_back(i.text);
        const int chosen = ShowPopupMenu(texts);
        if (chosen < 0 || chosen >= static_cast<int>(items.size())) return 0;
        const MenuItem& item = items[static_cast<std::size_t>(chosen)];
        return item.grayed || item.popup ? 0 : item.command;
    }
    // Shows the loaded About box modally over the main window and returns
    // once it has closed. Prompts without the box close it at once.
    virtual void ShowAboutBox(AboutBox& /*box*/) {}
};

// The buttons of a box, left to right.
inline int ButtonCount(BoxButtons b) {
    switch (b) {
        case BoxButtons::OK:
            return 1;
        case BoxButtons::YesNoCancel:
            return 3;
        default:
            return 2;
    }
}

inline BoxResult ButtonAt(BoxButtons b, int position) {
    switch (b) {
        case BoxButtons::OK:
            return BoxResult::OK;
        case BoxButtons::OKCancel:
            return position == 1 ? BoxResult::OK : BoxResult::Cancel;
        case BoxButtons::YesNo:
            return position == 1 ? BoxResult::Yes : BoxResult::No;
        case BoxButtons::YesNoCancel:
            return position == 1   ? BoxResult::Yes
                   : position == 2 ? BoxResult::No
                                   : BoxResult::Cancel;
        case BoxButtons::RetryCancel:
            return position == 1 ? BoxResult::Retry : BoxResult::Cancel;
    }
    return BoxResult::OK;
}

// What a box answers when the operator just presses Enter.
inline BoxResult DefaultResult(BoxButtons b, int defaultButton) {
    if (defaultButton < 1 || defaultButton > ButtonCount(b)) defaultButton = 1;
    return ButtonAt(b, defaultButton);
}

}  // namespace vesk
