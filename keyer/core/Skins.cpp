/*
 * Maps a view style to its skin slot and hands the window the skin paths in slot order, telling
 * the operator when they do not load.
 */
#include "core/Skins.h"

#include <vector>

#include "core/ZelvoControl.h"

namespace vesk {

int SkinSlotOf(int viewStyle) {
    switch (viewStyle) {
        case 2:
            return 0;
        case 3:
            return 2;
        case 4:
            return 3;
        default:
            return 1;
    }
}

bool LoadSkins(ZelvoControl& k) {
    std::vector<std::filesystem::path> files;
    // Position is the slot: index 2 must stay the picture for view style 3.
    for (const char* name : kSkinFiles) files.push_back(k.ProgramFolder() / name);
    if (k.Window().LoadSkins(files)) return true;
    k.Prompts().MessageBox(
        "Critical Program File Missing or Corrupt. Please re-run VESK-2 Voice Keyer setup.",
        "File Missing!", BoxButtons::OK, BoxIcon::Critical);
    return false;
}

}  // namespace vesk
