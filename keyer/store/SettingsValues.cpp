/*
 * Reads booleans and whole numbers from settings text through one strict number parser, and writes
 * booleans back. An empty result from ParseNumber is passed on to the caller.
 */
#include "store/SettingsValues.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "store/IniText.h"

namespace vesk {

namespace {

std::optional<double> ParseNumber(std::string_view text) {
    text = TrimBlanks(text);
    // std::from_chars accepts a minus sign but no plus sign, so "+5" needs its sign dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12ms" fails; "inf" and "nan" do parse and are refused
    // here.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    auto value = ParseNumber(text);
    if (!value) return std::nullopt;
    double whole = std::nearbyint(*value);  // default rounding: halves to even
    // The range is tested after rounding: for int16_t, 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and gives nothing.
    if (whole < static_cast<double>(std::numeric_limits<T>::min()) ||
        whole > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(whole);
}

}  // namespace

std::optional<bool> ParseBoolText(std::string_view text) {
    text = TrimBlanks(text);
    if (EqualsNoCase(text, "True")) return true;
    if (EqualsNoCase(text, "False")) return false;
    auto number = ParseNumber(text);
    if (!number) return std::nullopt;
    return *number != 0;
}

std::optional<int16_t> ParseInt16Text(std::string_view text) {
    return ParseWhole<int16_t>(text);
}
std::optional<int32_t> ParseInt32Text(std::string_view text) {
    return ParseWhole<int32_t>(text);
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace vesk
