/*
 * Resolves a port number to a device path by looking in the overrides first and in a fixed table
 * second. Overrides pass two filters with the same range and path rules: OverridesFromKeys turns
 * settings keys into numbers, and the constructor checks again, so a map built directly from
 * numbers obeys them too.
 */
#include "port/CommPortMap.h"

#include <cctype>
#include <charconv>

#include "port/CommPort.h"
#include "port/CommSettings.h"

namespace vesk {

namespace {

struct TableRow {
    int first;
    int last;
    const char* prefix;
};

// Consecutive numbers of one row name consecutive devices from index 0.
constexpr TableRow kTable[] = {
    {1, 8, "/dev/ttyUSB"},
    {9, 12, "/dev/ttyACM"},
    {13, 16, "/dev/ttyS"},
};

// Accepts an absolute path without control characters. The cast keeps bytes above 0x7F, as in
// UTF-8 names, from counting as negative and being refused.
bool UsablePath(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace

CommPortMap::CommPortMap(const std::map<int, std::string>& overrides) {
    for (const auto& [number, path] : overrides)
        if (number >= kFirstCommPort && number <= kLastCommPort && UsablePath(path))
            overrides_[number] = path;
}

std::string CommPortMap::DefaultDevicePath(int number) {
    // Number 10 falls in the row 9 to 12, so its index is 10 - 9 = 1 and the path is /dev/ttyACM1.
    for (const auto& row : kTable)
        if (number >= row.first && number <= row.last)
            return row.prefix + std::to_string(number - row.first);
    return {};
}

std::string CommPortMap::DevicePath(int number) const {
    auto it = overrides_.find(number);
    return it != overrides_.end() ? it->second : DefaultDevicePath(number);
}

std::map<int, std::string> CommPortMap::OverridesFromKeys(
    const std::map<std::string, std::string>& keyValues) {
    std::map<int, std::string> result;
    const std::string prefix = kPortMapKeyPrefix;
    for (const auto& [rawKey, rawValue] : keyValues) {
        std::string key = TrimWhiteSpace(rawKey);
        // Guarantees at least one character after the prefix, which the comparison loop and the
        // read of *digits below rely on.
        if (key.size() <= prefix.size()) continue;
        bool prefixMatches = true;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(key[i])) != prefix[i])
                prefixMatches = false;
        if (!prefixMatches) continue;
        const char* digits = key.data() + prefix.size();
        const char* end = key.data() + key.size();
        int number = 0;
        auto [p, ec] = std::from_chars(digits, end, number);
        // The whole rest of the key must be a number without a leading zero: "COM1x" and "COM01"
        // are skipped, so one port has one spelling apart from case.
        if (ec != std::errc() || p != end || *digits == '0') continue;
        std::string value = TrimWhiteSpace(rawValue);
        // Where "COM1" and "com1" both occur, the later in map order, "com1", wins if its path is
        // usable.
        if (number >= kFirstCommPort && number <= kLastCommPort && UsablePath(value))
            result[number] = value;
    }
    return result;
}

std::string DescribeCommPort(int number, const std::string& devicePath) {
    std::string text = "COM" + std::to_string(number);
    if (!devicePath.empty()) text += " (" + devicePath + ")";
    return text;
}

}  // namespace vesk
