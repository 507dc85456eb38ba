#pragma once
// Splits a media command text into words. Words are separated by blanks; a
// word in double quotes may hold blanks (a file name) and ends at the next
// quote, which must be followed by a blank or the end of the text. There is
// no escape: a name holding a quote cannot be written, and no word can hold
// a control character, so a file name can never add words to a command.

#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

struct MediaWord {
    std::string text;
    bool quoted = false;
};

// Returns 0 and the words, or an error code (kMediaBadName) for an open
// quote, a quote inside a word, an empty quoted word or a control character.
int SplitMediaCommand(const std::string& command, std::vector<MediaWord>& words);

// True when word (not quoted) equals keyword, letter case ignored.
bool IsKeyword(const MediaWord& word, const char* keyword);

// Reads a whole non-negative decimal number (no sign, no trailing letters).
bool ParseMediaNumber(const std::string& text, std::int64_t& value);

std::string ToLowerAscii(std::string s);

}  // namespace vesk
