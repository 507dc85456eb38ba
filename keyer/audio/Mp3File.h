#pragma once
// MP3 files decoded with libmpg123 as they play. The length is exact to the
// sample: from a Xing or Info header's frame count, from the size of a
// constant-rate file, or else by scanning every frame header when the file
// is opened. Then it is decoded a little ahead of the play into a
// SampleStream, so a long bulletin needs neither the memory nor the time to
// decode it whole.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/FileStream.h"
#include "audio/SampleStream.h"

struct mpg123_handle_struct;

namespace vesk {

class Mp3Stream : public FileStream {
public:
    // Opens the file and finds its length; nullptr (error says why) when it is not
    // MPEG audio.
    static std::unique_ptr<Mp3Stream> Open(const std::string& path, std::string* error = nullptr);
    ~Mp3Stream() override;
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    int Rate() const override { return stream_.Rate(); }
    int Channels() const override { return stream_.Channels(); }
    std::int64_t LengthFrames() const override { return length_; }
    SampleStream& Stream() override { return stream_; }

    bool SeekTo(std::int64_t frame) override;
    void Pump() override;

private:
    Mp3Stream(mpg123_handle_struct* handle, int rate, int channels, std::int64_t length);

    mpg123_handle_struct* handle_;
    std::int64_t length_;
    SampleStream stream_;
    bool ended_ = false;
};

}  // namespace vesk
