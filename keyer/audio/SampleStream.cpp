/*
 * The counters only grow between resets: their difference is the number of buffered frames, and
 * each modulo the capacity gives the slot. Each side copies its samples before it moves its
 * counter, so the other side never touches a slot still in use.
 */
#include "audio/SampleStream.h"

#include <algorithm>

namespace vesk {

SampleStream::SampleStream(int channels, int rate, std::size_t capacityFrames)
    : channels_(channels), rate_(rate), capacity_(std::max<std::size_t>(capacityFrames, 1)) {
    samples_.resize(capacity_ * static_cast<std::size_t>(channels_));
}

std::size_t SampleStream::SpaceFrames() const {
    return capacity_ - static_cast<std::size_t>(written_.load() - read_.load());
}

std::size_t SampleStream::Write(const std::int16_t* frames, std::size_t count) {
    const std::uint64_t w = written_.load(std::memory_order_relaxed);
    // With capacity 4, 6 written and 3 read, there is room for 1 frame, and it goes into slot 2.
    const std::size_t n = std::min(count, SpaceFrames());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>((w + i) % capacity_) * channels_;
        std::copy_n(frames + i * channels_, channels_, samples_.begin() + at);
    }
    written_.store(w + n);
    return n;
}

bool SampleStream::ReadFrame(std::int16_t* frame) noexcept {
    const std::uint64_t r = read_.load(std::memory_order_relaxed);
    if (r == written_.load()) return false;
    const std::size_t at = static_cast<std::size_t>(r % capacity_) * channels_;
    for (int c = 0; c < channels_; ++c) frame[c] = samples_[at + c];
    read_.store(r + 1);
    return true;
}

bool SampleStream::Drained() const noexcept {
    // ended_ is read first: once it is true written_ no longer grows, so equal counters mean the
    // end.
    return ended_.load() && read_.load() == written_.load();
}

void SampleStream::Reset() {
    written_.store(0);
    read_.store(0);
    ended_.store(false);
}

}  // namespace vesk
