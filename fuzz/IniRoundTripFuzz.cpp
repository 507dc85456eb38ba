// The settings file's text layer: any bytes read back byte for byte when
// nothing is written, and writing one key changes that key only.
//
// Input: the file's bytes, then a NUL, then "section\nkey\nvalue" for the
// write (a missing part is empty).

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "store/IniText.h"

namespace {

using Pairs = std::map<std::pair<std::string, std::string>, std::string>;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = vesk::LowerAscii(c);
    return out;
}

Pairs AllValues(const vesk::IniText& ini) {
    Pairs values;
    for (const auto& section : ini.SectionNames())
        for (const auto& key : ini.KeyNames(section)) {
            auto k = std::make_pair(Lower(vesk::TrimBlanks(section)), Lower(key));
            if (values.count(k)) continue;  // the first key of that name counts
            values[k] = ini.Value(section, key).value_or("<missing>");
        }
    return values;
}

std::string_view NextPart(std::string_view& rest) {
    const size_t nl = rest.find('\n');
    std::string_view part = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string_view file = input.substr(0, nul);
    std::string_view edit = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    const std::string_view section = NextPart(edit), key = NextPart(edit), value = edit;

    vesk::IniText ini = vesk::IniText::Parse(file);
    if (ini.Serialize() != file) std::abort();  // read and written back unchanged
    const Pairs before = AllValues(ini);

    if (!vesk::IniText::IsWritableSectionName(section) || !vesk::IniText::IsWritableKeyName(key) ||
        !vesk::IniText::IsWritableValue(value))
        return 0;
    ini.SetValue(section, key, value);
    const vesk::IniText reread = vesk::IniText::Parse(ini.Serialize());
    if (reread.Value(section, key) != std::string(vesk::TrimBlanks(value))) std::abort();

    // Every other key reads as before.
    const auto written = std::make_pair(Lower(vesk::TrimBlanks(section)), Lower(vesk::TrimBlanks(key)));
    Pairs after = AllValues(reread);
    for (const auto& [k, v] : before) {
        if (k == written) continue;
        auto it = after.find(k);
        if (it == after.end() || it->second != v) std::abort();
    }
    return 0;
}
