#pragma once
// The skin pictures of the four views, in the program's own folder, loaded
// once at start-up.

#include <array>
#include <filesystem>

namespace vesk {

class ZelvoControl;

// The skin file of each slot: 0 Extended, 1 Normal, 2 Horizontal toolbar,
// 3 Vertical toolbar. Picture files whatever their name says; the loader
// goes by their content.
inline constexpr std::array<const char*, 4> kSkinFiles = {
    "Zelvo-Wide.skn", "Zelvo.skn", "Zelvo-HToolBar.skn", "Zelvo-VToolBar.skn"};

// The skin slot that shows a view style (1 to 4; any other the Normal one).
int SkinSlotOf(int viewStyle);

// Loads the four skins from the program folder and shapes the window (the
// Normal skin and region on it). A skin that is missing or that cannot be
// read as a picture is reported with the "File Missing!" box; false then,
// and the start-up ends.
bool LoadSkins(ZelvoControl& k);

}  // namespace vesk
