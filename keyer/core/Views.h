#pragma once
// The main window's four views: Normal (1), Extended (2), Horizontal toolbar
// (3) and Vertical toolbar (4). A view is a skin picture with its window
// region (put on the window by the shell) and a placement of the controls
// that suits the picture. No view hides a control: what lies outside the
// skin's shape is cut away with the rest of the window.

#include <string>

namespace vesk {

class ZelvoControl;

// Applies a view style: 2 Extended, 3 Horizontal toolbar, 4 Vertical
// toolbar, any other value Normal. Does not store the style.
void SetViewStyle(ZelvoControl& k, int viewStyle);
void RestoreView(ZelvoControl& k);
void ExtendedView(ZelvoControl& k);
// "H" or "V" exactly; any other text does nothing.
void ToolBarView(ZelvoControl& k, const std::string& orientation);
// Moves the controls as placement 1 (Normal and Extended), 2 (Horizontal
// toolbar) or 3 (Vertical toolbar) puts them; any other number does nothing.
void ArrangeControls(ZelvoControl& k, int placement);
// Stores the style in VIEW-STYLE (1 when outside 1 to 4) and applies it: the
// view items of the menus.
void SelectViewStyle(ZelvoControl& k, int viewStyle);
// A double click on the window's background: the next view (4 goes back to
// 1, above 4 stays), unless a bulletin is playing.
void CycleViewStyle(ZelvoControl& k);

// The double click on the background.
void RegisterViews(ZelvoControl& k);

}  // namespace vesk
