#pragma once
// The text of one INI file as lines, with the lookups and edits the keyer
// needs. Section and key names compare without regard to letter case (ASCII);
// names and values are trimmed of blanks when read. Every line that an edit
// does not concern is kept byte for byte, its own line ending included (LF,
// CR LF, or none on an unfinished last line); lines an edit writes end as
// the file's first line does (CR LF or LF).
//
// Lines: "[name]" opens a section; "name=value" inside a section is a key;
// blank lines, lines starting with ';' and anything else are kept but carry
// no meaning. When a section name occurs twice, the first one counts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class IniText {
public:
    // Splits the file's bytes into lines. An empty text is an empty file.
    static IniText Parse(std::string_view bytes);

    // The file's bytes: every line followed by its own line ending. A line
    // without one (the unfinished last line of the file) gets the file's
    // ending when lines have been added after it.
    std::string Serialize() const;

    // The trimmed value of the key, or nothing when the section or key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Section names in file order, each once.
    std::vector<std::string> SectionNames() const;
    // Key names of the section in file order; empty when it is missing.
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Replaces the key's value in place, or adds the key at the end of its
    // section, or adds the section with the key at the end of the file.
    // False when the key already held that value; the line is then left as is.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of the key in the section; false when there was none.
    bool RemoveKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines; false when there was none.
    bool RemoveSection(std::string_view section);
    // Leaves the section header with no lines under it, adding it at the end
    // of the file when missing.
    void ClearSection(std::string_view section);

    // True for names and values that can be written without changing the
    // file's structure: no line breaks or NULs, no ']' in a section name,
    // no '=' in a key name and no key name that would read as a section or
    // comment line.
    static bool IsWritableSectionName(std::string_view section);
    static bool IsWritableKeyName(std::string_view key);
    static bool IsWritableValue(std::string_view value);

private:
    struct Range {
        size_t header;  // index of the "[...]" line
        size_t end;     // one past the last line of the section
    };
    std::optional<Range> FindSection(std::string_view section) const;
    size_t FindKeyLine(const Range& r, std::string_view key) const;  // npos when missing
    void AppendLine(std::string line);
    void InsertLine(size_t at, std::string line);

    struct Line {
        std::string text;  // without its line ending
        std::string eol;   // "\n", "\r\n" or empty (the unfinished last line)
    };
    std::vector<Line> lines_;
    std::string eol_ = "\n";
};

// A value as the profile functions hand it out: one pair of matching double
// or single quotes around it is removed ("\"False\"" and "'False'" read
// False); a lone quote, quotes that do not match and quotes inside stay.
std::string_view UnquoteValue(std::string_view value);

// Trims blanks (spaces and tabs) from both ends.
std::string_view TrimBlanks(std::string_view s);
// Trims spaces only (not tabs) from both ends, as values, listings and
// typed names are trimmed.
std::string TrimSpaces(std::string_view s);
// The ASCII letter in lower case; other characters as they are.
char LowerAscii(char c);
// ASCII comparison without regard to letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace vesk
