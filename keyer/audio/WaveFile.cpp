#include "audio/WaveFile.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "audio/SoundFileStream.h"

namespace vesk {

namespace {

bool SyncToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return (::close(fd) == 0) && synced;
}

// True when the file reads as a wave file of the format with exactly frames
// frames.
bool HoldsFrames(const std::string& path, const WaveFormat& format, std::int64_t frames) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) return false;
    sf_close(f);
    return info.frames == frames && info.channels == format.channels &&
           info.samplerate == format.samplesPerSec;
}

}  // namespace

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
    const std::size_t size =
        frames > 0 && format.IsValid() ? static_cast<std::size_t>(frames * format.blockAlign) : 0;
    return WriteWaveFile(path, format, std::vector<WaveBytes>{{bytes, size}}, error);
}

bool WriteWaveFile(const std::string& path, const WaveFormat& format,
                   const std::vector<WaveBytes>& pieces, std::string* error) {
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
    // The bytes are already in the file's own layout, so they go in as they
    // are; only whole frames.
    sf_count_t total = 0;
    for (const WaveBytes& piece : pieces) total += static_cast<sf_count_t>(piece.size);
    const std::int64_t frames = total / format.blockAlign;
    sf_count_t want = frames * format.blockAlign;
    bool ok = true;
    for (const WaveBytes& piece : pieces) {
        const sf_count_t n = std::min(want, static_cast<sf_count_t>(piece.size));
        if (n > 0 && sf_write_raw(f, piece.bytes, n) != n) {
            ok = false;
            break;
        }
        want -= n;
    }
    if (!ok && error) *error = sf_strerror(f);
    if (sf_close(f) != 0 && ok) {
        ok = false;
        if (error) *error = "closing the file failed";
    }
    // A full disk may only show when the data reaches it; and the header
    // written at the close may have failed unnoticed. The file counts as
    // saved once it is on disk and reads back with every frame recorded.
    if (ok && !SyncToDisk(path)) {
        ok = false;
        if (error) *error = "flushing the file to disk failed";
    }
    if (ok && !HoldsFrames(path, format, frames)) {
        ok = false;
        if (error) *error = "the file does not hold what was recorded";
    }
    // A half-written file is of no use and would pass for a recording.
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace vesk
