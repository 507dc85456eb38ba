// Public constants of the digit display control: its class name, the four
// enumerations and the property identifiers. Plain C++, no Qt, header only:
// hosts include it without linking the library.
#pragma once

#include <cstdint>
#include <string_view>

namespace VeskDigitDisplay {

// The name a host creates the control by.
inline constexpr char kClassName[] = "VeskDigitDisplay.VeskDigitBox";

enum SizeConstants : std::int32_t { dgSmall = 0, dgLarge = 1 };
enum JustifyConstants : std::int32_t { dgLeft = 0, dgRight = 1 };
enum ColorConstants : std::int32_t { dgBlue = 0, dgGreen = 1, dgRed = 2 };
enum FormatConstants : std::int32_t {
    dgGeneral = 0,
    dgShortTime = 1,
    dgLongTime = 2,
    dgDecimal = 3
};

// Property identifiers, fixed for every host.
enum PropertyId : std::int32_t {
    kIdDigitDisplay = 0x68030000,
    kIdDigitSize = 0x68030001,
    kIdDigitPlaceHolders = 0x68030002,
    kIdDigitOutLine = 0x68030003,
    kIdDigitJustify = 0x68030004,
    kIdDigitColor = 0x68030005,
    kIdDigitError = 0x68030006,
    kIdDigitFormat = 0x68030007,
};

struct PropertyIdName {
    std::int32_t id;
    const char* name;
};

inline constexpr PropertyIdName kPropertyIds[] = {
    {kIdDigitDisplay, "DigitDisplay"},
    {kIdDigitSize, "DigitSize"},
    {kIdDigitPlaceHolders, "DigitPlaceHolders"},
    {kIdDigitOutLine, "DigitOutLine"},
    {kIdDigitJustify, "DigitJustify"},
    {kIdDigitColor, "DigitColor"},
    {kIdDigitError, "DigitError"},
    {kIdDigitFormat, "DigitFormat"},
};

// The property name for an identifier (for QObject::setProperty / property),
// or nullptr for an unknown identifier.
constexpr const char* PropertyNameForId(std::int32_t id) {
    for (const auto& entry : kPropertyIds) {
        if (entry.id == id) return entry.name;
    }
    return nullptr;
}

// The identifier for a property name, or 0 for an unknown name.
constexpr std::int32_t PropertyIdForName(std::string_view name) {
    for (const auto& entry : kPropertyIds) {
        if (name == entry.name) return entry.id;
    }
    return 0;
}

}  // namespace VeskDigitDisplay
