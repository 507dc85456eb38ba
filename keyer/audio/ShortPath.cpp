/*
 * File paths become words for media commands, each checked first for characters that could break
 * the command apart.
 */
#include "audio/ShortPath.h"

#include <fstream>

#include "store/FileOperations.h"

namespace vesk {

bool IsSafeMediaName(const std::string& name) {
    for (char c : name) {
        // Where char is signed, the bytes of UTF-8 text would otherwise be negative and be refused
        // as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::string MediaDeviceName(const std::string& path) {
    if (path.empty() || !IsSafeMediaName(path)) return {};
    if (path.find(' ') != std::string::npos) return '"' + path + '"';
    return path;
}

std::string GetShortPath(const std::string& path, bool createIfMissing) {
    if (path.empty() || !IsSafeMediaName(path)) return {};
    if (!FileExists(path)) {
        if (!createIfMissing) return {};
        // The stream closes the new, empty file at the end of this block.
        std::ofstream create(path, std::ios::binary);
        if (!create) return {};
    }
    return MediaDeviceName(path);
}

}  // namespace vesk
