#pragma once
// A sound file played from disk: opened and checked (format, length) without
// decoding it, then decoded a little ahead of the play into a SampleStream,
// so that neither the time to start nor the memory depends on the file's
// length. Mp3Stream (libmpg123) and SoundFileStream (libsndfile: WAV and the
// other formats it reads) are the two kinds.

#include <cstdint>

#include "audio/SampleStream.h"

namespace vesk {

class FileStream {
public:
    virtual ~FileStream() = default;

    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
    virtual std::int64_t LengthFrames() const = 0;
    virtual SampleStream& Stream() = 0;

    // Empties the stream and goes to a frame; only while no voice reads it.
    virtual bool SeekTo(std::int64_t frame) = 0;
    // Decodes until the stream is nearly full or the file has ended. A file
    // that cannot be read further ends the stream where it stands.
    virtual void Pump() = 0;
};

}  // namespace vesk
