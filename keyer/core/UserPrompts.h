#pragma once
// Message boxes and modal choices: the logic asks, the shell (or a test, or
// the scenario runner's queued answers) returns what the operator chose.

#include <string>

namespace vesk {

enum class BoxButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class BoxIcon { None, Information, Exclamation, Critical, Question };
enum class BoxResult { OK, Cancel, Yes, No, Retry };

// The title a box shows when it has none of its own.
inline constexpr const char* kProgramTitle = "VESK-2 Voice Keyer";

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // Shows a modal message box and returns the button pressed. An empty
    // title means the program's title.
    virtual BoxResult MessageBox(const std::string& text, const std::string& title = {},
                                 BoxButtons buttons = BoxButtons::OK,
                                 BoxIcon icon = BoxIcon::None) = 0;
};

}  // namespace vesk
