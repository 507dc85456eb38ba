// Saved values of the digit display: names, types and defaults, in the order
// they are written. A value equal to its default is not written; values read
// back are taken as stored, without the setters' range rules.
#include <QMetaType>
#include <limits>
#include <optional>

#include "VeskDigitBox.h"

namespace VeskDigitDisplay {
namespace {

using VeskControls::PropertyBag;

// Reading and writing share these constants. A value equal to its default leaves no trace in the
// bag, so changing a constant also changes what bags saved earlier without that name are read back
// as.
constexpr int kDefaultDpi = 96;
constexpr int kDefaultPicture = 0;
const QString kDefaultDisplay = QStringLiteral("1234");
constexpr int kDefaultPlaces = 4;
constexpr int kDefaultSize = dgSmall;
constexpr int kDefaultColour = dgRed;
constexpr bool kDefaultOutLine = true;
constexpr int kDefaultJustify = dgRight;
constexpr int kDefaultFormat = dgGeneral;
constexpr bool kDefaultError = false;

// The first entry whose name matches wins, whatever its case. The result points into the bag, so
// it holds only while the bag is left unchanged; null means the name is absent.
const QVariant* Find(const PropertyBag& bag, const char* name) {
    for (const auto& [key, value] : bag) {
        if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return &value;
    }
    return nullptr;
}

// Whole numbers from numbers, booleans (True is -1) or decimal text.
std::optional<qint64> ToWhole(const QVariant& value) {
    bool ok = false;
    qint64 number = 0;
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? -1 : 0;
        case QMetaType::QString:
            // Text must be a whole number once trimmed: " 12 " gives 12, while "1.5" or an empty
            // text leaves ok false and yields no value.
            number = value.toString().trimmed().toLongLong(&ok);
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            // Only a number without a fraction survives the trip through qint64: 3.0 gives 3, but
            // 2.5 comes back as 2.0, differs, and is refused instead of being cut.
            if (d != static_cast<double>(static_cast<qint64>(d))) return std::nullopt;
            return static_cast<qint64>(d);
        }
        default:
            number = value.toLongLong(&ok);
            break;
    }
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// A missing name, a value that is no whole number and one outside low to high all end in the
// fallback. Nothing is clamped or wrapped: 40000 read through ReadInt16 gives the fallback, not
// 32767 or a negative number.
int ReadInt(const PropertyBag& bag, const char* name, int fallback, qint64 low, qint64 high) {
    const QVariant* value = Find(bag, name);
    if (!value) return fallback;
    const auto number = ToWhole(*value);
    if (!number || *number < low || *number > high) return fallback;
    return static_cast<int>(*number);
}

// These limits also keep the narrowing cast in ReadInt from losing bits.
int ReadInt32(const PropertyBag& bag, const char* name, int fallback) {
    return ReadInt(bag, name, fallback, std::numeric_limits<qint32>::min(),
                   std::numeric_limits<qint32>::max());
}

int ReadInt16(const PropertyBag& bag, const char* name, int fallback) {
    return ReadInt(bag, name, fallback, std::numeric_limits<qint16>::min(),
                   std::numeric_limits<qint16>::max());
}

// The words True and False are tried first, then the value as a number: "-1" and 2 are true, "0"
// is false, and "yes" gives the fallback.
bool ReadBool(const PropertyBag& bag, const char* name, bool fallback) {
    const QVariant* value = Find(bag, name);
    if (!value) return fallback;
    if (value->typeId() == QMetaType::QString) {
        const QString text = value->toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    const auto number = ToWhole(*value);
    return number ? *number != 0 : fallback;
}

// A stored empty string is kept as it is; only a missing name brings the fallback.
QString ReadString(const PropertyBag& bag, const char* name, const QString& fallback) {
    const QVariant* value = Find(bag, name);
    return value ? value->toString() : fallback;
}

// T is named at each call, so it fixes the type stored in the bag as well as the one compared.
// Without it a 16-bit property would be stored as a plain int.
template <typename T>
void WriteIfNotDefault(PropertyBag& bag, const char* name, const T& value, const T& fallback) {
    if (value != fallback) bag.append({QString::fromLatin1(name), QVariant::fromValue(value)});
}

}  // namespace

// Each field is assigned whether or not its name is in the bag, so an empty bag resets the control
// to its defaults instead of keeping its present values. SizeToContent comes last, once all the
// fields hold their restored values.
void VeskDigitBox::ReadProperties(const PropertyBag& bag) {
    systemDpi_ = ReadInt32(bag, "SystemDPI", kDefaultDpi);
    pictureIndex_ = ReadInt16(bag, "DigitPicIndex", kDefaultPicture);
    display_ = ReadString(bag, "DigitDisplay", kDefaultDisplay);
    placeHolders_ = ReadInt16(bag, "DigitPlaceHolders", kDefaultPlaces);
    size_ = ReadInt32(bag, "DigitSize", kDefaultSize);
    color_ = ReadInt32(bag, "DigitColor", kDefaultColour);
    outLine_ = ReadBool(bag, "DigitOutLine", kDefaultOutLine);
    justify_ = ReadInt32(bag, "DigitJustify", kDefaultJustify);
    format_ = ReadInt32(bag, "DigitFormat", kDefaultFormat);
    error_ = ReadBool(bag, "DigitError", kDefaultError);
    SizeToContent();
}

// Names here must match those in ReadProperties, and each default must be the same constant, or a
// skipped value would be restored as something else.
void VeskDigitBox::WriteProperties(PropertyBag& bag) const {
    WriteIfNotDefault<qint32>(bag, "SystemDPI", systemDpi_, kDefaultDpi);
    WriteIfNotDefault<qint16>(bag, "DigitPicIndex", static_cast<qint16>(pictureIndex_),
                              kDefaultPicture);
    WriteIfNotDefault<QString>(bag, "DigitDisplay", display_, kDefaultDisplay);
    WriteIfNotDefault<qint16>(bag, "DigitPlaceHolders", static_cast<qint16>(placeHolders_),
                              kDefaultPlaces);
    WriteIfNotDefault<qint32>(bag, "DigitSize", size_, kDefaultSize);
    WriteIfNotDefault<qint32>(bag, "DigitColor", color_, kDefaultColour);
    WriteIfNotDefault<bool>(bag, "DigitOutLine", outLine_, kDefaultOutLine);
    WriteIfNotDefault<qint32>(bag, "DigitJustify", justify_, kDefaultJustify);
    WriteIfNotDefault<qint32>(bag, "DigitFormat", format_, kDefaultFormat);
    WriteIfNotDefault<bool>(bag, "DigitError", error_, kDefaultError);
}

}  // namespace VeskDigitDisplay
