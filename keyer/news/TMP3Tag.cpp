/*
 * Turns a tag record's genre number into a display name by looking it up in a fixed table, with
 * separate results for no genre and for numbers past the table's end.
 */
#include "news/TMP3Tag.h"

namespace vesk {

namespace {

// A name's position is its genre number, so inserting or reordering entries renames the genres
// after it. The list must fill kGenreCount entries: missing ones would be null pointers, from
// which no string can be built.
const char* const kGenres[TMP3Tag::kGenreCount] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "DeathMetal", "Pranks", "SoundTrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental",
    "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "AlternRock", "Bass", "Soul",
    "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic",
    "DarkWave", "Techno-Industrial", "Electronic", "Pop-Folk", "EuroDance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk",
    "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes",
    "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical",
    "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion",
    "Bebob", "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock",
    "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus",
    "Easy Listening", "Acoustic", "Humor", "Newsline Bulletin", "Chanson", "Opera",
    "Chamber Music", "Sonata", "Symphony", "Booty Brass", "Primus", "Porn Groove", "Satire",
    "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul",
    "FreeStyle", "Duet", "Punk Rock", "Drum Solo", "A Capela", "Euro-House", "Dance Hall"};

}  // namespace

std::string TMP3Tag::GenreIDToName(std::uint8_t GenreID) {
    if (GenreID == 0) return ".....";
    // The highest valid number equals kGenreCount because GenreID is one above the table index: 18
    // reads kGenres[17], "Rock".
    if (GenreID > kGenreCount) return {};
    return kGenres[GenreID - 1];
}

}  // namespace vesk
