/*
 * Wraps the platform's open-file prompt in a call whose arguments carry both the request and the
 * answer. VBGetOpenFileName splits the filter, fills an OpenFileRequest, shows it through prompts_
 * and writes the result back over the caller's variables. The path functions work on text alone
 * and never touch the disk; the dialog call uses them to split the chosen paths.
 */
#include "core/clsFileDialog.h"

#include <vector>

#include "platform/UserPrompts.h"

namespace vesk {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// The filter's parts: description, pattern, description, pattern, ...
std::vector<std::string> FilterParts(const std::string& filter) {
    // Starting with one empty part means an empty filter yields a single part, which the odd-count
    // check then drops, leaving no pairs.
    std::vector<std::string> parts(1);
    for (char c : filter) {
        if (c == '|' || c == ':')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    if (parts.size() % 2 != 0) parts.pop_back();  // a description without a pattern
    return parts;
}

}  // namespace

int clsFileDialog::DialogFlags(bool FileMustExist, bool MultiSelect, bool ReadOnly,
                               bool HideReadOnly, int flags) {
    // Bits already set in flags stay set even when the matching argument is false; the arguments
    // can only add bits.
    int f = flags & ~(kEnableHook | kEnableTemplate);
    if (FileMustExist) f |= kFileMustExist;
    if (MultiSelect) f |= kAllowMultiSelect;
    if (ReadOnly) f |= kReadOnly;
    if (HideReadOnly) f |= kHideReadOnly;
    return f;
}

bool clsFileDialog::VBGetOpenFileName(std::string& FileName, std::string& FileTitle,
                                      bool FileMustExist, bool MultiSelect, bool& ReadOnly,
                                      bool HideReadOnly, std::string& Filter, int& FilterIndex,
                                      const std::string& InitDir, const std::string& DlgTitle,
                                      const std::string& DefaultExt, std::intptr_t /*owner*/,
                                      int& flags) {
    // Worked out before the answer overwrites ReadOnly, so the returned flags reflect the box as
    // requested, not as the user left it.
    const int dialogFlags = DialogFlags(FileMustExist, MultiSelect, ReadOnly, HideReadOnly, flags);
    const std::vector<std::string> parts = FilterParts(Filter);
    OpenFileRequest request;
    request.title = DlgTitle;
    // Joined again with "|" so that the dialog sees one separator whichever the caller used.
    for (std::size_t i = 0; i < parts.size(); ++i)
        request.filter += (i == 0 ? "" : "|") + parts[i];
    request.defaultExtension = DefaultExt;
    request.initialName = FileTitle;
    request.initialFolder = InitDir;
    request.fileMustExist = FileMustExist;
    request.multiSelect = MultiSelect;
    request.readOnly = ReadOnly;
    request.hideReadOnly = HideReadOnly;
    request.filterIndex = FilterIndex;
    const OpenFileAnswer answer = prompts_.ShowOpenFileDialog(request);
    // An empty list counts as cancelled. ReadOnly keeps the caller's value here.
    if (answer.files.empty()) {
        FileName.clear();
        FileTitle.clear();
        flags = 0;
        FilterIndex = -1;
        Filter.clear();
        return false;
    }
    // A single file chosen with MultiSelect on takes the other branch: a full path without a
    // closing zero character, and an empty FileTitle.
    if (MultiSelect && answer.files.size() > 1) {
        // The folder, then each name, each ended by a zero character.
        FileName = RetOnlyPath(answer.files.front(), false) + '\0';
        for (const std::string& f : answer.files) FileName += RetOnlyFilename(f) + '\0';
        FileTitle.clear();
    } else {
        FileName = answer.files.front();
        FileTitle = MultiSelect ? std::string() : RetOnlyFilename(FileName);
    }
    flags = dialogFlags;
    FilterIndex = answer.filterIndex;
    // Filter index 2 gives pair 2, so parts[2] and parts[3]. An index below 1 wraps to a
    // meaningless value, which is why the index is tested before pair is used.
    const std::size_t pair = static_cast<std::size_t>(answer.filterIndex - 1) * 2;
    Filter = answer.filterIndex >= 1 && pair + 1 < parts.size()
                 ? parts[pair] + "|" + parts[pair + 1]
                 : std::string();
    ReadOnly = answer.readOnly;
    return true;
}

std::string clsFileDialog::VBGetShortPathName(const std::string& sLongPathName) const {
    return sLongPathName;
}

std::string clsFileDialog::RetOnlyPath(const std::string& PathFileName, bool ReturnSlash) const {
    std::string path = PathFileName;
    // Only one separator goes, so "/a/b/" is treated as "/a/b" and gives "/a", or "/a/" with
    // ReturnSlash.
    if (!path.empty() && IsSeparator(path.back())) path.pop_back();
    const std::size_t last = path.find_last_of("/\\");
    if (last == std::string::npos) return {};
    return path.substr(0, ReturnSlash ? last + 1 : last);
}

std::string clsFileDialog::RetOnlyFilename(const std::string& PathFileName) const {
    // A path ending in a separator gives an empty name.
    const std::size_t last = PathFileName.find_last_of("/\\");
    return last == std::string::npos ? PathFileName : PathFileName.substr(last + 1);
}

}  // namespace vesk
