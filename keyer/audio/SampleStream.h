#pragma once
// A ring of 16-bit frames that one thread fills and the audio callback
// empties, without locks: each side moves only its own counter.

#include <atomic>
#include <cstdint>
#include <vector>

namespace vesk {

class SampleStream {
public:
    SampleStream(int channels, int rate, std::size_t capacityFrames);

    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    std::size_t CapacityFrames() const { return capacity_; }

    // --- producer
    std::size_t SpaceFrames() const;
    // Appends up to SpaceFrames() frames; returns how many went in.
    std::size_t Write(const std::int16_t* frames, std::size_t count);
    // No frames follow the ones written (the end of the file).
    void SetEnded() { ended_.store(true); }

    // --- consumer (the audio callback)
    // Takes one frame; false when none is buffered at the moment.
    bool ReadFrame(std::int16_t* frame) noexcept;
    // True when the producer has ended and every frame has been read.
    bool Drained() const noexcept;

    // Empties the ring; only while neither side is using it.
    void Reset();

private:
    const int channels_;
    const int rate_;
    const std::size_t capacity_;
    std::vector<std::int16_t> samples_;
    std::atomic<std::uint64_t> written_{0};
    std::atomic<std::uint64_t> read_{0};
    std::atomic<bool> ended_{false};
};

}  // namespace vesk
