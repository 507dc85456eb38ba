#pragma once
// The open-file dialog with its in-out arguments, and the path functions of
// the callers that use it. A fresh object per use.

#include <cstdint>
#include <string>

namespace vesk {

class UserPrompts;

class clsFileDialog {
public:
    // The dialog's flags.
    static constexpr int kReadOnly = 0x1;
    static constexpr int kHideReadOnly = 0x4;
    static constexpr int kEnableHook = 0x20;
    static constexpr int kEnableTemplate = 0x40;
    static constexpr int kAllowMultiSelect = 0x200;
    static constexpr int kFileMustExist = 0x1000;

    explicit clsFileDialog(UserPrompts& prompts) : prompts_(prompts) {}

    // The open-file dialog. Filter holds descriptions and patterns separated
    // by "|" or ":" ("MP3 Files (*.mp3)|*.mp3"); FilterIndex picks the pair
    // shown first (1 = first); FileTitle is the name box's first text. When
    // a file is chosen: FileName its full path (several: the folder and the
    // names, each ended by a zero character, FileTitle then empty),
    // FileTitle its name, flags the dialog's flags, FilterIndex and Filter
    // the pair in use, ReadOnly the read-only box; true. Cancelled: the
    // texts empty, flags 0, FilterIndex -1; false. owner -1: no owner
    // window (the dialog here always belongs to the main window).
    bool VBGetOpenFileName(std::string& FileName, std::string& FileTitle, bool FileMustExist,
                           bool MultiSelect, bool& ReadOnly, bool HideReadOnly,
                           std::string& Filter, int& FilterIndex, const std::string& InitDir,
                           const std::string& DlgTitle, const std::string& DefaultExt,
                           std::intptr_t owner, int& flags);

    // The dialog's flags from the yes/no arguments and the caller's flags,
    // less the hook and template bits.
    static int DialogFlags(bool FileMustExist, bool MultiSelect, bool ReadOnly, bool HideReadOnly,
                           int flags);

    // File systems here have no short (8.3) names: the path itself.
    std::string VBGetShortPathName(const std::string& sLongPathName) const;
    // The folder part of a path, after one trailing separator is dropped:
    // up to the last "/" or "\", with it when ReturnSlash, without it
    // otherwise; empty for a path without a separator.
    std::string RetOnlyPath(const std::string& PathFileName, bool ReturnSlash) const;
    // The text after the last "/" or "\" (all of it when there is none).
    std::string RetOnlyFilename(const std::string& PathFileName) const;

private:
    UserPrompts& prompts_;
};

}  // namespace vesk
