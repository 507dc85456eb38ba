/*
 * Checks how the digit box saves its state to a property bag, an ordered list of name and value
 * pairs, and restores it. Writing leaves out values equal to their defaults and follows a fixed
 * order, whatever order they were read in. Reading stores numbers as they come, whereas the
 * setters are the place for range rules. Most tests therefore read a bag, write it again and
 * compare the two.
 */
#include <gtest/gtest.h>

#include "VeskDigitBox.h"

using namespace VeskDigitDisplay;
using VeskControls::PropertyBag;

namespace {

QStringList Names(const PropertyBag& bag) {
    QStringList names;
    for (const auto& entry : bag) names << entry.first;
    return names;
}

PropertyBag Written(const VeskDigitBox& box) {
    PropertyBag bag;
    box.WriteProperties(bag);
    return bag;
}

TEST(DigitBoxPersistence, DefaultsAreNotWritten) {
    VeskDigitBox box;
    // An empty bag leaves every property at its default, so nothing is left to write.
    box.ReadProperties({});
    EXPECT_TRUE(Written(box).isEmpty());

    const PropertyBag keyer = {{"DigitDisplay", QString("96")},
                               {"DigitColor", 0},
                               {"DigitOutLine", false},
                               {"DigitFormat", 1}};
    box.ReadProperties(keyer);
    const PropertyBag written = Written(box);
    EXPECT_EQ(Names(written),
              QStringList({"DigitDisplay", "DigitColor", "DigitOutLine", "DigitFormat"}));
    EXPECT_EQ(written, keyer);
}

TEST(DigitBoxPersistence, EveryValueRoundTripsInWritingOrderWithItsType) {
    VeskDigitBox box;
    // These two go in through the bag, the rest through setters. Each value differs from its
    // default, otherwise it would be missing from the written bag.
    box.ReadProperties({{"SystemDPI", 120}, {"DigitPicIndex", 1}});
    box.setDigitDisplay("1:02:03");
    box.setDigitPlaceHolders(6);
    box.setDigitSize(dgLarge);
    box.setDigitColor(dgGreen);
    box.setDigitOutLine(false);
    box.setDigitJustify(dgLeft);
    box.setDigitFormat(dgLongTime);
    box.setDigitError(true);
    const PropertyBag written = Written(box);
    ASSERT_EQ(
        Names(written),
        QStringList({"SystemDPI", "DigitPicIndex", "DigitDisplay", "DigitPlaceHolders", "DigitSize",
                     "DigitColor", "DigitOutLine", "DigitJustify", "DigitFormat", "DigitError"}));
    // In the same order as the names above; the check on the names has already fixed the count at
    // ten, so the index stays in range. Enumerations are stored as Int, the picture index and
    // place count as Short.
    const QMetaType::Type types[] = {
        QMetaType::Int, QMetaType::Short, QMetaType::QString, QMetaType::Short, QMetaType::Int,
        QMetaType::Int, QMetaType::Bool,  QMetaType::Int,     QMetaType::Int,   QMetaType::Bool};
    for (int i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].second.typeId(), types[i]) << written[i].first.toStdString();
    }

    VeskDigitBox copy;
    copy.ReadProperties(written);
    EXPECT_EQ(Written(copy), written);
    EXPECT_EQ(copy.size(), box.size());
    // Equal pixels show that the restored box also draws the same, beyond holding the same values.
    EXPECT_EQ(copy.Surface(), box.Surface());
}

TEST(DigitBoxPersistence, StoredValuesSkipTheRangeRules) {
    VeskDigitBox box;
    box.ReadProperties({{"DigitColor", 5}, {"DigitPlaceHolders", 0}, {"DigitFormat", 7}});
    EXPECT_EQ(box.DigitColor(), 5);
    EXPECT_EQ(box.DigitPlaceHolders(), 0);
    EXPECT_EQ(box.DigitFormat(), 7);
    EXPECT_EQ(box.size(), QSize(2, 23));  // no places, outline only
    const PropertyBag written = Written(box);
    // The place count comes before the colour although it was read after it, and is a qint16
    // because the variant's type is part of what is written.
    EXPECT_EQ(
        written,
        PropertyBag({{"DigitPlaceHolders", qint16(0)}, {"DigitColor", 5}, {"DigitFormat", 7}}));
}

TEST(DigitBoxPersistence, ReadsValuesStoredAsText) {
    // An INI file hands everything back as text.
    VeskDigitBox box;
    // Names match in any letter case, and numbers may have spaces around them.
    box.ReadProperties({{"systemdpi", "120"},
                        {"DigitDisplay", "9:59"},
                        {"DigitColor", " 0 "},
                        {"DigitOutLine", "False"},
                        {"DigitError", "True"},
                        {"DigitFormat", "1"},
                        {"DigitSize", "large"}});  // unreadable: default
    EXPECT_EQ(box.SystemDpi(), 120);
    EXPECT_EQ(box.DigitColor(), 0);
    EXPECT_FALSE(box.DigitOutLine());
    EXPECT_TRUE(box.DigitError());
    EXPECT_EQ(box.DigitFormat(), 1);
    EXPECT_EQ(box.DigitSize(), dgSmall);
    // The error text replaces 9:59 but keeps the format's colon. The literal is split because E is
    // a hex digit and would otherwise be read as part of the \x01 escape.
    EXPECT_EQ(box.CellText(),
              "\x01"
              "E:rr");
}

TEST(DigitBoxPersistence, JsonFormKeepsOrderAndValues) {
    VeskDigitBox box;
    box.ReadProperties({{"DigitError", true}, {"DigitDisplay", "7"}, {"DigitPlaceHolders", 2}});
    const PropertyBag written = Written(box);
    const PropertyBag back =
        VeskControls::PropertyBagFromJson(VeskControls::PropertyBagToJson(written));
    // DigitError was read first but is written last, and the JSON form must keep that order.
    // Values are compared after a second box has read and rewritten them, since a JSON number does
    // not tell a short from an int.
    EXPECT_EQ(Names(back), QStringList({"DigitDisplay", "DigitPlaceHolders", "DigitError"}));
    VeskDigitBox copy;
    copy.ReadProperties(back);
    EXPECT_EQ(Written(copy), written);
}

}  // namespace
