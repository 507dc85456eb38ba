/*
 * Wraps std::filesystem calls with error codes, so a failing file operation gives false or is
 * ignored instead of throwing.
 */
#include "audio/FileHelpers.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace vesk {

bool FileExists(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing.
    return !path.empty() && fs::exists(fs::symlink_status(path, ec));
}

void EnsureFolder(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
}

bool RenameFileTo(const std::string& from, const std::string& to, bool replace) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    if (fs::exists(fs::symlink_status(to, ec))) {
        // A folder at the new path is refused even with replace.
        if (!replace || fs::is_directory(to, ec)) return false;
    }
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Another file system: copy, then remove the original.
    ec.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    // The result speaks for the new path only: it stays true if the original cannot be removed.
    fs::remove(from, ec);
    return true;
}

bool DeleteFileIfPresent(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return true;
    if (fs::is_directory(path, ec)) return false;
    return fs::remove(path, ec);
}

}  // namespace vesk
