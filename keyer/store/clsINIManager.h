#pragma once
// Access to one INI file, the keyer's only way to its settings file and its
// groups file. A routine makes an object, sets FileName, makes its calls and
// drops the object; nothing is cached, every call goes to the file. A routine
// that reads many keys in one go reads the file once (ReadText) and takes
// the values from that reading (ValueIn), as GetValue gives them.
//
// Names compare without regard to case; values come back trimmed and without
// one pair of quotes around them, as the profile functions read them; bytes are
// kept as bytes. Every write goes through a temporary file and a rename, so
// an interrupted write leaves the old file or the new one, never a damaged one.

#include <string>
#include <vector>

#include "store/IniText.h"

namespace vesk {

// One value of a group written together (WriteValues).
struct IniValue {
    std::string Section, Key, Value;
};

class clsINIManager {
public:
    // Buffer sizes of the reading calls: a value comes back with at most
    // kValueBufferSize - 1 characters, a listing with at most
    // kListBufferSize - 2 characters of names and separators.
    static constexpr size_t kValueBufferSize = 255;
    static constexpr size_t kListBufferSize = 2048;

    // Stores the path; when no file exists there, an empty one is created
    // first. An existing file is never touched. Throws std::system_error when
    // the file cannot be created (its folder is missing or read-only).
    void FileName(const std::string& INIFileName);
    const std::string& FileName() const { return fileName_; }

    // The key's value without one pair of matching quotes around it (see
    // UnquoteValue), trimmed, at most 254 characters; DefaultValue when the
    // file, section or key is missing and on any error.
    std::string GetValue(const std::string& Section, const std::string& Key,
                         const std::string& DefaultValue, const std::string& sINIFile) const;
    // The file read and parsed once, for ValueIn; an empty text when the
    // file is missing or cannot be read (every key then gives its default).
    static IniText ReadText(const std::string& sINIFile);
    // What GetValue gives for the key, taken from a reading of the file.
    static std::string ValueIn(const IniText& text, const std::string& Section,
                               const std::string& Key, const std::string& DefaultValue);
    // Replaces the value in place or adds the key (and section). False when
    // the file could not be written, or for names or a value with line breaks
    // (and ']' in a section name, '=' in a key name) that would change the
    // file's structure; the file is unchanged then.
    bool WriteValue(const std::string& Section, const std::string& Key, const std::string& Value,
                    const std::string& sINIFile);
    // Writes every value as WriteValue would, in order, with one replacement
    // of the file: afterwards it holds all of them or, when the write fails,
    // none (an interrupted write leaves the old file whole). False when the
    // file could not be written or a value was refused (the others are
    // written).
    bool WriteValues(const std::vector<IniValue>& values, const std::string& sINIFile);
    // WriteValues on a reading of the file made before (the whole file, read
    // and parsed): the values go into that text and the file is replaced
    // with it, without reading the file again. The text holds the values
    // afterwards.
    static bool WriteValuesInto(IniText& text, const std::vector<IniValue>& values,
                                const std::string& sINIFile);
    // Section names in file order. Throws std::system_error when the file exists
    // but cannot be read.
    std::vector<std::string> GetAllSections(const std::string& sINIFile) const;
    // Key names of the section in file order; empty for a missing section.
    // Throws std::system_error when the file exists but cannot be read.
    std::vector<std::string> GetAllKeys(const std::string& Section,
                                        const std::string& sINIFile) const;
    // The section afterwards exists with no keys.
    bool CreateSection(const std::string& Section, const std::string& sINIFile);
    // Removes the section header and all its keys. True also when there was none.
    bool DeleteSection(const std::string& Section, const std::string& sINIFile);
    // Removes the key line. True also when there was none.
    bool DeleteKey(const std::string& Section, const std::string& Key, const std::string& sINIFile);

private:
    std::string fileName_;
};

}  // namespace vesk
