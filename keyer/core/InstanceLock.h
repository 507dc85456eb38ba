#pragma once
// Only one copy of the keyer runs on one data folder: the first copy holds an
// advisory lock on a file in that folder until it ends.

#include <filesystem>

namespace vesk {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this copy is the only one (it holds the lock from now on);
    // false when another copy holds it. The folder is created if missing.
    bool Acquire(const std::filesystem::path& folder);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace vesk
