/*
 * Turns a group's folder name into a section name that reads back unchanged from the groups file,
 * and picks the section to read. Names that need no escaping pass through as they are; the others
 * are rewritten character by character.
 */
#include "store/GroupSections.h"

#include <cctype>

#include "store/IniText.h"
#include "store/clsINIManager.h"

namespace vesk {

namespace {

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A "%" followed by two hex digits: such a name would read as escaped.
bool HoldsEscapeLikeText(std::string_view name) {
    for (size_t i = 0; i + 2 < name.size(); ++i)
        if (name[i] == '%' && IsHexDigit(name[i + 1]) && IsHexDigit(name[i + 2])) return true;
    return false;
}

bool NeedsEscaping(std::string_view name) {
    if (name.empty()) return false;
    if (IsBlank(name.front()) || IsBlank(name.back())) return true;
    if (name.find_first_of(std::string_view("]\r\n", 3)) != std::string_view::npos) return true;
    return HoldsEscapeLikeText(name);
}

void AppendEscaped(std::string& out, char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto u = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[u >> 4];
    out += kHex[u & 0x0F];
}

}  // namespace

// Example: " 50%]" becomes "%2050%25%5D": the leading blank, the "%" and the "]" are escaped, the
// digits stay. Blanks inside a name are kept, since reading trims only the ends.
std::string GroupSectionName(std::string_view group) {
    if (!NeedsEscaping(group)) return std::string(group);
    // The blanks at either end: those the file would trim.
    size_t first = 0, last = group.size();
    while (first < last && IsBlank(group[first])) ++first;
    while (last > first && IsBlank(group[last - 1])) --last;
    std::string out;
    for (size_t i = 0; i < group.size(); ++i) {
        const char c = group[i];
        const bool edgeBlank = i < first || i >= last;
        if (edgeBlank || c == '%' || c == ']' || c == '\r' || c == '\n')
            AppendEscaped(out, c);
        else
            out += c;
    }
    return out;
}

std::string GroupSectionToRead(const std::string& groupsFile, std::string_view group) {
    const std::string own = GroupSectionName(group);
    // Only an escaped name can have a second section to look for. "50%25" has the section
    // "50%2525"; its plain name is tried only when that one holds no keys.
    if (own == group || !IniText::IsWritableSectionName(group)) return own;
    try {
        clsINIManager ini;
        if (!ini.GetAllKeys(own, groupsFile).empty()) return own;
        if (!ini.GetAllKeys(std::string(group), groupsFile).empty()) return std::string(group);
    } catch (...) {
        // An unreadable file reads as empty either way.
    }
    return own;
}

}  // namespace vesk
