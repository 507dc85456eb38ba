/*
 * Builds the main window as a model of named controls, moves the main ones between three
 * placements and gives the rest of the program direct pointers to them. The control name ties the
 * steps together: BuildZelvoModel adds a control under a name, the placement tables refer to it by
 * the same string, and ZelvoControls looks it up once and keeps its address. The model therefore
 * has to be built before either of the other two runs on it. Coordinates are pixels, and those of
 * a control with a parent count from the parent's corner.
 */
#include "core/ZelvoLayout.h"

namespace vesk {

namespace {

constexpr int kLampW = 14, kLampH = 5;

// Lamps are placed without a parent, so x and y are window coordinates. The returned reference
// lets a caller change what the shared size does not suit, as shpGraph(5) does.
Control& Lamp(FormModel& f, const std::string& name, int x, int y, uint32_t colour) {
    Control& c = f.Add(name, ControlKind::Lamp, {x, y, kLampW, kLampH});
    c.SetColor(colour);
    return c;
}

Control& Button(FormModel& f, const std::string& name, ControlRect r, const std::string& tip = {},
                const std::string& parent = {}) {
    Control& c = f.Add(name, ControlKind::Button, r, parent);
    c.SetToolTip(tip);
    return c;
}

// One row of a loops/delay frame: memory n at the given top.
void MemoryRow(FormModel& f, int n, const std::string& frame, int top) {
    // Both scroll bars run over negative numbers: the bar at -1 goes with the text "1", and -99 is
    // the far end for 99 loops. Code that links bar and box has to change the sign. The range is
    // set first so that -1 already lies inside it when the value is given.
    Control& vl = f.Add(Indexed("vsLoops", n), ControlKind::ScrollBar, {0, top, 17, 19}, frame);
    vl.SetRange(-99, -1);
    vl.SetValue(-1);
    Control& tl = f.Add(Indexed("txtLoops", n), ControlKind::TextBox, {19, top, 22, 19}, frame);
    tl.SetText("1");
    tl.SetLocked(true);
    tl.SetToolTip("Select the number of loops for this message.");
    Control& td = f.Add(Indexed("txtDelay", n), ControlKind::TextBox, {43, top, 22, 19}, frame);
    td.SetText("1");
    td.SetLocked(true);
    Control& vd = f.Add(Indexed("vsDelay", n), ControlKind::ScrollBar, {67, top, 17, 19}, frame);
    // Delays end at 30 where loops go to 99. The row's last column ends at 67 + 17 = 84, just
    // inside the 85 pixel wide frame.
    vd.SetRange(-30, -1);
    vd.SetValue(-1);
}

// One control's place in a placement; a size of 0 keeps the control's size.
struct Place {
    // Has to match the name given in BuildZelvoModel character for character, including an index
    // in parentheses such as "cmdMessage(1)".
    const char* control;
    int x, y, w = 0, h = 0;
};

// Normal and Extended views.
constexpr Place kPlacement1[] = {
    {"shpPlay", 130, 43},         {"shpRecord", 161, 43},         {"shpXmit", 191, 43},
    {"cmdMessage(1)", 95, 103},   {"shpMessage(1)", 104, 92},     {"cmdMessage(2)", 158, 103},
    {"shpMessage(2)", 166, 92},   {"cmdMessage(3)", 95, 143},     {"shpMessage(3)", 104, 132},
    {"cmdMessage(4)", 158, 143},  {"shpMessage(4)", 166, 132},    {"cmdMonitor", 95, 193},
    {"cmdMemo", 159, 193},        {"cmdPlay", 95, 237},           {"cmdRecord", 158, 238},
    {"cmdStop", 94, 283, 115, 30}, {"pbxNews(0)", 96, 320},       {"cmdTune", 437, 99},
    {"cmdMakeGroup", 242, 46},    {"cmdClose(1)", 495, 22},       {"cmdStationID", 407, 48, 90, 28},
    {"shpStationID", 415, 36},    {"dbxIDTimer", 40, 34},
};

// Horizontal toolbar; the bulletin bar is not moved.
constexpr Place kPlacement2[] = {
    {"shpPlay", 43, 18},          {"shpRecord", 43, 30},          {"shpXmit", 43, 43},
    {"cmdMessage(1)", 67, 29},    {"shpMessage(1)", 77, 19},      {"cmdMessage(2)", 132, 29},
    {"shpMessage(2)", 140, 19},   {"cmdMessage(3)", 196, 29},     {"shpMessage(3)", 206, 19},
    {"cmdMessage(4)", 260, 29},   {"shpMessage(4)", 268, 19},     {"cmdMonitor", 322, 29},
    {"cmdMemo", 386, 29},         {"cmdPlay", 448, 28},           {"cmdRecord", 511, 28},
    {"cmdStop", 573, 28, 45, 15}, {"cmdTune", 638, 28},           {"cmdStationID", 712, 29, 51, 17},
    {"shpStationID", 696, 19},    {"cmdMakeGroup", 100, 100},     {"cmdClose(1)", 779, 12},
    {"dbxIDTimer", 710, 55},
};

// Vertical toolbar.
constexpr Place kPlacement3[] = {
    {"shpPlay", 22, 501},         {"shpRecord", 51, 501},         {"shpXmit", 80, 501},
    {"cmdMessage(1)", 34, 29},    {"shpMessage(1)", 43, 19},      {"cmdMessage(2)", 34, 66},
    {"shpMessage(2)", 42, 57},    {"cmdMessage(3)", 34, 105},     {"shpMessage(3)", 43, 94},
    {"cmdMessage(4)", 34, 144},   {"shpMessage(4)", 42, 134},     {"cmdMonitor", 34, 183},
    {"cmdMemo", 34, 224},         {"cmdPlay", 34, 263},           {"cmdRecord", 34, 304},
    {"cmdStop", 34, 347, 45, 15}, {"cmdTune", 34, 389},           {"cmdMakeGroup", 100, 100},
    {"cmdClose(1)", 94, 12},      {"cmdStationID", 34, 437, 52, 18}, {"shpStationID", 18, 425},
    {"dbxIDTimer", 30, 463},      {"pbxNews(0)", -160, 320},
};

// N is taken from the table itself, so rows can be added to or removed from a placement without
// keeping a count.
template <size_t N>
void ApplyPlaces(FormModel& form, const Place (&places)[N]) {
    for (const Place& p : places) {
        Control& c = form[p.control];
        const ControlRect& r = c.Rect();
        // Width and height are judged separately, and a 0 keeps the present size, not the design
        // size. A control resized in one table thus needs its size in the others too: cmdStop
        // shrinks to 45 by 15 in the toolbars and gets its 115 by 30 back only because placement 1
        // states it.
        c.SetRect({p.x, p.y, p.w ? p.w : r.w, p.h ? p.h : r.h});
    }
}

}  // namespace

// Positions are absolute, so the placements can follow each other in any order. A control that a
// table leaves out stays where the previous one put it: under placement 2 the bulletin bar is at x
// 96 when coming from placement 1, but at -160 when coming from placement 3.
void PlaceControls(FormModel& form, int placement) {
    switch (placement) {
        case 1:
            ApplyPlaces(form, kPlacement1);
            break;
        case 2:
            ApplyPlaces(form, kPlacement2);
            break;
        case 3:
            ApplyPlaces(form, kPlacement3);
            break;
        // An unknown number leaves every control as it is and reports nothing.
        default:
            break;
    }
}

// The design places repeat those of kPlacement1, so a new window already looks like placement 1.
// Change a position in both, or the control will jump the first time that placement is applied.
// Each frame or picture box is added before the controls that name it as their parent.
void BuildZelvoModel(FormModel& f) {
    // Lamps of the top bar.
    Lamp(f, "shpPlay", 130, 43, kLampGreen);
    Lamp(f, "shpRecord", 161, 43, kLampYellow);
    Lamp(f, "shpXmit", 191, 43, kLampRed);

    // Memories with their lamps.
    const int msgX[5] = {0, 95, 158, 95, 158}, msgY[5] = {0, 103, 103, 143, 143};
    // Entry 0 is a filler so that memory n reads entry n. Memory 3, for example, gets its button
    // at 95, 143 and its lamp at 104, 132, 11 pixels higher.
    const int lampX[5] = {0, 104, 166, 104, 166}, lampY[5] = {0, 92, 92, 132, 132};
    for (int n = 1; n <= 4; ++n) {
        Button(f, Indexed("cmdMessage", n), {msgX[n], msgY[n], 49, n <= 2 ? 17 : 18});
        Lamp(f, Indexed("shpMessage", n), lampX[n], lampY[n], kLampRed);
    }
    Button(f, "cmdMonitor", {95, 193, 49, 18}, "Inhibit TX during selected message playback.");
    Button(f, "cmdMemo", {159, 193, 49, 18});
    Button(f, "cmdPlay", {95, 237, 49, 17}, "Play RX Monitor Audio");
    Button(f, "cmdRecord", {158, 238, 49, 17});
    Button(f, "cmdStop", {94, 283, 115, 30}, "Stop the RX Monitor Playback");

    // The bulletin bar with its three images.
    f.Add("pbxNews(0)", ControlKind::PictureBox, {96, 320, 112, 15});
    // The three buttons fill the bar without gaps: 37 + 38 + 37 = 112, its full width. As its
    // children they move with it, which is why the placements list only the bar.
    Button(f, "cmdNewsPlay", {0, 0, 37, 15}, "Play News / Event Bulletin", "pbxNews(0)");
    Button(f, "cmdNewsPause", {37, 0, 38, 15}, "Pause News / Event Bulletin", "pbxNews(0)");
    Button(f, "cmdNewsStop", {75, 0, 37, 15}, "Stop News / Event Bulletin", "pbxNews(0)");

    Button(f, "cmdTune", {437, 99, 49, 17}, "Select to Key Xcvr for Tuning");
    Button(f, "cmdMakeGroup", {242, 46, 113, 25}, "Press here to create a new message group.");
    Button(f, "cmdClose(1)", {495, 22, 9, 13}, "Close VESK-2 Voice Keyer");
    Button(f, "cmdStationID", {407, 48, 90, 28}, "Send Station ID");
    Lamp(f, "shpStationID", 415, 36, kLampRed);
    Control& dbx = f.Add("dbxIDTimer", ControlKind::DigitDisplay, {40, 34, 57, 21});
    dbx.SetDigitColor(dgBlue);
    dbx.SetDigitFormat(dgShortTime);

    // Controls that keep their design place in every view.
    Control& paths = f.Add("lstDVKPaths", ControlKind::ListBox, {232, 100, 161, 82});
    paths.SetSorted(true);
    paths.SetToolTip("Available Message Groups.");
    Control& path = f.Add("txtDVKPath", ControlKind::TextBox, {232, 80, 161, 19});
    path.SetText("Name Message Group");
    path.SetToolTip("Enter a new name for your message group then press enter.");
    Control& files = f.Add("lstDVKFiles", ControlKind::ListBox, {232, 184, 161, 56});
    files.SetToolTip("Available Recorded Messages");
    Control& name = f.Add("txtFileName", ControlKind::TextBox, {232, 240, 161, 19});
    name.SetText("Re-Name Message File");
    name.SetToolTip("Enter a new name for selected message file. Press Enter to rename file.");

    f.Add("FrameControls(0)", ControlKind::Frame, {420, 168, 85, 44});
    // Two rows fit one frame: the second starts at 24 and ends at 24 + 19 = 43 of 44 pixels.
    MemoryRow(f, 1, "FrameControls(0)", 0);
    MemoryRow(f, 2, "FrameControls(0)", 24);
    f.Add("FrameControls(1)", ControlKind::Frame, {420, 215, 85, 44});
    MemoryRow(f, 3, "FrameControls(1)", 0);
    MemoryRow(f, 4, "FrameControls(1)", 24);
    // The loops-remaining box lies behind memory 1's loops box until a send
    // brings it in front of the memory being sent.
    Control& remaining =
        f.Add("txtLoops(0)", ControlKind::TextBox, {19, 0, 22, 19}, "FrameControls(0)");
    remaining.SetLocked(true);
    remaining.SetToolTip("Number of TX Message Loops remaining.");
    remaining.SetColor(0x00FFFFFF);
    // This box has the same rectangle as txtLoops(1), so in front it would cover memory 1's loop
    // count.
    remaining.SetFront(false);

    Button(f, "cmdReset", {436, 141, 49, 17}, "Select to reset all values to 1");
    Button(f, "cmdSaveRXBuffer", {238, 284, 113, 25}, "Save the RX Audio Loop To A File");
    Button(f, "cmdVolume(0)", {437, 276, 49, 17}, "Open Recording Control");
    Button(f, "cmdVolume(1)", {437, 311, 49, 17}, "Open Volume Control");
    // Behind the other controls: in the horizontal toolbar it lies under
    // the third memory button.
    Button(f, "cmdClose(0)", {206, 25, 9, 13}, "Close VESK-2 Voice Keyer").SetFront(false);
    // The mode picture lies under its click area.
    f.Add("imgOn", ControlKind::Image, {152, 64, 17, 11});
    // FourMemoryMode reads the mode from imgOn's visibility, so showing or hiding that picture
    // changes the mode the program sees, not just the look.
    Button(f, "cmdOpMode", {152, 64, 17, 9});
    // Lamp gives the common 14 by 5 size; SetRect then narrows this one to 8 pixels.
    Lamp(f, "shpGraph(5)", 124, 269, kLampGreen).SetRect({124, 269, 8, 5});
    f["shpGraph(5)"].SetLit(true);

    Control& info = f.Add("pbxNews(1)", ControlKind::PictureBox, {240, 320, 113, 17});
    info.SetVisible(false);
    info.SetColor(0x00404000);
    f.Add("lblNews(0)", ControlKind::Label, {0, 0, 30, 17}, "pbxNews(1)");
    // The second label is wider than its box: it ends at 32 + 200 = 232, while the box is 113
    // wide.
    f.Add("lblNews(1)", ControlKind::Label, {32, 0, 200, 17}, "pbxNews(1)");
}

// The pointers do not own the controls, so the form has to outlive this object and keep its
// controls at the same addresses. A renamed control must be changed here as well.
ZelvoControls::ZelvoControls(FormModel& f) {
    shpPlay = &f["shpPlay"];
    shpRecord = &f["shpRecord"];
    shpXmit = &f["shpXmit"];
    shpStationID = &f["shpStationID"];
    // Memories count from 1, and this loop leaves slot 0 of its arrays unset.
    for (int n = 1; n <= 4; ++n) {
        cmdMessage[n] = &f[Indexed("cmdMessage", n)];
        shpMessage[n] = &f[Indexed("shpMessage", n)];
        txtDelay[n] = &f[Indexed("txtDelay", n)];
        vsLoops[n] = &f[Indexed("vsLoops", n)];
        vsDelay[n] = &f[Indexed("vsDelay", n)];
    }
    // Starts at 0, unlike the loop above, because txtLoops(0) is the loops-remaining box and not a
    // memory's own.
    for (int n = 0; n <= 4; ++n) txtLoops[n] = &f[Indexed("txtLoops", n)];
    for (int i = 0; i <= 1; ++i) {
        FrameControls[i] = &f[Indexed("FrameControls", i)];
        // Of the two close buttons the placement tables move only cmdClose(1); cmdClose(0) keeps
        // its design place.
        cmdClose[i] = &f[Indexed("cmdClose", i)];
        cmdVolume[i] = &f[Indexed("cmdVolume", i)];
        pbxNews[i] = &f[Indexed("pbxNews", i)];
        lblNews[i] = &f[Indexed("lblNews", i)];
    }
    cmdMonitor = &f["cmdMonitor"];
    cmdMemo = &f["cmdMemo"];
    cmdPlay = &f["cmdPlay"];
    cmdRecord = &f["cmdRecord"];
    cmdStop = &f["cmdStop"];
    cmdTune = &f["cmdTune"];
    cmdMakeGroup = &f["cmdMakeGroup"];
    cmdStationID = &f["cmdStationID"];
    dbxIDTimer = &f["dbxIDTimer"];
    lstDVKPaths = &f["lstDVKPaths"];
    txtDVKPath = &f["txtDVKPath"];
    lstDVKFiles = &f["lstDVKFiles"];
    txtFileName = &f["txtFileName"];
    cmdReset = &f["cmdReset"];
    cmdSaveRXBuffer = &f["cmdSaveRXBuffer"];
    cmdOpMode = &f["cmdOpMode"];
    imgOn = &f["imgOn"];
    shpGraph5 = &f["shpGraph(5)"];
    cmdNewsPlay = &f["cmdNewsPlay"];
    cmdNewsPause = &f["cmdNewsPause"];
    cmdNewsStop = &f["cmdNewsStop"];
}

}  // namespace vesk
