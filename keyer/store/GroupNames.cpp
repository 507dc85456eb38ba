/*
 * Judges names before they become folders or files, and matches names against lists.
 * CheckGroupName tests the text first and resolves the path on disk last; CheckNewGroupName runs
 * it and then adds the stricter rules for names about to be created. Both return a fault that
 * GroupNameFaultText turns into the message to show, and message names go through a pair of their
 * own.
 */
#include "store/GroupNames.h"

#include <algorithm>
#include <system_error>

#include "store/GroupFolders.h"
#include "store/IniText.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {

// An empty name counts as blank too, since all_of holds for an empty range.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool HoldsSeparator(std::string_view s) {
    return s.find('/') != std::string_view::npos || s.find('\0') != std::string_view::npos;
}

}  // namespace

bool ResolvesInsideDataFolder(const fs::path& programFolder, const fs::path& target) {
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists and only normalizes the
    // rest, so a folder yet to be created can be checked too. A path that cannot be resolved
    // counts as outside.
    fs::path b = fs::weakly_canonical(DataFolderPath(programFolder), ec);
    if (ec) return false;
    fs::path t = fs::weakly_canonical(target, ec);
    if (ec) return false;
    // Compares whole path elements, so /k/DVKData2 is not inside /k/DVKData. For /k/DVKData/CQ the
    // base runs out and "CQ" is left over: inside. For the base itself nothing is left over: not
    // inside.
    auto [bi, ti] = std::mismatch(b.begin(), b.end(), t.begin(), t.end());
    // A trailing empty element (a path ending in '/') counts as nothing.
    return bi == b.end() && ti != t.end() && !ti->empty();
}

int16_t FilterNameKey(int16_t keyCode) {
    const int k = keyCode;
    // The gaps count as much as the ranges: 34 (the double quote) and 47 ("/") fall between them
    // and become 0.
    const bool passes = (k >= 8 && k <= 10) || k == 13 || k == 27 || k == 32 || k == 33 ||
                        (k >= 35 && k <= 39) || k == 45 || k == 46 || (k >= 48 && k <= 57) ||
                        (k >= 64 && k <= 90) || (k >= 97 && k <= 122) || k == 126;
    return passes ? keyCode : int16_t{0};
}

GroupNameFault CheckGroupName(const fs::path& programFolder, std::string_view name) {
    if (IsBlank(name)) return GroupNameFault::Empty;
    if (name == "." || name == "..") return GroupNameFault::DotName;
    if (HoldsSeparator(name)) return GroupNameFault::Separator;
    if (EqualsNoCase(name, kRXMonitorFolder)) return GroupNameFault::Reserved;
    const fs::path data = DataFolderPath(programFolder);
    // The separator test must come before this join: an absolute name such as "/tmp" would replace
    // the data folder instead of extending it.
    if (!ResolvesInsideDataFolder(programFolder, data / fs::path(std::string(name))))
        return GroupNameFault::Outside;
    return GroupNameFault::None;
}

std::string TrimGroupName(std::string_view typed) {
    std::string_view name = TrimBlanks(typed);
    if (name.starts_with('.')) return std::string(name);
    // Blanks and dots go in one loop because removing one can uncover the other: "CQ. ." loses
    // dot, blank and dot and ends as "CQ".
    while (!name.empty() && (name.back() == '.' || name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    return std::string(name);
}

GroupNameFault CheckNewGroupName(const fs::path& programFolder, std::string_view name) {
    const GroupNameFault fault = CheckGroupName(programFolder, name);
    if (fault != GroupNameFault::None) return fault;
    if (name.front() == '.') return GroupNameFault::Hidden;
    if (TrimGroupName(name) != name) return GroupNameFault::Untrimmed;
    return GroupNameFault::None;
}

std::string GroupNameFaultText(GroupNameFault fault) {
    switch (fault) {
        case GroupNameFault::None:
            return {};
        case GroupNameFault::Empty:
            return "Please type a name for the message group.";
        case GroupNameFault::DotName:
            return "\".\" and \"..\" cannot be used as message group names.";
        case GroupNameFault::Separator:
            return "A message group name cannot contain \"/\".";
        case GroupNameFault::Reserved:
            return "RXMonitor holds the saved RX recordings and cannot be used as a message "
                   "group name.";
        case GroupNameFault::Outside:
            return "This message group's folder lies outside the DVKData folder; the keyer "
                   "does not change it.";
        case GroupNameFault::Hidden:
            return "A message group name cannot begin with \".\": the group's folder would be "
                   "hidden.";
        case GroupNameFault::Untrimmed:
            return "A message group name cannot end in a blank or a dot.";
    }
    return {};
}

// Unlike the group check, this gives Hidden for "." and "..", and lets a name of blanks pass. The
// empty test comes first because front() needs a character.
MessageNameFault CheckMessageName(std::string_view name) {
    if (name.empty()) return MessageNameFault::Empty;
    if (name.front() == '.') return MessageNameFault::Hidden;
    if (HoldsSeparator(name)) return MessageNameFault::Separator;
    return MessageNameFault::None;
}

std::string MessageNameFaultText(MessageNameFault fault) {
    switch (fault) {
        case MessageNameFault::None:
            return {};
        case MessageNameFault::Empty:
            return "Please type a name for the message.";
        case MessageNameFault::Hidden:
            return "A message name cannot begin with \".\": the message would no longer be "
                   "listed.";
        case MessageNameFault::Separator:
            return "A message name cannot contain \"/\".";
    }
    return {};
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                          [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
    // With text and part both empty the search returns end(), which would read as not found.
    return it != text.end() || part.empty();
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

int FindEntryContaining(const std::vector<std::string>& entries, std::string_view name) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (ContainsNoCase(entries[i], name)) return static_cast<int>(i);
    return -1;
}

int FindEntryEqual(const std::vector<std::string>& entries, std::string_view name) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (EqualsNoCase(entries[i], name)) return static_cast<int>(i);
    return -1;
}

// Bytes compare as unsigned, so non-ASCII letters sort after ASCII ones. "CQ" and "cq" tie in both
// directions; the plain comparison then puts "CQ" first.
bool GroupNameLess(const std::string& a, const std::string& b) {
    auto lower = [](char x, char y) {
        return static_cast<unsigned char>(LowerAscii(x)) <
               static_cast<unsigned char>(LowerAscii(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lower)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lower)) return false;
    return a < b;
}

}  // namespace vesk
