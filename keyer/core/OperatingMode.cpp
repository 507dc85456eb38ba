// The operating mode (four or two memories) and the memory buttons.
#include "core/ZelvoControl.h"

namespace vesk {

// The visibility of imgOn is the state tested and flipped here, and OpMode is set to match it, so
// the two must change together. Switching to two memories also darkens lamps 3 and 4.
void ZelvoControl::ToggleOperatingMode() {
    ZelvoControls& c = controls_;
    if (c.imgOn->Visible()) {
        settings_.Group.OpMode = false;
        c.imgOn->SetVisible(false);
        c.FrameControls[1]->SetVisible(false);
        c.cmdMessage[3]->SetEnabled(false);
        c.shpMessage[3]->SetLit(false);
        c.cmdMessage[4]->SetEnabled(false);
        c.shpMessage[4]->SetLit(false);
    } else {
        settings_.Group.OpMode = true;
        c.FrameControls[1]->SetVisible(true);
        c.imgOn->SetVisible(true);
        c.cmdMessage[3]->SetEnabled(true);
        // A memory without a file stays dark although its button is enabled.
        if (!state_.MessageFiles[3].empty()) c.shpMessage[3]->SetLit(true);
        c.cmdMessage[4]->SetEnabled(true);
        if (!state_.MessageFiles[4].empty()) c.shpMessage[4]->SetLit(true);
    }
}

// Toggling only on a difference lets a repeated call with the same mode change nothing.
void ZelvoControl::ApplyOperatingMode(bool fourMemories) {
    if (controls_.imgOn->Visible() == fourMemories) return;
    ToggleOperatingMode();
}

void ZelvoControl::EnableMemoryButtons() {
    ZelvoControls& c = controls_;
    if (!c.lstDVKPaths->Items().empty()) {
        // In two-memory mode buttons 3 and 4 are not touched here.
        const int last = settings_.Group.OpMode ? 4 : 2;
        for (int n = 1; n <= last; ++n) c.cmdMessage[n]->SetEnabled(true);
        c.cmdMemo->SetEnabled(true);
    } else {
        for (int n = 1; n <= 4; ++n) c.cmdMessage[n]->SetEnabled(false);
    }
}

}  // namespace vesk
