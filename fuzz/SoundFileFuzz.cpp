// The sound-file loaders on any bytes: libsndfile's reader (WAV and the
// other formats it opens) and the MP3 reader, each opened, played to the
// end through its stream, and read whole.

#include <cstdint>
#include <string>

#include "ScratchFolder.h"
#include "audio/Mp3File.h"
#include "audio/SoundFileStream.h"
#include "audio/WaveFile.h"

namespace {

void PlayThrough(vesk::FileStream& file) {
    // At most some seconds of sound: the stream is drained as a voice would.
    std::int16_t frame[2];
    for (int round = 0; round < 16 && !file.Stream().Drained(); ++round) {
        file.Pump();
        while (file.Stream().ReadFrame(frame)) {
        }
    }
    file.SeekTo(file.LengthFrames() / 2);
    file.Pump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vesk::fuzz::WriteScratchFile("sound", data, size);
    if (auto wav = vesk::SoundFileStream::Open(path)) PlayThrough(*wav);
    if (auto mp3 = vesk::Mp3Stream::Open(path)) PlayThrough(*mp3);
    vesk::PcmData pcm;
    vesk::ReadSoundFile(path, pcm);
    return 0;
}
