/*
 * Tests the digit box as a linked class: which values its properties accept, what it reports, and
 * how it sets its own size. A box gets its state either from InitProperties, as on a first
 * placement, or from ReadProperties with a saved bag, and one of the two comes before the values
 * are checked. Sizes are compared to the pixel, so they depend on the metrics for the DPI as well
 * as on format, outline and digit size.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "GlyphMetrics.h"
#include "VeskDigitBox.h"

using namespace VeskDigitDisplay;
using VeskControls::PropertyBag;

namespace {

// The keyer's instance: a countdown in short time, blue, no outline.
const PropertyBag kKeyerBag = {
    {"DigitDisplay", "96"}, {"DigitColor", 0}, {"DigitOutLine", false}, {"DigitFormat", 1}};

TEST(DigitBoxRangeRules, OutOfRangeWritesAreReplaced) {
    struct Case {
        const char* property;
        int written;
        int expected;
    };
    // A bad colour becomes green although a new box is red, so the replacement is not simply the
    // starting value. Place holders have a lower limit of 1, and 6 is still accepted as written.
    const Case cases[] = {
        {"DigitColor", 5, dgGreen},     {"DigitColor", -1, dgGreen},
        {"DigitColor", dgBlue, dgBlue}, {"DigitFormat", 7, dgGeneral},
        {"DigitFormat", 3, dgDecimal},  {"DigitPlaceHolders", 0, 1},
        {"DigitPlaceHolders", -4, 1},   {"DigitPlaceHolders", 6, 6},
        {"DigitSize", 2, dgLarge},      {"DigitSize", dgSmall, dgSmall},
        {"DigitJustify", 9, dgRight},   {"DigitJustify", dgLeft, dgLeft},
    };
    for (const Case& c : cases) {
        VeskDigitBox box;
        box.InitProperties();
        // setProperty returns false for a name the class does not declare, so a misspelt row stops
        // here.
        ASSERT_TRUE(box.setProperty(c.property, c.written)) << c.property;
        EXPECT_EQ(box.property(c.property).toInt(), c.expected) << c.property << " = " << c.written;
    }
}

TEST(DigitBoxNotification, EveryWriteIsReportedUnderThePropertysName) {
    VeskDigitBox box;
    box.InitProperties();
    QSignalSpy named(&box, &VeskDigitBox::PropertyChanged);
    QSignalSpy colour(&box, &VeskDigitBox::DigitColorChanged);
    const std::pair<const char*, QVariant> writes[] = {
        {"DigitDisplay", "12"},  {"DigitSize", 1},    {"DigitPlaceHolders", 3},
        {"DigitOutLine", false}, {"DigitJustify", 0}, {"DigitColor", 7},
        {"DigitError", true},    {"DigitFormat", 2}};
    for (const auto& [name, value] : writes) box.setProperty(name, value);
    // The colour 7 is out of range and gets replaced, yet the write still counts as one report.
    ASSERT_EQ(named.count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(named.at(i).at(0).toString(), QString::fromLatin1(writes[i].first));
    }
    EXPECT_EQ(colour.count(), 1);
}

TEST(DigitBoxIds, PublishedIdentifiersNameTheQtProperties) {
    VeskDigitBox box;
    // The identifiers run without a gap, and each must lead to a name and back to itself. The one
    // after the last gives null.
    for (std::int32_t id = 0x68030000; id <= 0x68030007; ++id) {
        const char* name = PropertyNameForId(id);
        ASSERT_NE(name, nullptr) << std::hex << id;
        EXPECT_GE(box.metaObject()->indexOfProperty(name), 0) << name;
        EXPECT_EQ(PropertyIdForName(name), id);
    }
    EXPECT_STREQ(PropertyNameForId(kIdDigitFormat), "DigitFormat");
    EXPECT_EQ(PropertyNameForId(0x68030008), nullptr);
}

TEST(DigitBoxFirstPlacement, TakesTheScreensDpi) {
    VeskDigitBox box;
    box.InitProperties();
    // The expected DPI is asked of the box itself, so the test holds on any screen.
    const int dpi = box.logicalDpiX();
    EXPECT_EQ(box.SystemDpi(), dpi);
    EXPECT_EQ(box.PictureIndex(), PictureIndexForDpi(dpi));
    EXPECT_EQ(box.DigitDisplay(), QString::number(dpi));
    EXPECT_EQ(box.DigitSize(), dgSmall);
    EXPECT_EQ(box.DigitPlaceHolders(), 4);
    EXPECT_TRUE(box.DigitOutLine());
    EXPECT_EQ(box.DigitJustify(), dgRight);
    EXPECT_EQ(box.DigitColor(), dgRed);
    EXPECT_FALSE(box.DigitError());
    EXPECT_EQ(box.DigitFormat(), dgGeneral);
}

TEST(DigitBoxSizing, SizesItselfToItsContent) {
    VeskDigitBox box;
    box.ReadProperties(kKeyerBag);
    EXPECT_EQ(box.size(), QSize(57, 21));

    box.setDigitOutLine(true);
    // The outline adds 2 to the width and 2 to the height.
    EXPECT_EQ(box.size(), QSize(59, 23));

    box.setDigitFormat(dgGeneral);
    box.setDigitSize(dgLarge);
    EXPECT_EQ(box.size(), QSize(74, 29));

    box.setDigitFormat(dgDecimal);
    // Only the width grows, by 5, to make room for the point.
    EXPECT_EQ(box.size(), QSize(79, 29));

    // A host that resizes it gets its own size back.
    box.resize(200, 100);
    EXPECT_EQ(box.size(), QSize(79, 29));
    // Qt holds back the resize event of a hidden widget until it is shown, so the attempt is
    // repeated on a visible one. The surface must keep to the same size.
    box.show();
    box.resize(10, 10);
    EXPECT_EQ(box.size(), QSize(79, 29));
    EXPECT_EQ(box.Surface().size(), QSize(79, 29));
}

TEST(DigitBoxSizing, SavedDpiChoosesMetricsAndPicture) {
    VeskDigitBox box;
    // A copy, so that the entries added here do not reach the other tests.
    PropertyBag bag = kKeyerBag;
    bag.append({"SystemDPI", 120});
    bag.append({"DigitPicIndex", 1});
    box.ReadProperties(bag);
    // The same content takes 57 by 21 when the bag names no DPI.
    EXPECT_EQ(box.size(), QSize(71, 26));
    EXPECT_EQ(box.PictureIndex(), 1);

    // Any other DPI uses the nearer picture's metrics.
    VeskDigitBox other;
    other.ReadProperties({{"SystemDPI", 144}, {"DigitFormat", 1}, {"DigitOutLine", false}});
    EXPECT_EQ(other.size(), QSize(71, 26));
    // Reading a second bag replaces the DPI of the first: 144 used the metrics of 120, and 72 goes
    // back to the smaller ones.
    other.ReadProperties({{"SystemDPI", 72}, {"DigitFormat", 1}, {"DigitOutLine", false}});
    EXPECT_EQ(other.size(), QSize(57, 21));
}

}  // namespace
