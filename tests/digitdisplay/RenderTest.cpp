// The drawn surface must be the glyph picture's cells, copied unchanged.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QPixmap>

#include "VeskDigitBox.h"

using namespace VeskDigitDisplay;
using VeskControls::PropertyBag;

namespace {

QImage LoadPicture(const char* name) {
    QImage image(QString::fromUtf8(VESK_SOURCE_DIR "/digitdisplay/") + QString::fromLatin1(name));
    return image.convertToFormat(QImage::Format_RGB32);
}

struct Cell {
    int destX;
    int srcX;
    int width;
};

// Every pixel of each cell equals the picture's pixel at (srcX, srcY) + offset.
void ExpectCells(const QImage& surface, const QImage& picture, int offset, int srcY, int height,
                 const std::vector<Cell>& cells) {
    for (const Cell& c : cells) {
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (surface.pixel(offset + c.destX + x, offset + y) !=
                    picture.pixel(c.srcX + x, srcY + y)) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "cell at " << c.destX << " from " << c.srcX;
    }
}

TEST(DigitBoxRender, CountdownIsCopiedCellByCell) {
    const QImage picture = LoadPicture("glyphs96.png");
    ASSERT_FALSE(picture.isNull());
    VeskDigitBox box;
    box.ReadProperties(
        {{"DigitDisplay", "9:59"}, {"DigitColor", 0}, {"DigitOutLine", false}, {"DigitFormat", 1}});
    const QImage& surface = box.Surface();
    ASSERT_EQ(surface.size(), QSize(57, 21));
    // Blank, 9, colon, 5, 9 from the small cyan row (top 0); cells 13 wide,
    // the colon 5 wide at 14 x 13.
    ExpectCells(surface, picture, 0, 0, 21,
                {{0, 130, 13}, {13, 117, 13}, {26, 182, 5}, {31, 65, 13}, {44, 117, 13}});

    // What the widget paints is that surface.
    box.show();
    const QImage painted = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(painted, surface);
}

TEST(DigitBoxRender, OutlineAndLargeRedRow) {
    const QImage picture = LoadPicture("glyphs96.png");
    VeskDigitBox box;
    QPalette palette;
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
    box.setPalette(palette);
    box.ReadProperties({{"DigitDisplay", "-12"}, {"DigitSize", 1}});
    const QImage& surface = box.Surface();
    ASSERT_EQ(surface.size(), QSize(74, 29));
    // Large red row: top 2 x 27 + 63 = 117; blank, minus, 1, 2 at offset 1.
    ExpectCells(surface, picture, 1, 117, 27,
                {{0, 180, 18}, {18, 198, 18}, {36, 18, 18}, {54, 36, 18}});
    // Outer border: dark above and left, light below and right.
    EXPECT_EQ(surface.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(surface.pixel(0, 28), qRgb(128, 128, 128));
    EXPECT_EQ(surface.pixel(73, 0), qRgb(128, 128, 128));
    EXPECT_EQ(surface.pixel(73, 28), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(40, 28), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(73, 10), qRgb(255, 255, 255));
}

TEST(DigitBoxRender, FractionalMetricsRoundHalfToEven) {
    const QImage picture = LoadPicture("glyphs120.png");
    ASSERT_EQ(picture.size(), QSize(327, 180));
    VeskDigitBox box;
    box.setPalette(QPalette(QColor(10, 20, 30)));
    box.ReadProperties({{"SystemDPI", 120},
                        {"DigitPicIndex", 1},
                        {"DigitDisplay", "9:59"},
                        {"DigitColor", 1},
                        {"DigitOutLine", false},
                        {"DigitFormat", 1}});
    const QImage& surface = box.Surface();
    ASSERT_EQ(surface.size(), QSize(71, 26));
    // Green small row at 26.25 -> 26; blank at 162.5 -> 162, 9 at 146.25 ->
    // 146, colon at 227.5 -> 228 (6 wide), 5 at 81.25 -> 81; cells 16 wide and
    // advancing by 16 and 6.
    ExpectCells(surface, picture, 0, 26, 26,
                {{0, 162, 16}, {16, 146, 16}, {32, 228, 6}, {38, 81, 16}, {54, 146, 16}});
    // The last column holds no glyph: background.
    for (int y = 0; y < 26; ++y) EXPECT_EQ(surface.pixel(70, y), qRgb(10, 20, 30));
}

TEST(DigitBoxRender, StoredOutOfRangeColourDrawsTheGreenRow) {
    const QImage picture = LoadPicture("glyphs96.png");
    VeskDigitBox box;
    box.ReadProperties({{"DigitColor", 9}, {"DigitOutLine", false}, {"DigitDisplay", "8"}});
    EXPECT_EQ(box.DigitColor(), 9);  // kept as stored
    ExpectCells(box.Surface(), picture, 0, 21, 21, {{39, 104, 13}});
}

}  // namespace
