#pragma once
// Message boxes and modal choices: the logic asks, the shell (or a test, or
// the scenario runner's queued answers) returns what the operator chose.

#include <string>

namespace vesk {

class CommPortSelector;
class SaveRXBuffer;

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
