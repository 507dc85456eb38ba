/*
 * Splits a settings text at its commas, trims each field and checks it against what a port may
 * use. The result is either a complete CommLineSettings or nothing, never a partly filled one.
 * TrimWhiteSpace also serves the port map's keys and values.
 */
#include "port/CommSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace vesk {

namespace {

constexpr std::array kSpeeds{110,  300,   600,   1200,  2400,   4800,
                             9600, 19200, 38400, 57600, 115200, 230400};

// The number must fill the whole text: "8x", "+8" and an empty field all give nothing, as does a
// value too large for int.
std::optional<int> ToInt(const std::string& s) {
    int value = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
    return value;
}

}  // namespace

std::string TrimWhiteSpace(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool IsSupportedCommSpeed(int speed) {
    return std::find(kSpeeds.begin(), kSpeeds.end(), speed) != kSpeeds.end();
}

std::optional<CommLineSettings> ParseCommSettings(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // At the last field comma is npos, and substr cuts the oversized length at the end of the
        // text. Empty fields are kept, so "1200,,8,1" has four fields and fails on its parity
        // instead.
        fields.push_back(TrimWhiteSpace(text.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() != 4) return std::nullopt;

    CommLineSettings s;
    auto speed = ToInt(fields[0]);
    auto data = ToInt(fields[2]);
    auto stop = ToInt(fields[3]);
    if (!speed || !IsSupportedCommSpeed(*speed)) return std::nullopt;
    if (fields[1].size() != 1) return std::nullopt;
    // Lowered here so that "1200,N,8,1" stores the same parity as "1200,n,8,1".
    char parity = static_cast<char>(std::tolower(static_cast<unsigned char>(fields[1][0])));
    if (parity != 'n' && parity != 'e' && parity != 'o') return std::nullopt;
    if (!data || *data < 5 || *data > 8) return std::nullopt;
    if (!stop || (*stop != 1 && *stop != 2)) return std::nullopt;
    s.speed = *speed;
    s.parity = parity;
    s.dataBits = *data;
    s.stopBits = *stop;
    return s;
}

}  // namespace vesk
