/*
 * Splits a command in one pass from left to right, after a first pass has refused control
 * characters. Each word keeps its quoted flag, so IsKeyword can tell a quoted name from a keyword
 * of the same spelling. Letters and digits are compared as ASCII, whatever the locale.
 */
#include "audio/MediaCommandParser.h"

#include "audio/MediaErrors.h"

namespace vesk {

namespace {
bool IsControl(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters
    // without the cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}
}  // namespace

int SplitMediaCommand(const std::string& command, std::vector<MediaWord>& words) {
    // An error found while splitting leaves the earlier words here, so the code must be checked
    // first.
    words.clear();
    for (char c : command) {
        if (IsControl(c)) return kMediaBadName;
    }
    std::size_t i = 0;
    const std::size_t n = command.size();
    while (i < n) {
        if (command[i] == ' ') {
            ++i;
            continue;
        }
        MediaWord w;
        if (command[i] == '"') {
            const std::size_t close = command.find('"', i + 1);
            if (close == std::string::npos || close == i + 1) return kMediaBadName;
            if (close + 1 < n && command[close + 1] != ' ') return kMediaBadName;
            w.text = command.substr(i + 1, close - i - 1);
            w.quoted = true;
            i = close + 1;
        } else {
            const std::size_t end = command.find(' ', i);
            w.text = command.substr(i, end == std::string::npos ? std::string::npos : end - i);
            if (w.text.find('"') != std::string::npos) return kMediaBadName;
            i = end == std::string::npos ? n : end;
        }
        words.push_back(std::move(w));
    }
    return kMediaOk;
}

std::string ToLowerAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

bool IsKeyword(const MediaWord& word, const char* keyword) {
    // Only the word is lowered, so keyword must be given in lower case.
    return !word.quoted && ToLowerAscii(word.text) == keyword;
}

bool ParseMediaNumber(const std::string& text, std::int64_t& value) {
    // At most 15 digits, leading zeros included: 999999999999999 fits in 64 bits, so the sum below
    // cannot overflow.
    if (text.empty() || text.size() > 15) return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

}  // namespace vesk
