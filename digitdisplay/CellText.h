// Turns the text a host writes into the cells the display shows.
#pragma once

#include <string>
#include <string_view>

namespace VeskDigitDisplay {

// The blank cell (every segment unlit). Code 1 never survives the character
// filter, so it cannot come from the host's text.
inline constexpr char kBlankCell = '\x01';

struct CellTextOptions {
    int format = 0;        // FormatConstants; unknown values act as dgGeneral
    int placeHolders = 4;  // digit places in dgGeneral and dgDecimal
    int justify = 1;       // JustifyConstants; anything but dgLeft is right
    bool error = false;    // show the error text instead of the value
};

// Cell text: digits, kBlankCell, '-', 'E', 'r', ':' and '.' only.
std::string MakeCellText(std::string_view text, const CellTextOptions& options);

}  // namespace VeskDigitDisplay
