#include "audio/WaveFile.h"

#include <sndfile.h>

#include <memory>

#include "audio/SoundFileStream.h"

namespace vesk {

bool ReadSoundFile(const std::string& path, PcmData& out, std::string* error) {
    // Decoded through the stream a player uses, so the header's length is
    // never trusted for an allocation: the samples grow as they are read.
    std::unique_ptr<SoundFileStream> file = SoundFileStream::Open(path, error);
    if (!file) return false;
    const int channels = file->Channels();
    PcmData pcm;
    pcm.channels = channels;
    pcm.rate = file->Rate();
    SampleStream& s = file->Stream();
    std::int16_t frame[2];
    for (;;) {
        while (s.ReadFrame(frame)) {
            if (pcm.samples.size() >= kMaxReadSamples) {
                if (error) *error = "the file is too long to be read whole";
                return false;
            }
            pcm.samples.insert(pcm.samples.end(), frame, frame + channels);
        }
        if (s.Drained()) break;
        file->Pump();
    }
    out = std::move(pcm);
    return true;
}

bool WriteWaveFile(const std::string& path, const WaveFormat& format, const std::uint8_t* bytes,
                   std::int64_t frames, std::string* error) {
    if (!format.IsValid()) {
        if (error) *error = "invalid wave format";
        return false;
    }
    SF_INFO info{};
    info.samplerate = format.samplesPerSec;
    info.channels = format.channels;
    info.format = SF_FORMAT_WAV | (format.bitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (f == nullptr) {
        if (error) *error = sf_strerror(nullptr);
        return false;
    }
    // The bytes are already in the file's own layout, so they go in as they are.
    const sf_count_t want = frames * format.blockAlign;
    const sf_count_t wrote = want > 0 ? sf_write_raw(f, bytes, want) : 0;
    const bool ok = wrote == want;
    if (!ok && error) *error = sf_strerror(f);
    if (sf_close(f) != 0 && ok) {
        if (error) *error = "closing the file failed";
        return false;
    }
    return ok;
}

}  // namespace vesk
