/*
 * Reduces free text to a row of display cells. MakeCellText settles the format, trims spaces,
 * drops characters the format cannot show, then hands the rest to a number or time builder that
 * pads, cuts or blanks it. Unusable input raises no error: a time of the wrong length comes out as
 * blanks around its colons.
 */
#include "CellText.h"

#include <algorithm>

#include "VeskDigitBoxTypes.h"

namespace VeskDigitDisplay {
namespace {

// Only spaces go here. A leading tab is dropped later by the filter but still holds index 0, so a
// minus after it is lost.
std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Keeps the characters the format has glyphs for.
std::string FilterCharacters(std::string_view text, int format) {
    const int colonsAllowed = format == dgShortTime ? 1 : format == dgLongTime ? 2 : 0;
    const bool pointAllowed = format == dgDecimal;
    const bool minusAllowed = format == dgGeneral || format == dgDecimal;
    int colons = 0;
    bool pointSeen = false;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            out += c;
        } else if (c == ':') {
            if (colons < colonsAllowed) out += c;
            ++colons;
        } else if (c == '.') {
            if (pointAllowed && !pointSeen) out += c;
            pointSeen = true;
        } else if (c == '-') {
            // Index 0 of the trimmed text: "-5" keeps its minus, "5-3" becomes "53".
            if (minusAllowed && i == 0) out += c;
        }
    }
    return out;
}

// The point takes no digit place, hence p. With four places "12.5" gets one blank, while "123.45"
// is cut at the left to "23.45".
std::string NumberCells(std::string cells, const CellTextOptions& options, bool decimal) {
    const int p = decimal ? 1 : 0;
    // "Err." brings its own point, so the next step does not append ".0" to it.
    if (options.error) cells = decimal ? "Err." : "Err";
    if (decimal && cells.find('.') == std::string::npos) cells += ".0";
    const int places = std::max(options.placeHolders, 0);
    const int length = static_cast<int>(cells.size());
    if (length - p < places) {
        const std::string blanks(static_cast<std::size_t>(places - (length - p)), kBlankCell);
        cells = options.justify == dgLeft ? cells + blanks : blanks + cells;
    } else if (length - p > places) {
        cells = cells.substr(static_cast<std::size_t>(length - (places + p)));
    }
    return cells;
}

// "9:30" gains a leading blank, which puts its colon at index 2; "1234" has no colon and shows as
// blanks.
std::string ShortTimeCells(std::string cells, bool error) {
    const std::string b(1, kBlankCell);
    if (error) return b + "E:rr";
    if (cells.size() == 4) cells = b + cells;
    if (cells.size() == 5 && cells.find(':') == 2) return cells;
    return b + b + ":" + b + b;
}

std::string LongTimeCells(std::string cells, bool error) {
    const std::string b(1, kBlankCell);
    if (error) return b + b + ":" + b + "E:rr";
    if (cells.size() == 7) cells = b + cells;
    if (cells.size() == 8 && (cells[2] == ':' || cells[4] == ':')) return cells;
    return b + b + ":" + b + b + ":" + b + b;
}

}  // namespace

std::string MakeCellText(std::string_view text, const CellTextOptions& options) {
    int format = options.format;
    // Settled before filtering, because FilterCharacters would refuse a minus for a format number
    // it does not know.
    if (format != dgShortTime && format != dgLongTime && format != dgDecimal) format = dgGeneral;
    std::string cells = FilterCharacters(TrimSpaces(text), format);
    switch (format) {
        case dgShortTime:
            return ShortTimeCells(std::move(cells), options.error);
        case dgLongTime:
            return LongTimeCells(std::move(cells), options.error);
        case dgDecimal:
            return NumberCells(std::move(cells), options, true);
        default:
            return NumberCells(std::move(cells), options, false);
    }
}

}  // namespace VeskDigitDisplay
