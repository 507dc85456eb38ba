#pragma once
// The line settings text of a serial port: "speed,parity,data,stop", for
// example "1200,n,8,1". Parsed once here so that every adapter accepts and
// refuses the same texts.

#include <optional>
#include <string>

namespace vesk {

struct CommLineSettings {
    int speed = 9600;   // bits per second
    char parity = 'n';  // 'n' none, 'e' even, 'o' odd
    int dataBits = 8;   // 5 to 8
    int stopBits = 1;   // 1 or 2
};

// The speeds a port can be set to.
bool IsSupportedCommSpeed(int speed);

// The text without white space at either end.
std::string TrimWhiteSpace(const std::string& s);

// Parses a settings text; blanks around the fields and the parity letter's
// case do not matter. Returns nothing for a text that cannot be used.
std::optional<CommLineSettings> ParseCommSettings(const std::string& text);

}  // namespace vesk
