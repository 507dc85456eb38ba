#pragma once
// The section of the groups file that holds a message group's values (its
// operating mode, delays and loops).
//
// A group's section is named as its folder. A folder name that a section
// name cannot hold as it is (a "]" or a line break would end the section
// line, blanks at either end are trimmed when the file is read) is written
// with those characters as "%" and two hex digits: "Field Day [2024]" has the
// section "Field Day [2024%5D". So that no two folders share a section
// through this, a "%" is written "%25" in such names, and in names that hold
// a "%" followed by two hex digits. Every other name, which is every name
// the keyer lets an operator type, keeps its section as before.
//
// Section names compare without regard to letter case, so two folders that
// differ only in case share one section.

#include <string>
#include <string_view>

namespace vesk {

// The section name of a group (the group's folder name).
std::string GroupSectionName(std::string_view group);

// The section the group's values are read from: its own (GroupSectionName)
// when the groups file holds keys there; otherwise, for a group whose section
// name is not its folder name, the section an earlier keyer wrote for it
// under the folder name itself, if that can be a section. Without either the
// group's own section, where the values will be saved.
std::string GroupSectionToRead(const std::string& groupsFile, std::string_view group);

}  // namespace vesk
