/*
 * Reads whole files and swaps in new contents through a temporary file and a rename. A replacement
 * first resolves a symbolic link and turns down read-only targets, then writes, flushes and closes
 * the temporary file before the rename makes it visible under the real name. The temporary name is
 * built and recognised from the same prefix and digit count, so the cleanup finds what an
 * interrupted replacement left. Reading reports trouble by exception, replacing by its return
 * value.
 */
#include "store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "store/FileOperations.h"

namespace vesk {

namespace {

BeforeReplaceHook& Hook() {
    static BeforeReplaceHook hook;
    return hook;
}

// One write may take only part of the data, so the loop drops what was taken and goes on: of 10
// bytes with 4 written, the next call gets the last 6. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

constexpr size_t kTempSuffixDigits = 16;

std::string TempPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".";
}

// True for ".<name>.<16 hex digits>.tmp", the temporary files of the target.
bool IsTempNameOf(const std::string& entry, const std::filesystem::path& target) {
    const std::string prefix = TempPrefix(target);
    const std::string_view tail = ".tmp";
    // For "a.ini" the prefix ".a.ini." has 7 characters, so only entries of 7 + 16 + 4 = 27 pass.
    // This check must come first: it keeps the digit loop below inside the name.
    if (entry.size() != prefix.size() + kTempSuffixDigits + tail.size()) return false;
    if (entry.compare(0, prefix.size(), prefix) != 0) return false;
    if (entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0) return false;
    for (size_t i = prefix.size(); i < prefix.size() + kTempSuffixDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// Opens a new, unique temporary file beside the target: ".<name>.<random>.tmp".
int CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    static std::mt19937_64 rng{std::random_device{}()};
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[kTempSuffixDigits + 1];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(rng()));
        tempPath = folder / (TempPrefix(target) + suffix + ".tmp");
        // O_EXCL makes the open fail on a name already taken, so no existing file is overwritten;
        // only that failure draws another name.
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // An error other than a missing file, such as a folder that may not be searched, must not
        // pass for "no file".
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw std::system_error(ec, "cannot reach " + path.string());
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::system_error(std::make_error_code(std::errc::is_a_directory),
                                "not a file: " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::system_error(std::make_error_code(std::errc::io_error),
                                "cannot open " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::system_error(std::make_error_code(std::errc::io_error),
                                "cannot read " + path.string());
    return bytes;
}

bool ReplaceFileContents(const std::filesystem::path& link, std::string_view contents) {
    // A settings file that is a symbolic link stays one: the file it points
    // to is replaced.
    // A file that does not exist yet is made.
    std::error_code ec;
    const auto linkStatus = std::filesystem::symlink_status(link, ec);
    if (ec && linkStatus.type() != std::filesystem::file_type::not_found) return false;
    ec.clear();
    const bool isLink = std::filesystem::is_symlink(linkStatus);
    // With the real path, the temporary file lies in the real file's folder, and the rename
    // replaces that file, not the link. A link whose target is missing fails here.
    const std::filesystem::path path = isLink ? std::filesystem::canonical(link, ec) : link;
    if (ec) return false;
    // A file or folder marked read-only keeps what it holds: the rename
    // would replace the file in spite of the mark.
    if (IsReadOnly(path) || IsReadOnly(path.parent_path().empty() ? "." : path.parent_path()))
        return false;
    std::filesystem::path tempPath;
    int fd = CreateTempBeside(path, tempPath);
    if (fd < 0) return false;

    bool ok = WriteAll(fd, contents);
    // The new file keeps the permissions of the one it replaces.
    struct stat original {};
    // Done before the fsync, while the descriptor is open. With no original, the mode from the
    // open stays.
    if (ok && ::stat(path.c_str(), &original) == 0) ::fchmod(fd, original.st_mode & 07777);
    ok = ok && ::fsync(fd) == 0;
    // The close stands first so that it runs even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    if (ok && Hook()) ok = Hook()(tempPath);
    ok = ok && ::rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

void RemoveStaleTempFiles(const std::filesystem::path& path) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        // A separate error code keeps trouble with one entry from ending the loop, which stops on
        // ec.
        std::error_code typeEc;
        if (IsTempNameOf(it->path().filename().string(), path) && it->is_regular_file(typeEc))
            std::filesystem::remove(it->path(), typeEc);
    }
}

void SetBeforeReplaceHookForTesting(BeforeReplaceHook hook) {
    Hook() = std::move(hook);
}

}  // namespace vesk
