/*
 * Checks by table how a text becomes the row of cells on the digit display, for each format,
 * alignment and error state. Each row fills a CellTextOptions, MakeCellText builds the cells, and
 * Shown makes the blanks visible before the comparison. The suites differ in the format they test,
 * so a new rule belongs in the table of its format.
 */
#include <gtest/gtest.h>

#include <string>

#include "CellText.h"
#include "VeskDigitBoxTypes.h"

using namespace VeskDigitDisplay;

namespace {

// Blank cells shown as '_' so the expectations can be read.
std::string Shown(std::string cells) {
    // The text was passed by value, so the caller's cells stay as they are.
    for (char& c : cells) {
        if (c == kBlankCell) c = '_';
    }
    return cells;
}

// One row of a table. The expected text has '_' for each blank cell, and points and colons stand
// in it as characters beside the digits, so four places can give five characters.
struct Case {
    const char* text;
    int format;
    int places;
    int justify;
    bool error;
    const char* expected;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Case.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.text << "\" format " << c.format << " places " << c.places << " justify "
        << c.justify << (c.error ? " error" : "");
}

class CellTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(CellTextTable, ShowsTheExpectedCells) {
    const Case& c = GetParam();
    CellTextOptions options;
    options.format = c.format;
    options.placeHolders = c.places;
    options.justify = c.justify;
    options.error = c.error;
    EXPECT_EQ(Shown(MakeCellText(c.text, options)), c.expected);
}

// A text that is too long loses its front: "12345" shows 2345, and "-12345" loses its minus the
// same way. A minus survives only in front, so "1-2" becomes 12. The error flag puts Err in place
// of the text.
INSTANTIATE_TEST_SUITE_P(
    General, CellTextTable,
    ::testing::Values(Case{"7", dgGeneral, 4, dgRight, false, "___7"},
                      Case{"12345", dgGeneral, 4, dgRight, false, "2345"},
                      Case{"-12", dgGeneral, 4, dgRight, false, "_-12"},
                      Case{"1-2", dgGeneral, 4, dgRight, false, "__12"},
                      Case{"", dgGeneral, 4, dgRight, false, "____"},
                      Case{"42", dgGeneral, 4, dgRight, true, "_Err"},
                      Case{"7", dgGeneral, 4, dgLeft, false, "7___"},
                      Case{"42", dgGeneral, 4, dgLeft, true, "Err_"},
                      // Spaces are trimmed first, so a minus after them is leading.
                      Case{"  -5  ", dgGeneral, 4, dgRight, false, "__-5"},
                      Case{"1a:2.3 4", dgGeneral, 4, dgRight, false, "1234"},
                      Case{"-12345", dgGeneral, 4, dgRight, false, "2345"},
                      Case{"123", dgGeneral, 2, dgRight, false, "23"},
                      Case{"12", dgGeneral, 6, dgRight, false, "____12"},
                      // Unknown formats behave as the general one.
                      Case{"9:59", 7, 4, dgRight, false, "_959"}));

// The point takes no digit place. A whole number gets ".0" first and is cut afterwards, so
// "123456" becomes 123456.0 and then 456.0 with four digits. Only the first point is kept: "1.2.3"
// reads 1.23.
INSTANTIATE_TEST_SUITE_P(Decimal, CellTextTable,
                         ::testing::Values(Case{"3", dgDecimal, 4, dgRight, false, "__3.0"},
                                           Case{"1.2.3", dgDecimal, 4, dgRight, false, "_1.23"},
                                           Case{"123456", dgDecimal, 4, dgRight, false, "456.0"},
                                           Case{"3", dgDecimal, 4, dgRight, true, "_Err."},
                                           Case{"-1.5", dgDecimal, 4, dgRight, false, "_-1.5"},
                                           Case{"3", dgDecimal, 4, dgLeft, false, "3.0__"}));

// A text that does not fit the pattern, being too long or without a colon, blanks the digits but
// leaves the colon. The error text fills the four digit cells as _Err, and the colon falls in the
// middle: _E:rr.
INSTANTIATE_TEST_SUITE_P(
    ShortTime, CellTextTable,
    ::testing::Values(Case{"9:59", dgShortTime, 4, dgRight, false, "_9:59"},
                      Case{"10:00", dgShortTime, 4, dgRight, false, "10:00"},
                      Case{"100:00", dgShortTime, 4, dgRight, false, "__:__"},
                      Case{"1234", dgShortTime, 4, dgRight, false, "__:__"},
                      Case{"####", dgShortTime, 4, dgRight, false, "__:__"},
                      Case{"9:59", dgShortTime, 4, dgRight, true, "_E:rr"},
                      // Only the first colon passes; places and justification do not apply.
                      Case{"1:2:3", dgShortTime, 4, dgRight, false, "_1:23"},
                      Case{"9:59", dgShortTime, 2, dgLeft, false, "_9:59"},
                      Case{"-9:59", dgShortTime, 4, dgRight, false, "_9:59"}));

// Two colons pass here and later ones are dropped, so "12:34:5:6" reads 12:34:56. "1:2:3:4"
// shrinks to 1:2:34, which is too short for the pattern and shows blank.
INSTANTIATE_TEST_SUITE_P(
    LongTime, CellTextTable,
    ::testing::Values(Case{"1:02:03", dgLongTime, 4, dgRight, false, "_1:02:03"},
                      Case{"12:34:56", dgLongTime, 4, dgRight, false, "12:34:56"},
                      Case{"12345", dgLongTime, 4, dgRight, false, "__:__:__"},
                      Case{"1:02:03", dgLongTime, 4, dgRight, true, "__:_E:rr"},
                      Case{"1:2:3:4", dgLongTime, 4, dgRight, false, "__:__:__"},
                      Case{"12:34:5:6", dgLongTime, 4, dgLeft, false, "12:34:56"}));

}  // namespace
