#pragma once
// Sound files that libsndfile reads (WAV in any sample format it knows:
// 8 to 32-bit integer, 32 and 64-bit float, A-law, mu-law, ADPCM; and FLAC,
// AIFF, ...) played from disk. Opening reads the header and decodes the first
// moments, so a file whose header cannot be trusted or whose sound cannot be
// decoded is refused then; the play reads on as it goes. Every sample format
// is converted to 16-bit samples at full scale (a float sample of 1.0 is
// 32768, clipped to 32767).

#include <cstdint>
#include <memory>
#include <string>

#include "audio/FileStream.h"

struct sf_private_tag;

namespace vesk {

class SoundFileStream : public FileStream {
public:
    // Opens and checks the file; nullptr (error says why) when it is no
    // sound file libsndfile reads, has other than 1 or 2 channels, or yields
    // no sound although its header promises some.
    static std::unique_ptr<SoundFileStream> Open(const std::string& path,
                                                 std::string* error = nullptr);
    ~SoundFileStream() override;
    SoundFileStream(const SoundFileStream&) = delete;
    SoundFileStream& operator=(const SoundFileStream&) = delete;

    int Rate() const override { return stream_.Rate(); }
    int Channels() const override { return stream_.Channels(); }
    std::int64_t LengthFrames() const override { return length_; }
    SampleStream& Stream() override { return stream_; }

    bool SeekTo(std::int64_t frame) override;
    void Pump() override;

private:
    SoundFileStream(sf_private_tag* file, int rate, int channels, std::int64_t length);

    sf_private_tag* file_;
    std::int64_t length_;
    SampleStream stream_;
    bool ended_ = false;
};

}  // namespace vesk
