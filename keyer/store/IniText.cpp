/*
 * Holds an INI text as a list of lines, each with its own line ending, so that lines nobody edits
 * are written back byte for byte. Parse splits the text and Serialize joins it again. Nothing is
 * indexed: each query classifies the lines afresh, going from FindSection to a line range and from
 * there to the key's line. Reading takes the first section of a name and the first key in it, and
 * the editing methods follow from that.
 */
#include "store/IniText.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

enum class LineKind { Other, Section, Key };

// The views point into the line given to Classify, so they hold only while that text is neither
// changed nor moved.
struct LineInfo {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value;
};

// A ";" starts a comment only at the front of a line: " Speed = 20 ; slow " is the key "Speed"
// with the value "20 ; slow". Lines that are neither section nor key come back as Other and
// survive edits around them.
LineInfo Classify(std::string_view line, bool firstLine) {
    if (firstLine && line.starts_with(kUtf8Mark)) line.remove_prefix(kUtf8Mark.size());
    std::string_view t = TrimBlanks(line);
    LineInfo info;
    if (t.empty() || t.front() == ';') return info;
    if (t.front() == '[') {
        std::string_view inner = t.substr(1);
        // Without a "]" the rest of the line is the name; with one, what follows it is ignored.
        size_t close = inner.find(']');
        if (close != std::string_view::npos) inner = inner.substr(0, close);
        info.kind = LineKind::Section;
        info.name = TrimBlanks(inner);
        return info;
    }
    // The first "=" splits the line, so a value may itself hold "=".
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return info;
    std::string_view name = TrimBlanks(t.substr(0, eq));
    if (name.empty()) return info;
    info.kind = LineKind::Key;
    info.name = name;
    info.value = TrimBlanks(t.substr(eq + 1));
    return info;
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view UnquoteValue(std::string_view value) {
    // The length test keeps a lone quote from matching itself as both ends. Just one pair is
    // removed.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Independent of the locale; the bytes of UTF-8 letters pass unchanged.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Unlike TrimBlanks this leaves tabs in place and returns a copy.
std::string TrimSpaces(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

IniText IniText::Parse(std::string_view bytes) {
    IniText ini;
    // The first line break decides the ending given to lines added later, whatever the other lines
    // use.
    size_t firstBreak = bytes.find('\n');
    if (firstBreak != std::string_view::npos && firstBreak > 0 && bytes[firstBreak - 1] == '\r')
        ini.eol_ = "\r\n";
    size_t pos = 0;
    // "a\r\nb" gives the line "a" ending in CR LF and the line "b" with no ending. A final line
    // break adds no empty line, and empty input gives no lines.
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        std::string_view line = bytes.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
        std::string_view eol;
        if (nl != std::string_view::npos) {
            // One CR before the LF belongs to the ending; any further CR is
            // part of the line and stays there.
            const bool crlf = !line.empty() && line.back() == '\r';
            if (crlf) line.remove_suffix(1);
            eol = crlf ? "\r\n" : "\n";
        }
        ini.lines_.push_back({std::string(line), std::string(eol)});
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return ini;
}

std::string IniText::Serialize() const {
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        out += line.text;
        if (!line.eol.empty() || i + 1 == lines_.size()) {
            out += line.eol;
            continue;
        }
        // Only the last line may go without an ending: a line that was the
        // last one before lines were added after it gets the file's. One
        // that ends in a CR gets CR LF, so its CR is not read as part of
        // the ending afterwards.
        out += line.text.ends_with('\r') ? std::string_view("\r\n") : std::string_view(eol_);
    }
    return out;
}

// The range runs from the header line up to, but not including, the next section header or the end
// of the text. Inserting or erasing lines makes it stale.
std::optional<IniText::Range> IniText::FindSection(std::string_view section) const {
    section = TrimBlanks(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        LineInfo info = Classify(lines_[i].text, i == 0);
        if (info.kind != LineKind::Section || !EqualsNoCase(info.name, section)) continue;
        size_t end = i + 1;
        while (end < lines_.size() && Classify(lines_[end].text, false).kind != LineKind::Section) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

size_t IniText::FindKeyLine(const Range& r, std::string_view key) const {
    key = TrimBlanks(key);
    for (size_t i = r.header + 1; i < r.end; ++i) {
        LineInfo info = Classify(lines_[i].text, false);
        if (info.kind == LineKind::Key && EqualsNoCase(info.name, key)) return i;
    }
    return std::string::npos;
}

// A missing key gives nullopt, while "Key=" gives an empty text. Quotes around the value are kept.
std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
    auto r = FindSection(section);
    if (!r) return std::nullopt;
    size_t at = FindKeyLine(*r, key);
    if (at == std::string::npos) return std::nullopt;
    return std::string(Classify(lines_[at].text, false).value);
}

std::vector<std::string> IniText::SectionNames() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < lines_.size(); ++i) {
        LineInfo info = Classify(lines_[i].text, i == 0);
        if (info.kind != LineKind::Section) continue;
        bool seen = std::any_of(names.begin(), names.end(),
                                [&](const std::string& n) { return EqualsNoCase(n, info.name); });
        if (!seen) names.emplace_back(info.name);
    }
    return names;
}

// Repeated keys are listed as often as they occur, but later sections of the same name are not
// looked at.
std::vector<std::string> IniText::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    auto r = FindSection(section);
    if (!r) return names;
    for (size_t i = r->header + 1; i < r->end; ++i) {
        LineInfo info = Classify(lines_[i].text, false);
        if (info.kind == LineKind::Key) names.emplace_back(info.name);
    }
    return names;
}

void IniText::AppendLine(std::string line) {
    lines_.push_back({std::move(line), eol_});
}

void IniText::InsertLine(size_t at, std::string line) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), {std::move(line), eol_});
}

// Returns whether the text changed. Names and value are written unchecked, so they must pass the
// IsWritable tests first: a line break in one would split the line when it is read again.
bool IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    auto r = FindSection(section);
    if (!r) {
        AppendLine("[" + std::string(section) + "]");
        AppendLine(std::string(key) + "=" + std::string(value));
        return true;
    }
    size_t at = FindKeyLine(*r, key);
    if (at != std::string::npos) {
        LineInfo info = Classify(lines_[at].text, false);
        // Compared as reading would give it: a value that differs only in outer blanks is no
        // change.
        if (info.value == TrimBlanks(value)) return false;
        // Keep the name as the file spells it; only the value changes.
        lines_[at].text = std::string(info.name) + "=" + std::string(value);
        return true;
    }
    // After the section's last non-blank line, so blank lines that separate
    // it from the next section stay where they are.
    size_t insertAt = r->header + 1;
    // With the header at 0, keys at 1 and 2, a blank line at 3 and the next header at 4, insertAt
    // becomes 3.
    for (size_t i = r->header + 1; i < r->end; ++i)
        if (!TrimBlanks(lines_[i].text).empty()) insertAt = i + 1;
    InsertLine(insertAt, std::string(key) + "=" + std::string(value));
    return true;
}

// Removes every repeat of the key in the first section of that name; a remaining one would become
// the value read next.
bool IniText::RemoveKey(std::string_view section, std::string_view key) {
    auto r = FindSection(section);
    if (!r) return false;
    bool removed = false;
    for (size_t at; (at = FindKeyLine(*r, key)) != std::string::npos;) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
        // The range must shrink with the list, or the search would run on into the next section or
        // past the last line.
        --r->end;
        removed = true;
    }
    return removed;
}

// Searches again after each erase because the line numbers have moved. Comments and blank lines
// within the section go too.
bool IniText::RemoveSection(std::string_view section) {
    bool removed = false;
    while (auto r = FindSection(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(r->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(r->end));
        removed = true;
    }
    return removed;
}

void IniText::ClearSection(std::string_view section) {
    auto r = FindSection(section);
    if (!r) {
        AppendLine("[" + std::string(TrimBlanks(section)) + "]");
        return;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(r->header + 1),
                 lines_.begin() + static_cast<std::ptrdiff_t>(r->end));
    // Later sections of the same name would otherwise keep their keys.
    std::vector<Line> head(lines_.begin(),
                           lines_.begin() + static_cast<std::ptrdiff_t>(r->header + 1));
    // A separate object limits RemoveSection to the lines after the kept header; run on the whole
    // text it would delete that header as well.
    IniText rest;
    rest.lines_.assign(lines_.begin() + static_cast<std::ptrdiff_t>(r->header + 1), lines_.end());
    rest.RemoveSection(section);
    lines_ = std::move(head);
    lines_.insert(lines_.end(), rest.lines_.begin(), rest.lines_.end());
}

namespace {
// The explicit length keeps the NUL in the set; as a plain C string it would end before it.
bool HasBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}
}  // namespace

bool IniText::IsWritableSectionName(std::string_view section) {
    section = TrimBlanks(section);
    return !section.empty() && !HasBreakOrNul(section) &&
           section.find(']') == std::string_view::npos;
}

// "[" and ";" matter only in front, where the line would read as a section or a comment; "="
// anywhere would cut the name short.
bool IniText::IsWritableKeyName(std::string_view key) {
    key = TrimBlanks(key);
    return !key.empty() && !HasBreakOrNul(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

bool IniText::IsWritableValue(std::string_view value) {
    return !HasBreakOrNul(value);
}

}  // namespace vesk
