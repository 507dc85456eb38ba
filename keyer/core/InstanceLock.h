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

    enum class Result {
        Taken,              // this copy is the only one; it holds the lock from now on
        HeldByAnother,      // another copy runs on the folder
        FolderNotWritable,  // the lock file cannot be made: the folder is read-only
    };
    // Takes the lock in the folder, creating the folder if missing.
    Result Acquire(const std::filesystem::path& folder);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace vesk
