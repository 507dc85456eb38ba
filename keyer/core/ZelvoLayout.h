#pragma once
// The main window's controls at their design places: placement 1 of the
// Normal view for the controls that the views move, and the fixed places of
// the others. Client pixels; controls inside a frame or strip are placed
// relative to it.

#include <array>

#include "core/FormModel.h"

namespace vesk {

inline constexpr int kMainWindowWidth = 861;   // 12915 twips
inline constexpr int kMainWindowHeight = 663;  // 9945 twips
inline constexpr const char* kMainWindowCaption = "VESK-2 Voice Keyer";

// Builds the model of the main window ZelvoControl in its design state.
void BuildZelvoModel(FormModel& form);

// Moves the controls of the views as placement 1 (Normal and Extended
// views), 2 (Horizontal toolbar) or 3 (Vertical toolbar) puts them, sizes
// included where the placement gives one; any other number does nothing.
void PlaceControls(FormModel& form, int placement);

// The controls by name, for code that uses them often. Indexes as the design
// gives them; unused slots are null.
struct ZelvoControls {
    explicit ZelvoControls(FormModel& form);

    Control *shpPlay, *shpRecord, *shpXmit, *shpStationID;
    std::array<Control*, 5> cmdMessage{}, shpMessage{};        // 1..4
    std::array<Control*, 5> txtLoops{};                        // 0 (remaining), 1..4
    std::array<Control*, 5> txtDelay{}, vsLoops{}, vsDelay{};  // 1..4
    std::array<Control*, 2> FrameControls{}, cmdClose{}, cmdVolume{}, pbxNews{}, lblNews{};
    Control *cmdMonitor, *cmdMemo, *cmdPlay, *cmdRecord, *cmdStop, *cmdTune, *cmdMakeGroup;
    Control *cmdStationID, *dbxIDTimer, *lstDVKPaths, *txtDVKPath, *lstDVKFiles, *txtFileName;
    Control *cmdReset, *cmdSaveRXBuffer, *cmdOpMode, *imgOn, *shpGraph5;
    Control *cmdNewsPlay, *cmdNewsPause, *cmdNewsStop;
};

}  // namespace vesk
