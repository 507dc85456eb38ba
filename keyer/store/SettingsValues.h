#pragma once
// How setting values are read from and written as text.
//
// Booleans are written "True"/"False" and read from those words in any letter
// case or from a number (0 False, any other True). Numbers are decimal text; a
// fraction is rounded to the nearest whole number (halves to even). A text
// that does not convert, or a number that does not fit the field, gives
// nothing, so the caller uses the key's default.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

std::optional<bool> ParseBoolText(std::string_view text);
std::optional<int16_t> ParseInt16Text(std::string_view text);
std::optional<int32_t> ParseInt32Text(std::string_view text);

std::string BoolText(bool value);

}  // namespace vesk
