#include "store/FileOperations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "store/AtomicFile.h"
#include "store/IniText.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Names are ordered as the upper-case forms compare, the order of a
// case-insensitive file system's directory.
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool IsReadOnly(const fs::path& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty()) return false;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

bool DeleteFileIfPresent(const fs::path& path) {
    if (!IsFile(path)) return false;
    std::error_code ec;
    return fs::remove(path, ec) && !ec;
}

bool RenameFileTo(const fs::path& oldPath, const fs::path& newPath, bool replace) {
    if (!IsFile(oldPath) || newPath.empty()) return false;
    std::error_code ec;
    if (fs::exists(newPath, ec)) {
        if (fs::equivalent(oldPath, newPath, ec)) return replace;
        if (!replace || !IsFile(newPath)) return false;
    }
    // The rename puts the file in the target's place in one step: a file
    // there stays whole until the new one has replaced it, and stays if the
    // move fails.
    fs::rename(oldPath, newPath, ec);
    if (ec == std::errc::cross_device_link) {
        // Another file system: the bytes go to a temporary file beside the
        // target, which then replaces it in one step.
        try {
            const auto bytes = ReadWholeFile(oldPath);
            if (!bytes || !ReplaceFileContents(newPath, *bytes)) return false;
        } catch (const std::exception&) {
            return false;
        }
        fs::remove(oldPath, ec);
        return true;
    }
    return !ec && IsFile(newPath);
}

bool IsWaveFileName(std::string_view name) {
    return name.size() >= 4 && EqualsNoCase(name.substr(name.size() - 4), ".wav");
}

fs::path FindWaveFile(const fs::path& folder, std::string_view name) {
    if (folder.empty()) return {};
    const fs::path plain = folder / (std::string(name) + ".wav");
    if (IsFile(plain)) return plain;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() != name.size() + 4 || !IsWaveFileName(entry) ||
            std::string_view(entry).substr(0, name.size()) != name)
            continue;
        std::error_code fileEc;
        if (it->is_regular_file(fileEc)) return it->path();
    }
    return {};
}

namespace {

// The first of the folder's visible ".wav" names whose entry is a regular
// file (or, with files false, is not one), in name order without regard to
// case.
std::string FirstWaveEntry(const fs::path& folder, bool files) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        if (!IsWaveFileName(name)) continue;
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) != files) continue;
        names.push_back(std::move(name));
    }
    if (names.empty()) return {};
    auto first = std::min_element(names.begin(), names.end(), [](const auto& a, const auto& b) {
        auto la = UpperAscii(a), lb = UpperAscii(b);
        return la != lb ? la < lb : a < b;
    });
    return *first;
}

}  // namespace

std::string FirstWaveFile(const fs::path& folder) {
    return FirstWaveEntry(folder, true);
}

std::string FirstWaveNameThatIsNoFile(const fs::path& folder) {
    return FirstWaveEntry(folder, false);
}

std::string FirstWaveName(const fs::path& folder) {
    std::string file = FirstWaveFile(folder);
    return file.substr(0, file.rfind('.'));
}

}  // namespace vesk
