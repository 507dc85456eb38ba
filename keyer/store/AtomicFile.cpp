#include "store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace vesk {

namespace {

BeforeReplaceHook& Hook() {
    static BeforeReplaceHook hook;
    return hook;
}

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

// Opens a new, unique temporary file beside the target: ".<name>.<random>.tmp".
int CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    static std::mt19937_64 rng{std::random_device{}()};
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(rng()));
        tempPath = folder / ("." + target.filename().string() + "." + suffix + ".tmp");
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
    std::error_code ec;
    const std::filesystem::path path =
        std::filesystem::is_symlink(link, ec) ? std::filesystem::canonical(link, ec) : link;
    if (ec) return false;
    std::filesystem::path tempPath;
    int fd = CreateTempBeside(path, tempPath);
    if (fd < 0) return false;

    bool ok = WriteAll(fd, contents);
    // The new file keeps the permissions of the one it replaces.
    struct stat original {};
    if (ok && ::stat(path.c_str(), &original) == 0) ::fchmod(fd, original.st_mode & 07777);
    ok = ok && ::fsync(fd) == 0;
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

void SetBeforeReplaceHookForTesting(BeforeReplaceHook hook) {
    Hook() = std::move(hook);
}

}  // namespace vesk
