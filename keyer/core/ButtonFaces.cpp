/*
 * Chooses and sets the glowing face of the button under the pointer: a move over a control goes
 * through HoverFaceOf to its face, and a move over the background clears them all.
 */
#include "core/ButtonFaces.h"

#include "core/ZelvoControl.h"

namespace vesk {

namespace {

// The hover-capable buttons, in the order their faces are cleared.
constexpr const char* kHoverButtons[] = {
    "cmdMessage(1)", "cmdMessage(2)", "cmdMessage(3)", "cmdMessage(4)",
    "cmdMemo",       "cmdMonitor",    "cmdMakeGroup",  "cmdPlay",
    "cmdRecord",     "cmdReset",      "cmdSaveRXBuffer", "cmdStationID",
    "cmdStop",       "cmdTune",       "cmdVolume(0)",  "cmdVolume(1)",
};

}  // namespace

int HoverFaceOf(const std::string& control, int viewStyle) {
    // From view style 3 on, cmdStationID and cmdStop use the small face.
    const bool toolbar = viewStyle >= 3;
    if (control == "cmdStationID") return toolbar ? kFaceSmall : kFaceMiddle;
    if (control == "cmdStop") return toolbar ? kFaceSmall : kFaceWide;
    if (control == "cmdMakeGroup" || control == "cmdSaveRXBuffer") return kFaceWide;
    // Comes last because the list also holds the buttons with larger faces, which would otherwise
    // get the small one.
    for (const char* name : kHoverButtons)
        if (control == name) return kFaceSmall;
    return 0;
}

void ResetButtonFaces(ZelvoControl& k) {
    for (const char* name : kHoverButtons) k.Model()[name].SetFace(0);
}

void ShowHoverFace(ZelvoControl& k, const std::string& control) {
    const int face = HoverFaceOf(control, k.Settings().Window.ViewStyle);
    if (face == 0) return;  // lists, boxes, frames and faceless images leave the face alone
    // Clears this button too, so its face must be set afterwards.
    ResetButtonFaces(k);
    k.Model()[control].SetFace(face);
}

void RegisterButtonFaces(ZelvoControl& k) {
    k.OnAnyMouseMove([&k](const std::string& control) { ShowHoverFace(k, control); });
    k.OnFormMouseMove([&k](int, int) { ResetButtonFaces(k); });
}

}  // namespace vesk
