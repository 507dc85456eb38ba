/*
 * Reads and edits INI files by parsing the whole file into an IniText and, for an edit, replacing
 * the file with the serialized text. Edits pass through EditFile, which skips the replacement when
 * nothing changed; WriteValuesInto does the same on a text its caller already holds. Single values
 * are read with errors turned into the default, while the two listing calls let a read error reach
 * the caller. Calls that open a file take its path as an argument and do not consult the one
 * FileName stored.
 */
#include "store/clsINIManager.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "store/AtomicFile.h"
#include "store/FileOperations.h"
#include "store/IniText.h"

namespace vesk {

namespace {

IniText Load(const std::string& path) {
    auto bytes = ReadWholeFile(path);
    return IniText::Parse(bytes ? *bytes : std::string());
}

// Runs an edit on the file and writes the file back when the edit reports a
// change. An edit that finds nothing to do leaves the file as it is.
template <typename Edit>
bool EditFile(const std::string& path, Edit edit) {
    try {
        IniText ini = Load(path);
        if (!edit(ini)) return true;
        return ReplaceFileContents(path, ini.Serialize());
    } catch (...) {
        // A read that throws ends here before any replacement, so a file that could not be read is
        // not overwritten with a nearly empty text.
        return false;
    }
}

// The listing as the fixed buffer holds it: each name followed by a NUL; a
// listing too long for the buffer is cut to its size less two.
std::string ListingText(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) {
        text += n;
        text += '\0';
    }
    // The extra one is the NUL that ends the list. A listing of 2047 bytes stays whole, while one
    // of 2048 is cut to 2046, possibly in the middle of a name.
    if (text.size() + 1 > clsINIManager::kListBufferSize)
        text.resize(clsINIManager::kListBufferSize - 2);
    return TrimSpaces(std::move(text));
}

std::vector<std::string> SplitAtNul(const std::string& text) {
    std::vector<std::string> parts;
    // Without this an empty listing would give one empty name. A NUL left at the end would also
    // add an empty part, so callers take it off first.
    if (text.empty()) return parts;
    size_t pos = 0;
    for (;;) {
        size_t nul = text.find('\0', pos);
        parts.push_back(text.substr(pos, nul == std::string::npos ? nul : nul - pos));
        if (nul == std::string::npos) break;
        pos = nul + 1;
    }
    return parts;
}

}  // namespace

void clsINIManager::FileName(const std::string& INIFileName) {
    std::error_code ec;
    if (!std::filesystem::exists(INIFileName, ec)) {
        const std::filesystem::path folder = std::filesystem::path(INIFileName).parent_path();
        if (IsReadOnly(folder.empty() ? "." : folder))
            throw std::system_error(std::make_error_code(std::errc::read_only_file_system),
                                    "cannot create " + INIFileName);
        // Append mode creates the file without truncating it, so content written by another
        // program since the exists check survives.
        std::ofstream create(INIFileName, std::ios::binary | std::ios::app);
        if (!create)
            throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                                    "cannot create " + INIFileName);
    }
    fileName_ = INIFileName;
}

std::string clsINIManager::GetValue(const std::string& Section, const std::string& Key,
                                    const std::string& DefaultValue,
                                    const std::string& sINIFile) const {
    return ValueIn(ReadText(sINIFile), Section, Key, DefaultValue);
}

IniText clsINIManager::ReadText(const std::string& sINIFile) {
    try {
        return Load(sINIFile);
    } catch (...) {
        return IniText();
    }
}

std::string clsINIManager::ValueIn(const IniText& text, const std::string& Section,
                                   const std::string& Key, const std::string& DefaultValue) {
    try {
        const auto stored = text.Value(Section, Key);
        if (!stored) return DefaultValue;
        // Quotes come off before the value is cut to the buffer, as the
        // profile function copies the unquoted value into it.
        std::string value(UnquoteValue(*stored));
        // A value of 300 characters comes back as its first 254. Trimming comes last, so spaces
        // that stood inside the quotes or end up at the cut go too.
        if (value.size() > kValueBufferSize - 1) value.resize(kValueBufferSize - 1);
        return TrimSpaces(value);
    } catch (...) {
        return DefaultValue;
    }
}

bool clsINIManager::WriteValue(const std::string& Section, const std::string& Key,
                               const std::string& Value, const std::string& sINIFile) {
    return WriteValues({{Section, Key, Value}}, sINIFile);
}

namespace {

// Sets the values in the text; true when one changed it. allWritable turns
// false for a value refused.
bool SetValues(IniText& ini, const std::vector<IniValue>& values, bool& allWritable) {
    bool changed = false;
    for (const auto& v : values) {
        if (!IniText::IsWritableSectionName(v.Section) || !IniText::IsWritableKeyName(v.Key) ||
            !IniText::IsWritableValue(v.Value)) {
            allWritable = false;
            continue;
        }
        // SetValue stands before changed in the ||; the other way round, the first change would
        // short-circuit it and later values would not be set.
        changed = ini.SetValue(v.Section, v.Key, v.Value) || changed;
    }
    return changed;
}

}  // namespace

bool clsINIManager::WriteValues(const std::vector<IniValue>& values, const std::string& sINIFile) {
    bool allWritable = true;
    const bool written =
        EditFile(sINIFile, [&](IniText& ini) { return SetValues(ini, values, allWritable); });
    return written && allWritable;
}

bool clsINIManager::WriteValuesInto(IniText& text, const std::vector<IniValue>& values,
                                    const std::string& sINIFile) {
    bool allWritable = true;
    try {
        // The text is changed before the file, so after a failed replacement it holds the new
        // values while the file keeps the old ones.
        if (SetValues(text, values, allWritable) &&
            !ReplaceFileContents(sINIFile, text.Serialize()))
            return false;
    } catch (...) {
        return false;
    }
    return allWritable;
}

std::vector<std::string> clsINIManager::GetAllSections(const std::string& sINIFile) const {
    std::string text = ListingText(Load(sINIFile).SectionNames());
    if (!text.empty()) {
        // Cutting at the last NUL takes the terminator off a whole listing and drops an unfinished
        // name from the end of a cut one.
        size_t lastNul = text.rfind('\0');
        text = lastNul == std::string::npos ? std::string() : text.substr(0, lastNul);
    }
    return SplitAtNul(text);
}

std::vector<std::string> clsINIManager::GetAllKeys(const std::string& Section,
                                                   const std::string& sINIFile) const {
    std::string text = ListingText(Load(sINIFile).KeyNames(Section));
    // Keys A and B are listed as A, NUL, B, NUL; without the last byte the split gives just the
    // two names.
    if (!text.empty()) text.pop_back();
    return SplitAtNul(text);
}

bool clsINIManager::CreateSection(const std::string& Section, const std::string& sINIFile) {
    if (!IniText::IsWritableSectionName(Section)) return false;
    return EditFile(sINIFile, [&](IniText& ini) {
        ini.ClearSection(Section);
        // Reports a change whatever ClearSection did, so the file is rewritten even when the
        // section was already empty.
        return true;
    });
}

bool clsINIManager::DeleteSection(const std::string& Section, const std::string& sINIFile) {
    return EditFile(sINIFile, [&](IniText& ini) { return ini.RemoveSection(Section); });
}

bool clsINIManager::DeleteKey(const std::string& Section, const std::string& Key,
                              const std::string& sINIFile) {
    return EditFile(sINIFile, [&](IniText& ini) { return ini.RemoveKey(Section, Key); });
}

}  // namespace vesk
