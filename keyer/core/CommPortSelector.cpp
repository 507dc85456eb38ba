/*
 * Builds and runs the settings dialog for the serial port, message formats, lengths and window
 * options, and hosts two further pages. Load copies the settings into port_, window_, wave_ and
 * news_; clicks and scrolls change those copies, and only ClickApply writes them back. The serial
 * port is the exception: flow options and tests drive its lines at once, so Apply, Cancel and
 * Close all have to leave it in order. One timer serves the port test and both pages' tests, and
 * may stop only when none of them runs. Close is the common end of Apply and Cancel.
 */
#include "core/CommPortSelector.h"

#include "core/AudioRouting.h"
#include "core/KeyingPort.h"
#include "core/MainState.h"
#include "core/RXMonitor.h"
#include "core/StopCommand.h"
#include "core/Waits.h"
#include "core/ZelvoControl.h"
#include "resources/WaveFormats.h"
#include "store/UserSettings.h"

namespace vesk {

namespace {

constexpr const char* kRateCaptions[] = {"44100 Hz - 16 Bit", "22050 Hz - 16 Bit",
                                         "11025 Hz - 16 Bit", "11025 Hz - 8 Bit",
                                         "8000 Hz - 8 Bit",   "6000 Hz - 8 Bit"};

// Milliseconds. Load replaces a stored length outside the range by the default instead of moving
// it to the nearer limit: 45000 becomes 8000, not 30000.
constexpr int kTxLenMin = 4000, kTxLenMax = 30000, kTxLenDefault = 8000;
constexpr int kRxLenMin = 15000, kRxLenMax = 60000, kRxLenDefault = 15000;
// The receive bar holds half the loop length, so its limits are half of kRxLenMin and kRxLenMax:
// 7500 stands for 15000 and 30000 for 60000.
constexpr int kRxBarMin = 7500, kRxBarMax = 30000;
constexpr int kBarStep = 1000;

// What a keying-port call that may fail does here: the dialog goes on.
template <class F>
void Try(F&& f) {
    // Only CommPortError is held back; any other exception still leaves the dialog's code.
    try {
        f();
    } catch (const CommPortError&) {
    }
}

std::string TxLengthText(int32_t ms) {
    return "TX Message Length: " + std::to_string(RoundedSeconds(ms)) + " Seconds";
}

std::string RxLengthText(int32_t ms) {
    return "RX Loop Length: " + std::to_string(RoundedSeconds(ms)) + " Seconds";
}

}  // namespace

CommPortSelector::CommPortSelector(ZelvoControl& k, TimerId testTimer, bool modal)
    : k_(k),
      testTimer_(testTimer),
      modal_(modal),
      model_("CommPortSelector", kCaption, kWidth, kHeight),
      checks_(k.Port(), k.Host(), *this),
      page2_(k, model_),
      page3_(k, model_) {
    // Creates the controls of all three pages, so it must come before the pages' Load calls. The
    // first page gets its values later, in Load, since that closes the port.
    Build();
    // The second and third pages are filled as the dialog is made (they
    // close no port and wait for nothing); they show the settings of that
    // moment.
    page2_.Load(k.Settings());
    page3_.Load(k.Settings());
}

CommPortSelector::~CommPortSelector() {
    // A push-to-talk test never outlives its dialog.
    page3_.EndTest();
    // A dialog dropped while open (the keyer went down) takes its view along.
    if (loaded_) {
        // Cleared before the callback, so code reached from it finds the dialog already closed.
        loaded_ = false;
        if (onUnload_) onUnload_();
    }
}

Control& CommPortSelector::AddOption(const std::string& name, const std::string& caption,
                                     ControlRect r, const std::string& parent,
                                     const std::string& tip) {
    // The name decides the kind: "chk" makes a check box that toggles by itself, anything else an
    // option button that excludes its group. MouseUp and SelectOption work by that kind, so a new
    // control needs the right prefix.
    const bool check = name.rfind("chk", 0) == 0;
    Control& c =
        model_.Add(name, check ? ControlKind::CheckBox : ControlKind::OptionButton, r, parent);
    c.SetRange(0, 1);
    c.SetText(caption);
    c.SetToolTip(tip);
    return c;
}

void CommPortSelector::Build() {
    // The names given here are the keys by which the event handlers and Load find the controls; a
    // renamed control must be renamed there too. A control's place is counted from its parent
    // frame.
    FormModel& m = model_;
    auto frame = [&m](const std::string& name, const std::string& caption, ControlRect r,
                      const std::string& parent = {}) {
        m.Add(name, ControlKind::Frame, r, parent).SetText(caption);
    };
    auto button = [&m](const std::string& name, const std::string& caption, ControlRect r) {
        m.Add(name, ControlKind::Button, r, "FrameRCC").SetText(caption);
    };

    frame("FrameRCC", "Serial Communication Port Selection", {4, 2, 355, 222});
    Control& echo = m.Add("lblPortEcho", ControlKind::Label, {6, 16, 343, 22}, "FrameRCC");
    echo.SetText("Select a Comm Port.");
    AddOption("optPortEnabled(1)", "KEY MODE", {8, 44, 100, 18}, "FrameRCC",
              "Select to Enable Comm Port Use");
    AddOption("optPortEnabled(0)", "VOX MODE", {8, 64, 100, 18}, "FrameRCC",
              "Select to Disable Comm Port Use");
    AddOption("chkManual", "Auto Port Select", {8, 86, 150, 18}, "FrameRCC",
              "Check For Automatic Modem Detection.");
    m.Add("cboPort", ControlKind::ComboBox, {8, 108, 150, 22}, "FrameRCC").SetText("Comm Ports:");
    button("cmdTest", "Test Port", {8, 140, 150, 26});

    frame("FrameFlow", "Flow Control", {168, 40, 181, 82}, "FrameRCC");
    const char* flowCaptions[] = {"&RTS On", "&DTR On", "&Both On"};
    const char* flowTips[] = {"Choose this option to control the Com port's RTS line.",
                              "Choose this option to control the Com port's DTR line.",
                              "Choose this option to control the Com port's DTR line."};
    for (int n = 1; n <= 3; ++n) {
        // Rows lie 20 pixels apart: options at 14, 34 and 54, their lamps 4 lower at 18, 38 and
        // 58. These green lamps show the chosen option.
        const int y = 14 + 20 * (n - 1);
        AddOption(Indexed("optFlow", n), flowCaptions[n - 1], {24, y, 118, 18}, "FrameFlow",
                  flowTips[n - 1]);
        m.Add(Indexed("shpFlow", n), ControlKind::Lamp, {8, y + 4, 11, 11}, "FrameFlow")
            .SetColor(kFlowGreen);
    }
    // The red lamps 4 and 5 sit at the right of the RTS and DTR rows and blink with those lines
    // during a port test.
    for (int n = 4; n <= 5; ++n)
        m.Add(Indexed("shpFlow", n), ControlKind::Lamp, {152, 18 + 20 * (n - 4), 11, 11},
              "FrameFlow")
            .SetColor(kFlowRed);

    frame("FrameDSRCTS", "Use DSR/CTS", {168, 124, 181, 60}, "FrameRCC");
    AddOption("chkCTS", "Use CTS Line", {8, 14, 165, 18}, "FrameDSRCTS",
              "Check To Respond to Changes in CTS Line During Xmission");
    AddOption("chkDSR", "Use DSR Line", {8, 36, 165, 18}, "FrameDSRCTS",
              "Check To Respond to Changes in DSR Line During Xmission");
    button("cmdCancel", "&Cancel", {168, 190, 88, 26});
    button("cmdApply", "&Apply", {261, 190, 88, 26});

    frame("FrameRXTXSettings", "Transmit and Receive Message File Format Settings",
          {4, 226, 355, 132});
    frame("FrameTXFormat", "TX Messages", {4, 14, 122, 114}, "FrameRXTXSettings");
    frame("FrameRXMessage", "RX Messages", {226, 14, 125, 114}, "FrameRXTXSettings");
    // The index u is also the last part of the stored format number, so the order of kRateCaptions
    // may not change without changing what saved settings mean.
    for (int u = 1; u <= 6; ++u) {
        const int y = 14 + 16 * (u - 1);
        AddOption(Indexed("optTXFormat", u), kRateCaptions[u - 1], {4, y, 116, 16},
                  "FrameTXFormat");
        AddOption(Indexed("optRXFormat", u), kRateCaptions[u - 1], {4, y, 119, 16},
                  "FrameRXMessage");
    }
    frame("FrameChannels", "TX Channels", {130, 14, 92, 54}, "FrameRXTXSettings");
    frame("FrameRXChannels", "RX Channels", {130, 72, 92, 56}, "FrameRXTXSettings");
    for (int c = 1; c <= 2; ++c) {
        const char* caption = c == 1 ? "Mono" : "Stereo";
        AddOption(Indexed("optTXChannels", c), caption, {8, 14 + 18 * (c - 1), 80, 16},
                  "FrameChannels");
        AddOption(Indexed("optRXChannels", c), caption, {8, 14 + 18 * (c - 1), 80, 16},
                  "FrameRXChannels");
    }

    frame("FrameControls", "Stay On Top", {4, 360, 100, 44});
    AddOption("chkStayOnTop", "On Top", {8, 18, 84, 18}, "FrameControls",
              "Select this checkbox for VESK-2 Voice Keyer to stay on top of other programs.");
    frame("FrameNews", "News Broadcast Station ID", {108, 360, 251, 44});
    AddOption("chkNewsID", "ID During News Broadcast", {8, 18, 235, 18}, "FrameNews",
              "Select this checkbox for VESK-2 Voice Keyer to ID at 10 minute intervals "
              "during news broadcasts.");

    frame("FrameStatus", "TX Message Length|RX Loop Length", {4, 406, 355, 48});
    Control& tx = m.Add("hsTxMsgLen", ControlKind::ScrollBar, {6, 16, 168, 14}, "FrameStatus");
    tx.SetRange(kTxLenMin, kTxLenMax);
    m.Add("lblTxMsgStatus", ControlKind::Label, {4, 30, 174, 16}, "FrameStatus");
    Control& rx = m.Add("hsRxLoopLen", ControlKind::ScrollBar, {181, 16, 168, 14}, "FrameStatus");
    rx.SetRange(kRxBarMin, kRxBarMax);
    m.Add("lblRXLoopLenStatus", ControlKind::Label, {180, 30, 171, 16}, "FrameStatus");

    page2_.Build();
    page3_.Build();
    // The page buttons have no parent frame, so they stay visible whichever page is shown.
    m.Add("cmdPage(1)", ControlKind::Button, {4, kPageHeight + 2, 116, 24})
        .SetText("&Port and Formats");
    m.Add("cmdPage(2)", ControlKind::Button, {123, kPageHeight + 2, 117, 24})
        .SetText("&Station and Audio");
    m.Add("cmdPage(3)", ControlKind::Button, {243, kPageHeight + 2, 116, 24})
        .SetText("P&ush-to-talk");
    m["cmdPage(1)"].SetEnabled(false);
}

namespace {
constexpr const char* kPage1Frames[] = {"FrameRCC", "FrameRXTXSettings", "FrameControls",
                                        "FrameNews", "FrameStatus"};
}  // namespace

void CommPortSelector::ShowPage(int page) {
    page_ = page;
    // Hiding a page's frame is enough to shut off its controls, since Reachable looks at each
    // parent as well.
    for (const char* f : kPage1Frames) model_[f].SetVisible(page == 1);
    // A push-to-talk test ends (the transmitter released) when its page
    // goes.
    if (page != 3) page3_.EndTest();
    model_[StationAudioPage::kFrame].SetVisible(page == 2);
    model_[PttMethodPage::kFrame].SetVisible(page == 3);
    // The button of the page in view is disabled, which marks the page and keeps it from being
    // chosen again.
    for (int n = 1; n <= 3; ++n) model_[Indexed("cmdPage", n)].SetEnabled(page != n);
}

// --- Load ----------------------------------------------------------------

void CommPortSelector::Load() {
    // Loading again while open would throw away the operator's unsaved edits.
    if (loaded_) return;
    loaded_ = true;
    // Events handled while the port is closed do not reach the dialog yet.
    loading_ = true;
    const KeyerSettings& s = k_.Settings();
    // Working copies: Cancel needs no undo because the keyer's settings stay untouched until
    // Apply.
    port_ = s.Port;
    window_ = s.Window;
    wave_ = s.Wave;
    news_ = s.News;
    // The main window would cover the dialog.
    if (window_.StayOnTop) k_.Window().SetMinimised(true);

    // While this is false, the length handlers and most of MouseUp do nothing, so filling in the
    // controls is not taken for an edit.
    settingsLoaded_ = false;
    model_["chkManual"].SetValue(port_.AutoFind);
    model_["chkCTS"].SetValue(port_.CTSEnabled);
    model_["chkDSR"].SetValue(port_.DSREnabled);
    GetCommSettings();

    SelectOption(port_.IOEnabled ? "optPortEnabled(1)" : "optPortEnabled(0)");
    const int flow = port_.RTSEnabled && port_.DTREnabled ? 3
                     : port_.RTSEnabled                   ? 1
                     : port_.DTREnabled                   ? 2
                                                          : 0;
    // With neither line enabled, no flow option is selected and the lines are left alone.
    // Otherwise FlowOption also sets the lines on the port, not just the lamps.
    if (flow != 0) {
        SelectOption(Indexed("optFlow", flow));
        FlowOption(flow);
    }

    ShowFormatInOptions(wave_.RXFormatIndex, "optRXFormat", "optRXChannels");
    ShowFormatInOptions(wave_.TXFormatIndex, "optTXFormat", "optTXChannels");
    model_["chkStayOnTop"].SetValue(window_.StayOnTop);

    if (wave_.TXMsgLen < kTxLenMin || wave_.TXMsgLen > kTxLenMax) wave_.TXMsgLen = kTxLenDefault;
    model_["hsTxMsgLen"].SetValue(wave_.TXMsgLen);
    model_["lblTxMsgStatus"].SetText(TxLengthText(wave_.TXMsgLen));
    if (wave_.RXLoopLen < kRxLenMin || wave_.RXLoopLen > kRxLenMax) wave_.RXLoopLen = kRxLenDefault;
    // Halved to fit the bar: a loop of 20000 stands at 10000, and RxLengthChanged doubles it
    // again.
    model_["hsRxLoopLen"].SetValue(wave_.RXLoopLen / 2);
    model_["lblRXLoopLenStatus"].SetText(RxLengthText(wave_.RXLoopLen));

    model_["chkNewsID"].SetValue(news_.NewsID);
    // Set back after the options are filled, so the receive loop is reopened on Apply only for a
    // real change by the operator.
    reopenRXLoop_ = false;
    settingsLoaded_ = true;
    loading_ = false;
}

void CommPortSelector::GetCommSettings() {
    CommPort& port = k_.Port();
    Try([&] {
        // The keyer's own port is closed and pending events are handled before the list is made
        // from the same port object. A port error here does not stop the listing.
        if (port.PortOpen()) {
            port.SetPortOpen(false);
            k_.Host().ProcessPendingEvents();
        }
    });
    if (onBusy_) onBusy_(true);
    Control& list = model_["cboPort"];
    list.ClearItems();
    itemData_.clear();
    for (const PortListEntry& e : PortListEntries(port)) {
        list.AddItem(e.text);
        // Runs parallel to the list's entries; PortListClick looks up the port number by the
        // selected position, so the two must be filled together.
        itemData_.push_back(e.itemData);
    }
    // The first entry is the fallback. With item data 0, 1, 0, 3 and port 3 in the settings, the
    // last entry is selected; with port 2 the first one stays. Entries with 0 never match, not
    // even a port number of 0.
    list.SetSelected(0);
    // The entry of the port the settings name, when it exists and is free.
    for (size_t i = 1; i < itemData_.size(); ++i)
        if (itemData_[i] != 0 && itemData_[i] == port_.PortNumber)
            list.SetSelected(static_cast<int>(i));
    if (onBusy_) onBusy_(false);
}

// --- Options ---------------------------------------------------------------

void CommPortSelector::SelectOption(const std::string& name) {
    // An option clears the others of its group (same name, other index).
    const std::string group = name.substr(0, name.find('('));
    // For "optFlow(2)" the group is "optFlow". The bracket added in the comparison keeps out a
    // group whose name merely begins the same way.
    for (const auto& c : model_.Controls())
        if (c->Kind() == ControlKind::OptionButton && c->Name().rfind(group + "(", 0) == 0)
            c->SetValue(c->Name() == name ? 1 : 0);
}

int CommPortSelector::SelectedIndex(const std::string& group, int first, int last) const {
    for (int i = first; i <= last; ++i)
        if (model_[Indexed(group, i)].Value() == 1) return i;
    // Zero means that no option of the group is chosen; real indexes start at 1.
    return 0;
}

int CommPortSelector::FormatFromOptions(const std::string& rate,
                                        const std::string& channels) const {
    // Hundreds are the channels and the rest is the rate: Stereo with the third rate, 11025 Hz -
    // 16 Bit, gives 2 * 100 + 3 = 203.
    return SelectedIndex(channels, 1, 2) * 100 + SelectedIndex(rate, 1, 6);
}

void CommPortSelector::ShowFormatInOptions(int number, const std::string& rate,
                                           const std::string& channels) {
    // The reverse of FormatFromOptions: 203 gives c = 2 and u = 3. Each part is checked by itself,
    // so 107 selects Mono but leaves the rate options as they were.
    const int c = number / 100;
    const int u = number - 100 * c;
    if (u >= 1 && u <= 6) SelectOption(Indexed(rate, u));
    if (c >= 1 && c <= 2) SelectOption(Indexed(channels, c));
}

void CommPortSelector::FlowOption(int n) {
    for (int i = 1; i <= 3; ++i) model_[Indexed("shpFlow", i)].SetLit(i == n);
    const bool rts = n == 1 || n == 3;
    const bool dtr = n == 2 || n == 3;
    CommPort& port = k_.Port();
    // Two separate tries, so that a refusal of one line does not keep the other from being set.
    // The working copy below takes the choice even when the port refuses both.
    Try([&] { port.SetRTSEnable(rts); });
    Try([&] { port.SetDTREnable(dtr); });
    port_.RTSEnabled = rts;
    port_.DTREnabled = dtr;
}

void CommPortSelector::TxFormatChanged() {
    // Number and text describe the same format and are always changed together.
    wave_.TXFormatIndex = static_cast<int16_t>(FormatFromOptions("optTXFormat", "optTXChannels"));
    wave_.TXFormat = WaveFormatText(wave_.TXFormatIndex);
}

void CommPortSelector::RxFormatChanged() {
    wave_.RXFormatIndex = static_cast<int16_t>(FormatFromOptions("optRXFormat", "optRXChannels"));
    wave_.RXFormat = WaveFormatText(wave_.RXFormatIndex);
    // ClickApply reads this mark and reopens the receive loop, which until then goes on in its old
    // format.
    reopenRXLoop_ = true;
}

void CommPortSelector::TxLengthChanged() {
    if (!settingsLoaded_) return;
    wave_.TXMsgLen = model_["hsTxMsgLen"].Value();
    model_["lblTxMsgStatus"].SetText(TxLengthText(wave_.TXMsgLen));
    reopenRXLoop_ = true;
}

void CommPortSelector::RxLengthChanged() {
    if (!settingsLoaded_) return;
    wave_.RXLoopLen = model_["hsRxLoopLen"].Value() * 2;
    model_["lblRXLoopLenStatus"].SetText(RxLengthText(wave_.RXLoopLen));
    reopenRXLoop_ = true;
}

// --- Operator events ---------------------------------------------------------

int CommPortSelector::PageOf(const Control& c) const {
    // Climbs from the control through its parents until a page's frame turns up. Whatever lies
    // under neither frame belongs to page 1, the page buttons included.
    for (const Control* p = &c; p != nullptr; p = model_.Find(p->Parent())) {
        if (p->Name() == StationAudioPage::kFrame) return 2;
        if (p->Name() == PttMethodPage::kFrame) return 3;
    }
    return 1;
}

bool CommPortSelector::Reachable(const Control& c) const {
    // A control can be visible itself and still lie in a hidden or disabled frame, so the test
    // repeats for each parent up to the top. A parent name not found in the model does not block
    // the control.
    if (!c.Enabled() || !c.Visible()) return false;
    if (c.Parent().empty()) return true;
    const Control* parent = model_.Find(c.Parent());
    return parent == nullptr || Reachable(*parent);
}

void CommPortSelector::MouseUp(const std::string& control, int button) {
    const Control* found = model_.Find(control);
    if (!Usable() || !found || !Reachable(*found) || button != kLeftButton) return;
    Control& c = model_[control];
    // The other pages handle their own clicks, but their Apply and Cancel buttons act on the whole
    // dialog.
    if (const int page = PageOf(c); page != 1) {
        if (!settingsLoaded_) return;
        if (control == "cmdStationApply" || control == "cmdPttApply") {
            ClickApply();
        } else if (control == "cmdStationCancel" || control == "cmdPttCancel") {
            // In the branches below, the page handles the click inside the condition itself, so
            // the order of the tests matters: the timer starts only if the click was taken, a test
            // now runs, and the timer is not going already.
            ClickCancel();
        } else if (page == 2 && page2_.MouseUp(control) && page2_.Testing() &&
                   !k_.TimerRuns(testTimer_)) {
            k_.StartTimer(testTimer_);
        } else if (page == 3 && !portTesting_ && page3_.MouseUp(control, port_) &&
                   page3_.Testing() && !k_.TimerRuns(testTimer_)) {
            // The first page's port test and this one share the serial port.
            k_.StartTimer(testTimer_);
        }
        return;
    }
    // The control changes before the handlers run, so ticked below is the new state.
    if (c.Kind() == ControlKind::OptionButton) SelectOption(control);
    if (c.Kind() == ControlKind::CheckBox) c.SetValue(c.Value() ? 0 : 1);
    const bool ticked = c.Value() == 1;

    if (control == "optPortEnabled(1)" || control == "optPortEnabled(0)") {
        port_.IOEnabled = control == "optPortEnabled(1)";
    } else if (control.rfind("optFlow(", 0) == 0) {
        // "optFlow(" is 8 characters long, so position 8 holds the index digit; "cmdPage(" has the
        // same length. This works for single digits only.
        FlowOption(control[8] - '0');
    } else if (control == "chkStayOnTop") {
        // Changes the working copy only; the window itself follows in Close, after Apply has
        // stored the choice.
        window_.StayOnTop = ticked;
    } else if (!settingsLoaded_) {
        return;  // the handlers below act only once the dialog has loaded
    } else if (control == "cmdPage(1)" || control == "cmdPage(2)" || control == "cmdPage(3)") {
        ShowPage(control[8] - '0');

    } else if (control == "chkCTS") {
        port_.CTSEnabled = ticked;
    } else if (control == "chkDSR") {
        port_.DSREnabled = ticked;
    } else if (control == "chkManual") {
        port_.AutoFind = !port_.AutoFind;
    } else if (control == "chkNewsID") {
        news_.NewsID = ticked;
    } else if (control.rfind("optTXFormat(", 0) == 0 || control.rfind("optTXChannels(", 0) == 0) {
        TxFormatChanged();
    } else if (control.rfind("optRXFormat(", 0) == 0 || control.rfind("optRXChannels(", 0) == 0) {
        RxFormatChanged();
    } else if (control == "cmdTest") {
        ClickTest();
    } else if (control == "cmdApply") {
        ClickApply();
    } else if (control == "cmdCancel") {
        ClickCancel();
    }
}

void CommPortSelector::ListClick(const std::string& list, int index) {
    const Control* found = model_.Find(list);
    if (!Usable() || found == nullptr || !Reachable(*found)) return;
    if (list != "cboPort") {
        // The second page gets the click first, and the third only if the second does not know the
        // list.
        if (!page2_.ListClick(list, index)) page3_.ListClick(list, index);
        return;
    }
    Control& c = model_[list];
    // Keeps the selection within the list, and so within itemData_, which PortListClick indexes
    // without a further check.
    if (index < 0 || index >= static_cast<int>(c.Items().size())) return;
    c.SetSelected(index);
    PortListClick();
}

void CommPortSelector::PortListClick() {
    const Control& list = model_["cboPort"];
    if (!settingsLoaded_ || list.Selected() < 0) return;
    port_.PortNumber = static_cast<int16_t>(itemData_[static_cast<size_t>(list.Selected())]);
    // With automatic selection ticked the number is handed to the automatic check, otherwise to
    // the manual one. Both work on the keying port, whose lines may be changed afterwards.
    if (port_.AutoFind)
        checks_.CheckPortAuto(port_.PortNumber);
    else
        checks_.CheckPortManual(port_.PortNumber);
    // The keying port's enables follow the flow option again.
    for (int n = 1; n <= 3; ++n)
        if (model_[Indexed("optFlow", n)].Value() == 1) FlowOption(n);
}

void CommPortSelector::ScrollTo(const std::string& control, int value) {
    if (!Usable()) return;
    // The second page is offered the movement first; only the two length bars are handled here.
    if (const Control* c = model_.Find(control); c != nullptr && Reachable(*c) &&
                                                  page2_.ScrollTo(control, value))
        return;
    if (control != "hsTxMsgLen" && control != "hsRxLoopLen") return;
    Control& bar = model_[control];
    if (!Reachable(bar)) return;
    const int before = bar.Value();
    bar.SetValue(value);
    // Compared after setting, so a movement that leaves the bar where it was does not mark the
    // receive loop for reopening.
    if (bar.Value() == before) return;
    if (control == "hsTxMsgLen")
        TxLengthChanged();
    else
        RxLengthChanged();
}

void CommPortSelector::TypeText(const std::string& control, const std::string& text) {
    const Control* c = model_.Find(control);
    if (!Usable() || c == nullptr || !Reachable(*c)) return;
    if (!page2_.TypeText(control, text)) page3_.TypeText(control, text);
}

void CommPortSelector::KeyDown(int keyCode) {
    // Escape works as Cancel on every page, including the release of the lines.
    if (Usable() && keyCode == kKeyEscape) ClickCancel();
}

// --- Port checks' view -------------------------------------------------------

void CommPortSelector::ShowPortEcho(const std::string& text) {
    model_["lblPortEcho"].SetText(text);
}

void CommPortSelector::Beep() {
    if (onBeep_) onBeep_();
}

void CommPortSelector::DropDownPortList() {
    model_.SetFocusName("cboPort");
    if (onDropDown_) onDropDown_();
}

void CommPortSelector::WaitMilliseconds(uint32_t ms) {
    vesk::WaitMilliseconds(k_.Host(), ms);
}

// --- Port test -----------------------------------------------------------------

void CommPortSelector::ClickTest() {
    if (!Usable()) return;
    // Another click during a test only moves the end further away.
    testDeadline_ = k_.Host().TickCount() + kTestLengthMs;
    portTesting_ = true;
    k_.StartTimer(testTimer_);
}

void CommPortSelector::TestPortTick() {
    if (!loaded_) return;
    // The timer also paces the sound card test of the second page.
    const bool soundTest = page2_.TestTick(k_.Host().TickCount());
    const bool pttTest = page3_.TestTick(k_.Host().TickCount());
    if (!portTesting_) {
        // No test is left on any page, so the shared timer has nothing more to do.
        if (!soundTest && !pttTest) k_.StopTimer(testTimer_);
        return;
    }
    CommPort& port = k_.Port();
    bool toggled = true;
    try {
        // Each tick opens the port if it was closed and closes it if it was open. A failure skips
        // the blinking for this tick, but the test goes on until its deadline.
        port.SetPortOpen(!port.PortOpen());
    } catch (const CommPortError&) {
        toggled = false;
    }
    if (toggled) {
        auto blink = [&](bool chosen, const char* lamp, void (CommPort::*set)(bool)) {
            if (!chosen) return;
            Control& shp = model_[lamp];
            // The lamp holds the blink state: it is flipped, and the line is then set to match.
            // Only the lines chosen in the flow options take part.
            const bool on = !shp.Lit();
            shp.SetLit(on);
            Try([&] { (port.*set)(on); });
        };
        blink(port_.RTSEnabled, "shpFlow(4)", &CommPort::SetRTSEnable);
        blink(port_.DTREnabled, "shpFlow(5)", &CommPort::SetDTREnable);
    }
    // Past the deadline, read on the wrapping tick count.
    if (static_cast<int32_t>(k_.Host().TickCount() - testDeadline_) > 0) EndPortTest();
}

void CommPortSelector::EndPortTest() {
    CommPort& port = k_.Port();
    portTesting_ = false;
    // The timer keeps running if a test on another page still needs it.
    if (!page2_.Testing() && !page3_.Testing()) k_.StopTimer(testTimer_);
    // The lines are dropped before the port is closed, each in its own try, so that one error does
    // not leave the rest undone.
    Try([&] { port.SetDTREnable(false); });
    Try([&] { port.SetRTSEnable(false); });
    Try([&] {
        if (port.PortOpen()) port.SetPortOpen(false);
    });
    model_["shpFlow(4)"].SetLit(false);
    model_["shpFlow(5)"].SetLit(false);
    model_.SetFocusName("cmdApply");
}

// --- Apply, Cancel, Close ------------------------------------------------------

void CommPortSelector::ClickApply() {
    if (!Usable()) return;
    KeyerSettings& s = k_.Settings();
    // The fields this dialog edits. Fields that other parts of the keyer
    // change while a modeless dialog is open (the view, the window's place,
    // a bulletin's state and files) keep their present values.
    page3_.ApplyTo(port_);
    s.Port = port_;
    s.Wave = wave_;
    s.Window.StayOnTop = window_.StayOnTop;
    s.News.NewsID = news_.NewsID;
    // The second page writes straight into the settings, so it comes after the blocks above, which
    // could overwrite its values.
    page2_.ApplyTo(s);
    ApplyAudioSettings(k_);
    // Handed to the save hook, which gets the means to close the port as part of saving. Without a
    // hook it is called directly, so the port is closed on that path too.
    auto closePort = [this] {
        Try([this] {
            if (k_.Port().PortOpen()) k_.Port().SetPortOpen(false);
        });
    };
    // Comes after the new formats and lengths are in the settings.
    if (reopenRXLoop_) ReopenRXLoop(k_);
    // The formats and the port block land in the settings file together.
    if (k_.SettingsIo().SaveApplySettings)
        k_.ReportUnsavedSettings(k_.SettingsIo().SaveApplySettings(s, closePort));
    else
        closePort();
    Close();
}

void CommPortSelector::ClickCancel() {
    if (!Usable()) return;
    CommPort& port = k_.Port();
    // FlowOption may have raised the lines while the dialog was open. The working copies are
    // simply dropped.
    Try([&] { port.SetRTSEnable(false); });
    Try([&] { port.SetDTREnable(false); });
    // Close opens the port again in KEY MODE; in VOX MODE it stays closed,
    // since another program may use it.
    Close();
}

void CommPortSelector::Close() {
    // The pages' tests end first, so that EndPortTest finds none running and stops the timer.
    page2_.EndTest();
    page3_.EndTest();
    if (k_.TimerRuns(testTimer_)) EndPortTest();
    // In KEY MODE the keying port opens again on IO-PORT with both lines
    // low, and the port number display sequence replays.
    ReopenKeyingPort(k_);
    // Cleared before the callback, so that the destructor does not call it a second time.
    loaded_ = false;
    settingsLoaded_ = false;
    if (onUnload_) {
        // The copy stays valid even if the handler replaces onUnload_ while it runs. The lines
        // below still use k_, so the dialog must exist until the handler has returned.
        auto f = onUnload_;
        f();
    }
    // Reads the keyer's settings, not window_: after Apply that is the new choice, after Cancel
    // the old one. The window minimised in Load is then brought back.
    ApplyStayOnTop(k_.Settings(), k_.Window());
    if (k_.Window().Minimised()) k_.Window().SetMinimised(false);
}

// --- Opening -------------------------------------------------------------------

void OpenCommPortSelector(ZelvoControl& k, bool modal) {
    CommPortSelector* open = k.SettingsDialog();
    // A dialog that is kept but no longer loaded is not reused; a new one is made below, so its
    // pages are filled from the present settings.
    if (open && open->Loaded()) {
        // The one dialog there is comes forward.
        k.Prompts().ShowCommPortSelector(*open);
        return;
    }
    CommPortSelector& dialog =
        k.KeepSettingsDialog(std::make_unique<CommPortSelector>(k, k.TimerTestPort(), modal));
    k.Prompts().ShowCommPortSelector(dialog);
}

void OpenProgramSettings(ZelvoControl& k) {
    // A receive replay under way is stopped first, by the same command as a left click on Stop.
    if (k.State().bRXReplay) StopCommand(k, kLeftButton);
    OpenCommPortSelector(k, false);
}

void SelectPortFromMenu(ZelvoControl& k, int16_t n) {
    // The number is stored before saving and reopening, since both work from the settings. It is
    // taken as given, with no check here that the port exists.
    k.Settings().Port.PortNumber = n;
    auto closePort = [&k] {
        Try([&k] {
            if (k.Port().PortOpen()) k.Port().SetPortOpen(false);
        });
    };
    if (k.SettingsIo().SavePortSettings)
        k.ReportUnsavedSettings(k.SettingsIo().SavePortSettings(k.Settings(), closePort));
    else
        closePort();
    ReopenKeyingPort(k);
}

}  // namespace vesk
