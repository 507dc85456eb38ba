/*
 * Builds and runs the page on which the push-to-talk method is chosen, edited and tried out. Build
 * adds the controls and must come first, because everything else looks them up by name. Load then
 * copies the port settings into working_ and fills the lists; clicks and typing change that copy,
 * and ApplyTo writes it out. StartTest keys with the values on the page, and TestTick has to be
 * called until it returns false, since that is what releases the transmitter when the time is up.
 * The event methods return whether the control was theirs.
 */
#include "core/PttMethodPage.h"

#include <algorithm>
#include <cctype>

#include "core/KeyingPort.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {

// One row ties an option button to its method. The row's index is the button's number, so the
// order of the table is the order on screen.
struct MethodOption {
    PttMethod method;
    const char* caption;
    const char* tip;
};
constexpr MethodOption kMethods[] = {
    {PttMethod::Serial, "Serial RTS/DTR",
     "Key the transmitter with the serial port's RTS/DTR lines (the port and lines of the "
     "first page)."},
    {PttMethod::Cat, "CAT through Hamlib",
     "Key the transmitter over the radio's CAT connection, through the Hamlib rig library."},
    {PttMethod::Rigctld, "rigctld",
     "Key the transmitter through a running rigctld, which the logger and other programs "
     "may share."},
    {PttMethod::Cm108, "CM108 GPIO", "Key the transmitter with the GPIO pin of a CM108 sound adapter."},
};

// Index 2 gives "optPttMethod(2)"; Build, SelectMethod and MouseUp all find the button through
// this name.
std::string OptionName(size_t i) {
    return "optPttMethod(" + std::to_string(i) + ")";
}

std::string Lower(std::string s) {
    // tolower is undefined for a negative char, so each byte is passed as an unsigned one.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A device path or an address: the text without control characters and
// without the blanks around it.
std::string FieldText(const std::string& text) {
    std::string out;
    // The comparison is unsigned so that the bytes of a non-ASCII character are kept; as signed
    // chars they would be negative and count as control characters.
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= ' ' && ch != 0x7f) out += ch;
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // A non-blank was found from the front, so the search from the back finds one too. In " COM "
    // the first is at 1 and the last at 3, which leaves 3 - 1 + 1 = 3 characters.
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string FailureText(const char* what, const CommPortError& e) {
    return std::string(what) + e.Description + " (" + std::to_string(e.Number) + ").";
}

}  // namespace

PttMethodPage::PttMethodPage(ZelvoControl& k, FormModel& model) : k_(k), m_(model) {}

// Each frame is added before the controls that name it as parent, and their positions count from
// that frame. The two combo boxes stay empty until Load fills them.
void PttMethodPage::Build() {
    FormModel& m = m_;
    auto frame = [&m](const std::string& name, const std::string& caption, ControlRect r) {
        m.Add(name, ControlKind::Frame, r, kFrame, caption);
    };
    auto box = [&m](const std::string& name, ControlRect r, const std::string& parent,
                    const std::string& tip) {
        m.Add(name, ControlKind::TextBox, r, parent).SetToolTip(tip);
    };

    // The page starts hidden, and all its other controls sit in this frame, directly or through an
    // inner one.
    m.Add(kFrame, ControlKind::Frame, {4, 2, 355, 452}, {}, kCaption).SetVisible(false);

    frame("FramePttChoice", "Push-to-talk Method", {4, 16, 347, 100});
    for (size_t i = 0; i < std::size(kMethods); ++i) {
        // The rows are 20 apart: the fourth starts at 16 + 20 * 3 = 76 and ends at 94, within the
        // frame's height of 100. A fifth method would end at 114 and need a taller frame.
        Control& o = m.Add(OptionName(i), ControlKind::OptionButton,
                           {8, 16 + 20 * static_cast<int>(i), 331, 18}, "FramePttChoice",
                           kMethods[i].caption);
        o.SetRange(0, 1);
        o.SetToolTip(kMethods[i].tip);
    }

    // The frames are stacked with a gap of 4: this one ends at 120 + 100 = 220 and the next starts
    // at 224. Making one taller means moving all below it, and the buttons at the bottom already
    // end at 448 of 452.
    frame("FrameRig", "CAT through Hamlib", {4, 120, 347, 100});
    m.Add("lblRigSearch", ControlKind::Label, {8, 18, 70, 18}, "FrameRig", "Search:");
    box("txtRigSearch", {80, 16, 259, 20}, "FrameRig",
        "Type part of a maker's or a model's name, or its number, to narrow the list.");
    m.Add("lblRigModel", ControlKind::Label, {8, 44, 70, 18}, "FrameRig", "Rig model:");
    m.Add("cboRigModel", ControlKind::ComboBox, {80, 42, 259, 22}, "FrameRig")
        .SetToolTip("The radio's model as the Hamlib rig library knows it.");
    m.Add("lblRigDevice", ControlKind::Label, {8, 72, 70, 18}, "FrameRig", "Device:");
    box("txtRigDevice", {80, 70, 112, 20}, "FrameRig",
        "The radio's CAT serial device, e.g. /dev/ttyUSB0.");
    m.Add("lblRigSpeed", ControlKind::Label, {198, 72, 44, 18}, "FrameRig", "Speed:");
    m.Add("cboRigSpeed", ControlKind::ComboBox, {244, 70, 95, 22}, "FrameRig")
        .SetToolTip("The CAT port's speed in bit/s; \"Rig's own\" uses the model's default.");

    frame("FrameRigctld", "rigctld", {4, 224, 347, 46});
    m.Add("lblRigctldAddress", ControlKind::Label, {8, 18, 70, 18}, "FrameRigctld", "Host:port:");
    box("txtRigctldAddress", {80, 16, 259, 20}, "FrameRigctld",
        "Where rigctld listens, e.g. localhost:4532.");

    frame("FrameCM108", "CM108 GPIO", {4, 274, 347, 46});
    m.Add("lblCM108Device", ControlKind::Label, {8, 18, 70, 18}, "FrameCM108", "Device:");
    box("txtCM108Device", {80, 16, 259, 20}, "FrameCM108",
        "The adapter's hidraw device, e.g. /dev/hidraw0.");

    frame("FramePttTest", "Test", {4, 324, 347, 94});
    m.Add("cmdTestPtt", ControlKind::Button, {8, 18, 88, 24}, "FramePttTest", "Test &PTT")
        .SetToolTip(
        "Key the transmitter for one second with the method and fields on this page.");
    m.Add("lblPttTestStatus", ControlKind::Label, {102, 16, 237, 36}, "FramePttTest", "");
    m.Add("lblPttMonitorNote", ControlKind::Label, {8, 56, 331, 34}, "FramePttTest",
          "Only the serial method watches the CTS and DSR lines during a transmission; "
          "the other methods have no such monitor.");

    m.Add("cmdPttCancel", ControlKind::Button, {170, 422, 88, 26}, kFrame, "&Cancel");
    m.Add("cmdPttApply", ControlKind::Button, {263, 422, 88, 26}, kFrame, "&Apply");
}

// ------------------------------------------------------------------ load

void PttMethodPage::Load(const KeyerSettings& s) {
    // The page edits this copy, so the settings stay as they are until ApplyTo is called.
    working_ = s.Port;
    // Without a rig link there are no models, and FillModelList then lists just the chosen number
    // as not known.
    models_ = k_.Rig() ? k_.Rig()->Models() : std::vector<RigModel>{};
    // Cleared before FillModelList runs, which would otherwise filter by the search of the
    // previous visit.
    search_.clear();
    m_["txtRigSearch"].SetText("");
    m_["txtRigDevice"].SetText(working_.RigDevice);
    m_["txtRigctldAddress"].SetText(working_.RigctldAddress);
    m_["txtCM108Device"].SetText(working_.CM108Device);
    m_["lblPttTestStatus"].SetText("");
    FillModelList();
    FillSpeedList();
    SelectMethod(working_.Method);
}

// Only the method and the fields edited on this page are copied. The port number and the DTR and
// RTS choices stay as the caller has them, which StartTest relies on.
void PttMethodPage::ApplyTo(PortBlock& port) const {
    port.Method = working_.Method;
    port.RigModel = working_.RigModel;
    port.RigDevice = working_.RigDevice;
    port.RigSpeed = working_.RigSpeed;
    port.RigctldAddress = working_.RigctldAddress;
    port.CM108Device = working_.CM108Device;
}

void PttMethodPage::SelectMethod(PttMethod method) {
    // Changing the method keeps the fields of the others, so switching back finds them as they
    // were. With Serial all three frames are disabled, as its fields are on another page.
    working_.Method = method;
    for (size_t i = 0; i < std::size(kMethods); ++i)
        m_[OptionName(i)].SetValue(kMethods[i].method == method);
    // Only the chosen method's fields take input.
    m_["FrameRig"].SetEnabled(method == PttMethod::Cat);
    m_["FrameRigctld"].SetEnabled(method == PttMethod::Rigctld);
    m_["FrameCM108"].SetEnabled(method == PttMethod::Cm108);
}

// The models whose text holds the search (any case), and the chosen model
// selected when it is among them. A chosen model the library does not know
// stays chosen and is listed first.
void PttMethodPage::FillModelList() {
    const std::string needle = Lower(search_);
    shown_.clear();
    const bool known = std::any_of(models_.begin(), models_.end(), [this](const RigModel& r) {
        return r.number == working_.RigModel;
    });
    // This entry bypasses the search, so an unknown model is row 0 whatever was typed.
    if (!known) shown_.push_back({working_.RigModel, "Model", "not known"});
    for (const RigModel& r : models_)
        if (needle.empty() || Lower(RigModelText(r)).find(needle) != std::string::npos)
            shown_.push_back(r);
    Control& list = m_["cboRigModel"];
    list.ClearItems();
    // It stays -1 when the search hides the chosen model. The choice in working_ is kept; the list
    // just shows no selection.
    int selected = -1;
    for (size_t i = 0; i < shown_.size(); ++i) {
        // The items follow the order of shown_, because ListClick uses the row as an index into
        // it.
        list.AddItem(RigModelText(shown_[i]));
        if (shown_[i].number == working_.RigModel) selected = static_cast<int>(i);
    }
    list.SetSelected(selected);
    list.SetText(shown_.empty() ? "No model matches" : "");
}

void PttMethodPage::FillSpeedList() {
    Control& list = m_["cboRigSpeed"];
    list.ClearItems();
    int selected = -1;
    for (size_t i = 0; i < std::size(kSpeeds); ++i) {
        list.AddItem(kSpeeds[i] == 0 ? "Rig's own" : std::to_string(kSpeeds[i]));
        if (kSpeeds[i] == working_.RigSpeed) selected = static_cast<int>(i);
    }
    if (selected < 0) {  // a speed set in the settings file by hand
        list.AddItem(std::to_string(working_.RigSpeed));
        // The added row comes after the table's rows, so its index equals the table's size.
        selected = static_cast<int>(std::size(kSpeeds));
    }
    list.SetSelected(selected);
}

// ---------------------------------------------------------------- events

bool PttMethodPage::MouseUp(const std::string& control, const PortBlock& page1) {
    for (size_t i = 0; i < std::size(kMethods); ++i)
        if (control == OptionName(i)) {
            SelectMethod(kMethods[i].method);
            return true;
        }
    if (control == "cmdTestPtt") {
        StartTest(page1);
        return true;
    }
    // False leaves the control to the caller, as happens with cmdPttCancel and cmdPttApply.
    return false;
}

bool PttMethodPage::ListClick(const std::string& list, int index) {
    if (list != "cboRigModel" && list != "cboRigSpeed") return false;
    Control& c = m_[list];
    // A row outside the list counts as handled but changes nothing; this also catches -1, the
    // value for no selection.
    if (index < 0 || index >= static_cast<int>(c.Items().size())) return true;
    c.SetSelected(index);
    if (list == "cboRigModel")
        working_.RigModel = shown_[static_cast<size_t>(index)].number;
    else if (index < static_cast<int>(std::size(kSpeeds)))
        working_.RigSpeed = kSpeeds[static_cast<size_t>(index)];
    return true;
}

bool PttMethodPage::TypeText(const std::string& control, const std::string& text) {
    // Null marks a control that is none of these three fields. The search box is one of those, so
    // it is dealt with before the null test.
    std::string* field = control == "txtRigDevice"        ? &working_.RigDevice
                         : control == "txtRigctldAddress" ? &working_.RigctldAddress
                         : control == "txtCM108Device"    ? &working_.CM108Device
                                                          : nullptr;
    if (control == "txtRigSearch") {
        search_ = FieldText(text);
        // The box keeps the text as typed, so that a blank at the end is not lost before the next
        // word; only the search itself uses the trimmed text.
        m_[control].SetText(text);
        FillModelList();
        return true;
    }
    if (field == nullptr) return false;
    *field = FieldText(text);
    m_[control].SetText(*field);
    return true;
}

// ------------------------------------------------------------------ test

void PttMethodPage::StartTest(const PortBlock& page1) {
    // A second press during a test is ignored, so it cannot move the start time and keep the
    // transmitter keyed longer.
    if (testing_) return;
    Control& status = m_["lblPttTestStatus"];
    // The test never keys over a transmission of the keyer's own.
    if (k_.C().shpXmit->Lit()) {
        status.SetText("The keyer is transmitting; test again once it has stopped.");
        return;
    }
    // The port and its lines come from page1 and the rest from this page, so the test uses the
    // values before they are applied.
    PortBlock settings = page1;
    ApplyTo(settings);
    // Remembered because another method may be picked while the test runs, and the release must go
    // to the one that was keyed.
    testSerial_ = settings.Method == PttMethod::Serial;
    try {
        if (testSerial_) {
            CommPort& port = k_.Port();
            // An open port is closed before its number changes, and both lines are switched off
            // before it opens again. The chosen lines are raised last, so keying begins only once
            // the port is open.
            if (port.PortOpen()) port.SetPortOpen(false);
            port.SetCommPort(settings.PortNumber);
            port.SetDTREnable(false);
            port.SetRTSEnable(false);
            port.SetPortOpen(true);
            port.SetDTREnable(settings.DTREnabled);
            port.SetRTSEnable(settings.RTSEnabled);
        } else {
            PttLink* rig = k_.Rig();
            if (rig == nullptr) throw RigUnavailableError();
            rig->Open(settings);
            rig->SetPtt(true);
        }
    } catch (const CommPortError& e) {
        // A keying that failed may still have reached the radio.
        ReleaseTest();
        status.SetText(FailureText("Test PTT failed: ", e));
        return;
    }
    // Set only after the keying went through. A failed start has been released by then and leaves
    // TestTick with nothing to do.
    testing_ = true;
    testStart_ = k_.Host().TickCount();
    status.SetText("Keyed for one second...");
}

bool PttMethodPage::TestTick(uint32_t now) {
    if (!testing_) return false;
    // The unsigned difference stays right when the tick count wraps: a start at 4294967000 and a
    // now of 200 give 496 ms. Comparing now with a computed end time would fail there.
    if (now - testStart_ < kTestMs) return true;
    EndTest();
    return false;
}

void PttMethodPage::EndTest() {
    if (!testing_) return;
    // Cleared before the release, so that a further call or tick does not release again.
    testing_ = false;
    const std::string failure = ReleaseTest();
    m_["lblPttTestStatus"].SetText(failure.empty() ? "Released after one second." : failure);
}

// Undoes what StartTest keyed, going by testSerial_ and not by the method now selected. It also
// serves a start that failed halfway, so it copes with a port that is not open and a rig link that
// is missing. The result is the text of a failed rig release, otherwise empty.
std::string PttMethodPage::ReleaseTest() {
    if (testSerial_) {
        // Lowered lines, then the port closed: the kernel drops the lines
        // even where lowering them failed.
        CommPort& port = k_.Port();
        try {
            if (port.PortOpen()) {
                port.SetDTREnable(false);
                port.SetRTSEnable(false);
            }
        } catch (const CommPortError&) {
        }
        CloseKeyingPort(port);
        return {};
    }
    PttLink* rig = k_.Rig();
    if (rig == nullptr) return {};
    std::string failure;
    // The first failure is caught inside and leads to the second try; only a failure of that one
    // reaches the outer handler and fills the text. A release that works the second time is
    // reported as a normal one.
    try {
        try {
            rig->SetPtt(false);
        } catch (const CommPortError&) {
            rig->SetPtt(false);  // tried once more before it is reported
        }
    } catch (const CommPortError& e) {
        failure = FailureText("The release failed: ", e);
    }
    // The link goes back to what the keyer keys with: the applied method's,
    // or none.
    rig->Close();
    if (KeysThroughRig(k_)) {
        try {
            // Opened with the keyer's own settings, not with working_, so that values merely tried
            // out do not outlast the test.
            rig->Open(k_.Settings().Port);
        } catch (const CommPortError&) {
        }
    }
    return failure;
}

}  // namespace vesk
