#include "core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

#include "store/FileOperations.h"

namespace vesk {

InstanceLock::~InstanceLock() {
    Release();
}

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& folder) {
    if (fd_ >= 0) return Result::Taken;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder marked read-only is one even for an account that could write
    // it anyway.
    if (IsReadOnly(folder)) return Result::FolderNotWritable;
    const std::filesystem::path file = folder / "VESK-2.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::FolderNotWritable;
    // The lock belongs to this open file: a second copy, even in the same
    // process, is refused; the lock goes when the process ends, however.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Result::HeldByAnother;
    }
    fd_ = fd;
    return Result::Taken;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace vesk
