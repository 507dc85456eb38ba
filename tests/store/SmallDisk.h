#pragma once
// A disk that is full, for one test: a small file system of its own (tmpfs)
// mounted on a folder, then filled to its last byte by a filler file. Only
// root may mount: elsewhere (or where mounting is refused, as in a container
// without the right) Mounted() is false and Why() says why, so that the test
// can skip. The destructor unmounts; what the folder held before the mount
// shows again then.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace vesk::test {

class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& folder, int kib = 64) : folder_(folder) {
        if (::geteuid() != 0) {
            why_ = "mounting a small file system to fill needs root";
            return;
        }
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(kib) + "k";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("mounting a small tmpfs failed: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

    // Writes the filler file until the file system has no byte left.
    void Fill() {
        const std::filesystem::path filler = folder_ / kFillerName;
        FILE* f = std::fopen(filler.c_str(), "ab");
        if (f == nullptr) return;
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        while (std::fwrite(block.data(), 1, 1, f) == 1) {
        }
        std::fclose(f);
    }

    static constexpr const char* kFillerName = "filler";

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace vesk::test
