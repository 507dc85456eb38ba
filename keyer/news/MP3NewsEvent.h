#pragma once
// What a bulletin's MP3 file tells about itself: its ID3 version 1 tag (the
// last 128 bytes, starting with "TAG"), the first MPEG audio frame header
// with the playing time worked out from it (or from a Xing header's frame
// count), and the information line the bulletin strip scrolls.
//
// Both readers read the file as raw bytes and never fail: a missing or
// unreadable file gives an empty record.

#include <cstdint>
#include <string>

namespace vesk {

// The tag record: fixed-width texts padded with spaces. A file without a
// tag gives texts of NUL characters and Genre 0.
struct ID3Tag {
    std::string Tag = std::string(3, '\0');  // not filled by the reader
    std::string Title = std::string(30, '\0');
    std::string Artist = std::string(30, '\0');
    std::string Album = std::string(30, '\0');
    std::string Year = std::string(4, '\0');
    std::string Comment = std::string(30, '\0');
    // The tag's genre byte plus one: 0 means no genre.
    std::uint8_t Genre = 0;
};

// The stream record; every text is empty when no frame header was found.
struct MP3StreamInfo {
    std::string BitRate;      // "128 Kbps", or "93 Kbit (VBR)"
    std::string ChannelMode;  // " Stereo", " Joint Stereo", " 2 Channel", " Mono"
    std::string Copyright;    // " Yes" / " No"
    std::string CRC;          // "Yes" / "No"
    std::string Emphasis;     // " None", " 50/15 microsec", " invalid", " CITT j. 17"
    std::string SampleRate;   // "44100 Hz"
    std::string Layer;        // "Layer 1", "Layer 2", "Layer 3"
    std::string PlayingTime;  // "12:34", "01:00:00"
    std::string Version;      // "MPEG 1.0", "MPEG 2.0", "MPEG 2.5"
    std::string Original;     // " Yes" / " No"
    std::string Size;         // "0.95 MB"
    // The playing time in seconds (0 when none was found).
    std::int64_t Seconds = 0;
};

ID3Tag ReadID3Tag(const std::string& path);
MP3StreamInfo ReadMP3StreamInfo(const std::string& path);

// The line of the bulletin strip: the comment, artist, title, album, genre
// name and playing time of the file, each preceded by a space and followed
// by ".....". Tag texts are read as ISO 8859-1 (what the ID3 version 1 tag
// holds) and given as UTF-8.
std::string BulletinInfoText(const std::string& path);

// The playing time text of whole seconds: "mm:ss", with "hh:" in front from
// one hour on.
std::string PlayingTimeText(std::int64_t seconds);

// The whole number nearest to numerator / denominator (denominator above 0),
// a half going to the even one.
std::int64_t DivideRoundHalfEven(std::int64_t numerator, std::int64_t denominator);

}  // namespace vesk
