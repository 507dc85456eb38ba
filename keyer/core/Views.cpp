#include "core/Views.h"

#include "core/ZelvoControl.h"

namespace vesk {

namespace {

// The steps every view takes: nothing while the window is minimised; the
// skin and region, the first close mark, VIEW-MODE, the placement.
void ApplyView(ZelvoControl& k, int viewStyle, int placement) {
    if (k.Window().Minimised()) return;
    k.Window().ShowView(viewStyle);
    const bool extended = viewStyle == 2;
    // The first close mark is out of use in the Extended view, and in the
    // horizontal toolbar, where it lies on the third memory button: a press
    // meant for a message must never close the keyer.
    k.C().cmdClose[0]->SetEnabled(viewStyle != 2 && viewStyle != 3);
    k.Settings().Window.ViewMode = extended;
    ArrangeControls(k, placement);
}

}  // namespace

void ArrangeControls(ZelvoControl& k, int placement) {
    PlaceControls(k.Model(), placement);
}

void RestoreView(ZelvoControl& k) {
    ApplyView(k, 1, 1);
}

void ExtendedView(ZelvoControl& k) {
    ApplyView(k, 2, 1);
}

void ToolBarView(ZelvoControl& k, const std::string& orientation) {
    if (orientation == "H")
        ApplyView(k, 3, 2);
    else if (orientation == "V")
        ApplyView(k, 4, 3);
}

void SetViewStyle(ZelvoControl& k, int viewStyle) {
    switch (viewStyle) {
        case 2:
            ExtendedView(k);
            break;
        case 3:
            ToolBarView(k, "H");
            break;
        case 4:
            ToolBarView(k, "V");
            break;
        default:
            RestoreView(k);
            break;
    }
}

void SelectViewStyle(ZelvoControl& k, int viewStyle) {
    if (viewStyle <= 0 || viewStyle > 4) viewStyle = 1;
    k.Settings().Window.ViewStyle = static_cast<int16_t>(viewStyle);
    SetViewStyle(k, viewStyle);
}

void CycleViewStyle(ZelvoControl& k) {
    const KeyerSettings& s = k.Settings();
    if (s.News.PlayingNews) return;
    int16_t& style = k.Settings().Window.ViewStyle;
    if (style < 4)
        ++style;
    else if (style == 4)
        style = 1;
    SetViewStyle(k, style);
}

void RegisterViews(ZelvoControl& k) {
    k.OnFormDblClick([&k] { CycleViewStyle(k); });
}

}  // namespace vesk
