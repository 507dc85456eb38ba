// The window cut to its skin: the shipped skins, the region of each view on
// the window, the hover face, and a start-up without a skin.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTest>
#include <fstream>

#include "WindowFixture.h"
#include "core/ButtonFaces.h"
#include "core/Skins.h"
#include "core/Views.h"

namespace vesk {
namespace {

using testing_support::ShippedSkins;
using testing_support::WindowTest;

QImage Skin(const char* name) {
    QImageReader reader(QString::fromStdString((ShippedSkins() / name).string()));
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Every control a view places lies inside that view's shape (the skin paints
// its face there), and what the Normal view does not carry lies outside it.
TEST(ShippedSkinTest, EachViewsShapeHoldsTheControlsOfItsPlacement) {
    struct Case {
        int style;
        std::vector<std::string> inside, outside;
    };
    const Case cases[] = {
        {1, {"cmdMessage(1)", "cmdStop", "cmdStationID", "cmdClose(0)", "cmdClose(1)",
             "lstDVKPaths", "FrameControls(1)", "cmdVolume(1)", "dbxIDTimer", "shpXmit"},
         {"pbxNews(0)", "pbxNews(1)"}},
        {2, {"cmdMessage(4)", "cmdStop", "pbxNews(0)", "pbxNews(1)", "cmdVolume(1)",
             "cmdClose(1)"}, {}},
        {3, {"cmdMessage(1)", "cmdMessage(4)", "cmdStop", "cmdTune", "cmdStationID",
             "dbxIDTimer", "shpPlay", "shpXmit", "cmdClose(1)"},
         {"cmdMakeGroup", "lstDVKPaths", "FrameControls(0)", "pbxNews(0)", "txtDVKPath"}},
        {4, {"cmdMessage(1)", "cmdRecord", "cmdStop", "cmdTune", "cmdStationID", "dbxIDTimer",
             "shpPlay", "shpXmit", "cmdClose(1)"},
         {"cmdMakeGroup", "lstDVKPaths", "cmdOpMode", "cmdClose(0)", "pbxNews(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const QImage skin = Skin(kSkinFiles[SkinSlotOf(c.style)]);
        ASSERT_FALSE(skin.isNull());
        const QRegion region = RegionOfSkin(skin);
        FormModel form("ZelvoControl", kMainWindowCaption, kMainWindowWidth, kMainWindowHeight);
        BuildZelvoModel(form);
        PlaceControls(form, c.style == 3 ? 2 : c.style == 4 ? 3 : 1);
        auto rectOf = [&](const std::string& n) {
            const ControlRect& r = form[n].Rect();
            return QRect(r.x, r.y, r.w, r.h);
        };
        for (const auto& n : c.inside)
            EXPECT_EQ(region.intersected(rectOf(n)), QRegion(rectOf(n))) << n << " is cut";
        for (const auto& n : c.outside)
            EXPECT_TRUE(region.intersected(rectOf(n)).isEmpty()) << n << " shows";
        // The transparent colour lies at the corners, outside the shape.
        for (QPoint corner : {QPoint(0, 0), QPoint(skin.width() - 1, 0),
                              QPoint(0, skin.height() - 1),
                              QPoint(skin.width() - 1, skin.height() - 1)})
            EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
        // The pictures for twice the pixel density are twice the size.
        const std::string twice = std::string(kSkinFiles[SkinSlotOf(c.style)]);
        EXPECT_EQ(Skin((twice.substr(0, twice.size() - 4) + "@2x.skn").c_str()).size(),
                  skin.size() * 2);
    }
}

using SkinWindowTest = WindowTest;

TEST_F(SkinWindowTest, TheWindowIsFramelessAndTakesTheShapeOfTheViewShown) {
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->windowTitle(), "VESK-2 Voice Keyer");
    EXPECT_FALSE(window->windowIcon().isNull());
    for (int style : {3, 4, 2, 1}) {
        SelectViewStyle(*keyer, style);
        const int slot = SkinSlotOf(style);
        EXPECT_EQ(window->ShownSkin(), slot);
        EXPECT_EQ(window->mask(), window->SkinRegion(slot)) << style;
        EXPECT_FALSE(window->SkinRegion(slot).isEmpty());
        // The controls follow the placement.
        const ControlRect& r = keyer->Model()["cmdStop"].Rect();
        EXPECT_EQ(W("cmdStop")->geometry(), QRect(r.x, r.y, r.w, r.h));
    }
}

TEST_F(SkinWindowTest, TheHoverFaceLiesUnderTheButtonItLightsAndGoesOnTheBackground) {
    keyer->MouseMove("cmdRecord");
    const QLabel* face = window->HoverFace();
    ASSERT_TRUE(face->isVisible());
    EXPECT_EQ(face->size(), QSize(53, 21));
    EXPECT_EQ(face->geometry().center(), W("cmdRecord")->geometry().center());
    keyer->MouseMove("cmdStop");
    EXPECT_EQ(face->size(), QSize(118, 30));
    EXPECT_EQ(face->geometry().center(), W("cmdStop")->geometry().center());
    keyer->FormMouseMove(0, 0);
    EXPECT_FALSE(face->isVisible());
    EXPECT_EQ(W("cmdRecord")->cursor().shape(), Qt::PointingHandCursor);
}

// A start-up reads only the picture of the view it shows, and the pictures
// for twice the pixel density only when a screen of that density paints
// them: a start-up on an ordinary screen reads none of those.
TEST_F(SkinWindowTest, APictureIsReadOnlyWhenAViewOrAScreenNeedsIt) {
    QTest::qWait(10);
    window->grab();  // painted at the ordinary density
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(window->DenseSkinRead(slot)) << slot;
        EXPECT_EQ(window->SkinRegion(slot).isEmpty(), slot != window->ShownSkin()) << slot;
    }
    const int slot = window->ShownSkin();
    const QImage& plain = window->SkinPicture(slot, 1);
    const QImage& dense = window->SkinPicture(slot, 2);
    EXPECT_TRUE(window->DenseSkinRead(slot));
    EXPECT_EQ(dense.size(), plain.size() * 2);
    EXPECT_EQ(dense.devicePixelRatio(), 2);
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(plain.size()));
    // A skin without such a picture paints its ordinary one on any screen.
    std::filesystem::remove(folder / "Zelvo-HToolBar@2x.skn");
    std::vector<std::filesystem::path> files;
    for (const char* name : kSkinFiles) files.push_back(folder / name);
    ASSERT_TRUE(window->LoadSkins(files));
    const int bar = 2;  // Zelvo-HToolBar.skn
    EXPECT_EQ(window->SkinPicture(bar, 2).size(), QSize(800, 80));
    EXPECT_EQ(window->SkinPicture(bar, 1).size(), QSize(800, 80));
}

class MissingSkinTest : public WindowTest {
protected:
    void PrepareFolder() override { std::filesystem::remove(folder / "Zelvo-HToolBar.skn"); }
    bool StartsUp() const override { return false; }
};

TEST_F(MissingSkinTest, AMissingSkinEndsTheStartUpWithTheBox) {
    EXPECT_EQ(prompts.BoxesShown(), 1);
    EXPECT_FALSE(keyer->Running());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SkinWindowTest, AFileThatIsNoPictureIsNotASkin) {
    const auto bad = folder / "bad";
    std::filesystem::create_directories(bad);
    std::vector<std::filesystem::path> files;
    for (const char* name : kSkinFiles) {
        files.push_back(bad / name);
        std::filesystem::copy_file(folder / name, bad / name);
    }
    EXPECT_TRUE(window->LoadSkins(files));
    std::ofstream(bad / kSkinFiles[3]) << "not a picture";
    EXPECT_FALSE(window->LoadSkins(files));
}

}  // namespace
}  // namespace vesk
