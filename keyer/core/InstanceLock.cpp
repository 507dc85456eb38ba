#include "core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace vesk {

InstanceLock::~InstanceLock() {
    Release();
}

bool InstanceLock::Acquire(const std::filesystem::path& folder) {
    if (fd_ >= 0) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "VESK-2.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;  // an unwritable folder cannot hold a lock: let this copy run
    // The lock belongs to this open file: a second copy, even in the same
    // process, is refused; the lock goes when the process ends, however.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace vesk
