// The bulletin's MP3 information reader on any bytes: the ID3 tag, the
// stream header with its playing time, and the strip's information line.

#include <cstdint>
#include <string>

#include "ScratchFolder.h"
#include "news/MP3NewsEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vesk::fuzz::WriteScratchFile("bulletin.mp3", data, size);
    vesk::ReadID3Tag(path);
    const vesk::MP3StreamInfo info = vesk::ReadMP3StreamInfo(path);
    vesk::PlayingTimeText(info.Seconds);
    vesk::BulletinInfoText(path);
    return 0;
}
