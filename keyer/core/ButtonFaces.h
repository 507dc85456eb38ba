#pragma once
// The hover faces: the image buttons painted on the skin show a glowing face
// of their own while the pointer moves over them. One face at a time: a move
// over another button or over the window's background clears the others.

#include <string>

namespace vesk {

class ZelvoControl;

// The three faces, by their resource numbers.
inline constexpr int kFaceSmall = 101;   // 53 x 21
inline constexpr int kFaceMiddle = 102;  // 92 x 29
inline constexpr int kFaceWide = 103;    // 118 x 30

// The face a control shows under the pointer in a view style; 0 for controls
// without one.
int HoverFaceOf(const std::string& control, int viewStyle);
// Clears the faces of all sixteen hover-capable buttons.
void ResetButtonFaces(ZelvoControl& k);
// The pointer moved over a control: its face, and no other, shown.
void ShowHoverFace(ZelvoControl& k, const std::string& control);

// Pointer moves over the buttons and over the background.
void RegisterButtonFaces(ZelvoControl& k);

}  // namespace vesk
