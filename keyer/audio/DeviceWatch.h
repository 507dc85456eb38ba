#pragma once
// Tells a sound device that has stopped working from one that runs: while
// something plays on (records from) it, its frame count must move; when it
// has stood still for more than kStallMs, the device is taken as dead. A
// USB interface that is pulled out, or a driver that hangs, stops the count
// without any report.

#include <cstdint>

namespace vesk {

class DeviceWatch {
public:
    static constexpr std::int64_t kStallMs = 1000;

    // Called at each look: the device's clock, its frame count, and whether a
    // play (recording) runs on it. True when the count has not moved for
    // more than kStallMs while one ran.
    bool Stalled(std::int64_t nowMs, std::int64_t frames, bool running) {
        if (!running || frames != frames_) {
            frames_ = frames;
            since_ = nowMs;
            return false;
        }
        return nowMs - since_ > kStallMs;
    }

private:
    std::int64_t frames_ = -1;
    std::int64_t since_ = 0;
};

}  // namespace vesk
