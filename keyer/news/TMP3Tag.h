#pragma once
// The genre names of the ID3 version 1 tag, with its extension to 126
// genres. The names are the keyer's own list: a few differ from the commonly
// published one (101 is "Newsline Bulletin", for instance).

#include <cstdint>
#include <string>

namespace vesk {

class TMP3Tag {
public:
    // The number of genre names, numbered 0 to 125.
    static constexpr int kGenreCount = 126;
    // GenreID is a tag record's Genre (the tag's byte plus one): 0 gives
    // "....." (no genre), 1 to 126 the name of genre GenreID - 1, anything
    // above an empty text.
    static std::string GenreIDToName(std::uint8_t GenreID);
};

}  // namespace vesk
