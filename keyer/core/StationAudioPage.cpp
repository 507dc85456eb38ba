/*
 * Edits the sound, identification and keying settings on working copies. Build creates the
 * controls and has to run first, since the rest finds them by name; Load then fills copies and
 * controls, the event handlers change both together, and ApplyTo writes the copies back. Each
 * device list has a parallel vector of plain device names, so an entry's index leads to the name
 * to store. The sound test starts from a button click and is carried on by TestTick until its time
 * is up or EndTest is called.
 */
#include "core/StationAudioPage.h"

#include <algorithm>
#include <cmath>

#include "core/ZelvoControl.h"
#include "store/UserSettings.h"

namespace vesk {

namespace {

// Seconds at which the two sliders stand while their limit is off. The stored value is 0 then, so
// these serve as the starting point when the operator ticks the box.
constexpr int kTimeOutDefault = 180;
constexpr int kBulletinLimitDefault = 1800;

// One row of the Sound Cards frame: the names of its two controls and the texts shown on them.
struct DeviceList {
    const char* list;
    const char* label;
    const char* caption;
    const char* tip;
    bool input;
};
// Build takes three rows from this table, top to bottom. The list names are also compared as text
// in FillDeviceList, ChosenDevice and ListClick, so a renamed list must be changed there too.
constexpr DeviceList kLists[] = {
    {"cboRecordDevice", "lblRecordDevice", "Recording device:",
     "Records messages, the identification and the receive loop.", true},
    {"cboTransmitDevice", "lblTransmitDevice", "Transmit output:",
     "Plays what goes on the air: sends, identifications, tuning, bulletins, replays on the air.",
     false},
    {"cboMonitorDevice", "lblMonitorDevice", "Monitor output:",
     "Plays what only the operator hears: monitored plays, local replays, plays from the list.",
     false},
};

std::string MsText(const char* what, int ms) {
    return std::string(what) + std::to_string(ms) + " ms";
}

}  // namespace

// Both references are kept for the page's lifetime, so the keyer and the dialog's model must
// outlive it.
StationAudioPage::StationAudioPage(ZelvoControl& k, FormModel& model) : k_(k), m_(model) {}

void StationAudioPage::Build() {
    FormModel& m = m_;
    auto frame = [&m](const std::string& name, const std::string& caption, ControlRect r,
                      const std::string& parent) {
        m.Add(name, ControlKind::Frame, r, parent, caption);
    };
    auto label = [&m](const std::string& name, const std::string& text, ControlRect r,
                      const std::string& parent) {
        m.Add(name, ControlKind::Label, r, parent, text);
    };
    // The range 0 to 1 matches MouseUp, which flips between these values, and ShowTimes, which
    // takes exactly 1 as ticked.
    auto check = [&m](const std::string& name, const std::string& caption, ControlRect r,
                      const std::string& parent, const std::string& tip) {
        Control& c = m.Add(name, ControlKind::CheckBox, r, parent, caption);
        c.SetRange(0, 1);
        c.SetToolTip(tip);
    };
    auto bar = [&m](const std::string& name, int min, int max, ControlRect r,
                    const std::string& parent) {
        m.Add(name, ControlKind::ScrollBar, r, parent).SetRange(min, max);
    };
    auto button = [&m](const std::string& name, const std::string& caption, ControlRect r,
                       const std::string& parent) {
        m.Add(name, ControlKind::Button, r, parent, caption);
    };

    // The page starts hidden. Its inner frames name this one as their parent, and their positions
    // are relative to it.
    m.Add(kFrame, ControlKind::Frame, {4, 2, 355, 452}, {}, kCaption).SetVisible(false);

    // Sound cards.
    frame("FrameSoundCards", "Sound Cards", {4, 16, 347, 150}, kFrame);
    // Rows are 26 pixels apart: the lists start at 16, 42 and 68, so the last one ends at 90, just
    // above the buttons at 96.
    for (int i = 0; i < 3; ++i) {
        const DeviceList& d = kLists[i];
        label(d.label, d.caption, {8, 18 + 26 * i, 108, 18}, "FrameSoundCards");
        Control& list = m.Add(d.list, ControlKind::ComboBox, {118, 16 + 26 * i, 221, 22},
                              "FrameSoundCards");
        // Stands in the box until Load fills the list.
        list.SetText(kSystemDefault);
        list.SetToolTip(d.tip);
    }
    button("cmdRefreshDevices", "&Refresh", {8, 96, 80, 24}, "FrameSoundCards");
    m["cmdRefreshDevices"].SetToolTip("Read the lists of sound devices again.");
    button("cmdTestDevices", "&Test", {92, 96, 80, 24}, "FrameSoundCards");
    m["cmdTestDevices"].SetToolTip(
        "Play a short tone on the transmit output, then on the monitor output, and show the "
        "recording device's input level.");
    label("lblInputLevel", "Input level:", {178, 98, 161, 20}, "FrameSoundCards");
    label("lblDeviceStatus", "", {8, 124, 331, 20}, "FrameSoundCards");

    // Station identification.
    frame("FrameStation", "Station Identification", {4, 170, 347, 86}, kFrame);
    label("lblCallSign", "Call sign:", {8, 18, 70, 18}, "FrameStation");
    Control& call = m.Add("txtCallSign", ControlKind::TextBox, {80, 16, 120, 20}, "FrameStation");
    call.SetToolTip("The operator's call sign, shown in the Station ID button's tool tip.");
    check("chkIDSynch", "First clocked ID on a ten-minute mark of the clock", {8, 40, 331, 18},
          "FrameStation",
          "Select this checkbox to align the first clocked identification with the wall "
          "clock's ten-minute marks.");
    check("chkIDPause", "Wait for the ID to end before going on", {8, 60, 331, 18},
          "FrameStation",
          "Select this checkbox to wait for a manual identification to end before anything "
          "else goes on.");

    // Keying of the transmitter: lead, tail, time-outs.
    frame("FramePTT", "Transmitter Keying", {4, 260, 347, 126}, kFrame);
    // The two PTT labels and lblTimeOuts are created empty because ShowTimes writes their text
    // from the current values.
    label("lblPttLead", "", {8, 16, 150, 16}, "FramePTT");
    bar("hsPttLead", kPttTimeRange.MinMs, kPttTimeRange.MaxMs, {160, 16, 179, 14}, "FramePTT");
    label("lblPttTail", "", {8, 38, 150, 16}, "FramePTT");
    bar("hsPttTail", kPttTimeRange.MinMs, kPttTimeRange.MaxMs, {160, 38, 179, 14}, "FramePTT");
    check("chkTimeOut", "Transmit time-out", {8, 60, 150, 18}, "FramePTT",
          "Select this checkbox to end any keying that lasts longer than the time-out.");
    // This slider's value goes unconverted into TxTimeOutS and is shown with "s", so it counts
    // seconds, unlike the two PTT sliders above, which count milliseconds.
    bar("hsTimeOut", kTxTimeOutRange.MinMs, kTxTimeOutRange.MaxMs, {160, 62, 179, 14},
        "FramePTT");
    check("chkBulletinLimit", "Bulletin limit", {8, 82, 150, 18}, "FramePTT",
          "Select this checkbox to end a bulletin that keys longer than this limit; without "
          "it bulletins have no time-out.");
    bar("hsBulletinLimit", kBulletinTimeOutRange.MinMs, kBulletinTimeOutRange.MaxMs,
        {160, 84, 179, 14}, "FramePTT");
    label("lblTimeOuts", "", {8, 104, 331, 16}, "FramePTT");

    // MouseUp has no branch for these two buttons and returns false for them, which leaves
    // applying and cancelling to its caller.
    button("cmdStationCancel", "&Cancel", {170, 422, 88, 26}, kFrame);
    button("cmdStationApply", "&Apply", {263, 422, 88, 26}, kFrame);
}

// ------------------------------------------------------------------ load

void StationAudioPage::Load(const KeyerSettings& s) {
    // The copies are taken first because FillDeviceLists reads the chosen devices from audio_.
    audio_ = s.Audio;
    callSign_ = s.Group.CallSign;
    idPause_ = s.Group.IDPause;
    idSynch_ = s.Group.IDSynchSetting;
    FillDeviceLists();
    m_["txtCallSign"].SetText(callSign_);
    m_["chkIDSynch"].SetValue(idSynch_);
    m_["chkIDPause"].SetValue(idPause_);
    m_["hsPttLead"].SetValue(audio_.PttLeadMs);
    m_["hsPttTail"].SetValue(audio_.PttTailMs);
    m_["chkTimeOut"].SetValue(audio_.TxTimeOutS > 0);
    // A stored 0 means no time-out: the box is cleared and the slider is set to 180 instead of 0,
    // so ticking the box later gives a usable limit. A stored 240 ticks the box and sets the
    // slider to 240.
    m_["hsTimeOut"].SetValue(audio_.TxTimeOutS > 0 ? audio_.TxTimeOutS : kTimeOutDefault);
    m_["chkBulletinLimit"].SetValue(audio_.BulletinTimeOutS > 0);
    m_["hsBulletinLimit"].SetValue(audio_.BulletinTimeOutS > 0 ? audio_.BulletinTimeOutS
                                                               : kBulletinLimitDefault);
    // Comes last, since it reads the check boxes and sliders set above.
    ShowTimes();
}

// IDSynch is the armed state, which the first clocked identification uses up; IDSynchSetting is
// the lasting choice. IDSynch is touched only when that choice changed, so applying some other
// change does not arm a used-up alignment again.
void StationAudioPage::ApplyTo(KeyerSettings& s) const {
    s.Audio = audio_;
    s.Group.CallSign = callSign_;
    s.Group.IDPause = idPause_;
    // The operator's choice arms (or disarms) the synchronisation for this
    // run too.
    if (s.Group.IDSynchSetting != idSynch_) s.Group.IDSynch = idSynch_;
    // Must follow the comparison above, which needs the old setting.
    s.Group.IDSynchSetting = idSynch_;
}

// Selects from the working copies, so a refresh keeps a choice that has not been applied yet.
void StationAudioPage::FillDeviceLists() {
    FillDeviceList("cboRecordDevice", true, audio_.RecordDevice);
    FillDeviceList("cboTransmitDevice", false, audio_.TransmitDevice);
    FillDeviceList("cboMonitorDevice", false, audio_.MonitorDevice);
}

// The list: "System default", the devices present, and a chosen device
// that is not present (so that it stays chosen unless the operator picks
// another).
void StationAudioPage::FillDeviceList(const std::string& list, bool input,
                                      const std::string& chosen) {
    std::vector<std::string>& names = list == "cboRecordDevice"     ? recordNames_
                                      : list == "cboTransmitDevice" ? transmitNames_
                                                                    : monitorNames_;
    // Entry 0 is the empty name, which stands for the system default. Empty device names are
    // skipped below, so no other entry can be mistaken for it.
    names.assign(1, std::string());
    if (AudioDevices* devices = k_.Media().Devices())
        for (const std::string& n : devices->DeviceNames(input))
            if (!n.empty()) names.push_back(n);
    Control& c = m_[list];
    c.ClearItems();
    c.AddItem(kSystemDefault);
    // Items are added in the order of names, keeping both indexes equal; the loop starts at 1
    // because "System default" is already in place.
    for (size_t i = 1; i < names.size(); ++i) c.AddItem(names[i]);
    int selected = 0;
    if (!chosen.empty()) {
        // With names "", "A", "B" and chosen "C", the name "C" is added at index 3 and the list
        // shows "C (not present)". The suffix is for display; names holds the plain "C", which is
        // what a later click stores. Of two devices with equal names the first is selected.
        auto it = std::find(names.begin(), names.end(), chosen);
        if (it == names.end()) {
            names.push_back(chosen);
            c.AddItem(chosen + " (not present)");
            // push_back may move the vector's storage, so the old iterator cannot be used any
            // more.
            it = names.end() - 1;
        }
        selected = static_cast<int>(it - names.begin());
    }
    c.SetSelected(selected);
}

std::string StationAudioPage::ChosenDevice(const std::string& list, bool) const {
    const std::vector<std::string>& names = list == "cboRecordDevice"     ? recordNames_
                                            : list == "cboTransmitDevice" ? transmitNames_
                                                                          : monitorNames_;
    const int i = m_[list].Selected();
    // No selection, or an index past the names, gives the empty name and so the system default.
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)]
                                                        : std::string();
}

// Brings labels and slider states in line with the values. The PTT times come from the working
// copy, the limits from the controls, so callers update both before calling it. A slider can be
// moved only while its box is ticked.
void StationAudioPage::ShowTimes() {
    m_["lblPttLead"].SetText(MsText("PTT Lead: ", audio_.PttLeadMs));
    m_["lblPttTail"].SetText(MsText("PTT Tail: ", audio_.PttTailMs));
    const bool timeOut = m_["chkTimeOut"].Value() == 1;
    const bool limit = m_["chkBulletinLimit"].Value() == 1;
    m_["hsTimeOut"].SetEnabled(timeOut);
    m_["hsBulletinLimit"].SetEnabled(limit);
    std::string text = "Time-out: ";
    text += timeOut ? std::to_string(m_["hsTimeOut"].Value()) + " s" : std::string("off");
    text += "   Bulletins: ";
    text += limit ? std::to_string(m_["hsBulletinLimit"].Value()) + " s" : std::string("no limit");
    m_["lblTimeOuts"].SetText(text);
}

// ---------------------------------------------------------------- events

bool StationAudioPage::MouseUp(const std::string& control) {
    // A name unknown to the model is refused here; a known control without a branch below ends at
    // the final false.
    Control* found = m_.Find(control);
    if (found == nullptr) return false;
    Control& c = *found;
    if (control == "chkIDSynch" || control == "chkIDPause" || control == "chkTimeOut" ||
        control == "chkBulletinLimit") {
        // Unticking stores 0 but leaves the slider alone, so a limit of 240 s becomes 0 and
        // returns to 240 when the box is ticked again.
        c.SetValue(c.Value() ? 0 : 1);
        const bool ticked = c.Value() == 1;
        if (control == "chkIDSynch") idSynch_ = ticked;
        if (control == "chkIDPause") idPause_ = ticked;
        if (control == "chkTimeOut")
            audio_.TxTimeOutS = ticked ? m_["hsTimeOut"].Value() : 0;
        if (control == "chkBulletinLimit")
            audio_.BulletinTimeOutS = ticked ? m_["hsBulletinLimit"].Value() : 0;
        ShowTimes();
        return true;
    }
    if (control == "cmdRefreshDevices") {
        FillDeviceLists();
        return true;
    }
    if (control == "cmdTestDevices") {
        StartTest();
        return true;
    }
    return false;
}

bool StationAudioPage::ListClick(const std::string& list, int index) {
    std::string* target = list == "cboRecordDevice"     ? &audio_.RecordDevice
                          : list == "cboTransmitDevice" ? &audio_.TransmitDevice
                          : list == "cboMonitorDevice"  ? &audio_.MonitorDevice
                                                        : nullptr;
    if (target == nullptr) return false;
    Control& c = m_[list];
    // A click outside the entries still counts as handled, but changes nothing.
    if (index < 0 || index >= static_cast<int>(c.Items().size())) return true;
    // The selection is set first because ChosenDevice reads it back to find the name.
    c.SetSelected(index);
    *target = ChosenDevice(list, list == "cboRecordDevice");
    return true;
}

bool StationAudioPage::ScrollTo(const std::string& control, int value) {
    if (control != "hsPttLead" && control != "hsPttTail" && control != "hsTimeOut" &&
        control != "hsBulletinLimit")
        return false;
    Control& bar = m_[control];
    // The value is read back from the bar, so the working copy holds what the bar accepted, not
    // the raw argument.
    bar.SetValue(value);
    if (control == "hsPttLead") audio_.PttLeadMs = bar.Value();
    if (control == "hsPttTail") audio_.PttTailMs = bar.Value();
    // With the box clear the slider may move, but the stored limit stays 0; ticking the box picks
    // up the new position.
    if (control == "hsTimeOut" && m_["chkTimeOut"].Value() == 1) audio_.TxTimeOutS = bar.Value();
    if (control == "hsBulletinLimit" && m_["chkBulletinLimit"].Value() == 1)
        audio_.BulletinTimeOutS = bar.Value();
    ShowTimes();
    return true;
}

bool StationAudioPage::TypeText(const std::string& control, const std::string& text) {
    if (control != "txtCallSign") return false;
    // A call sign is one word of printable characters.
    std::string call;
    // The cast keeps bytes from 0x80 up, which a signed char would turn negative and drop as
    // control characters. "AB 12" becomes "AB12"; text of blanks alone leaves the call sign empty.
    for (char ch : text)
        if (static_cast<unsigned char>(ch) > ' ' && ch != 0x7f) call += ch;
    callSign_ = call;
    m_["txtCallSign"].SetText(call);
    return true;
}

// ------------------------------------------------------------------ test

void StationAudioPage::StartTest() {
    // Tones go to the devices in the working copy, so a choice can be heard before Apply. A failed
    // transmit tone does not stop the test: the monitor output still gets its turn.
    AudioDevices* devices = k_.Media().Devices();
    if (devices == nullptr) {
        m_["lblDeviceStatus"].SetText("No sound devices to test.");
        return;
    }
    testing_ = true;
    testStart_ = k_.Host().TickCount();
    // Step 0 means the monitor tone is still to come, so another click on Test begins the whole
    // sequence again.
    testStep_ = 0;
    const int code = devices->PlayTestTone(audio_.TransmitDevice, kToneMs);
    m_["lblDeviceStatus"].SetText(code == 0 ? "Test tone on the transmit output."
                                            : "The transmit output cannot play: " +
                                                  k_.Media().ErrorText(code));
    ShowLevel(devices->InputLevel());
}

bool StationAudioPage::TestTick(uint32_t now) {
    if (!testing_) return false;
    AudioDevices* devices = k_.Media().Devices();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // it gives 512 ms.
    const auto elapsed = static_cast<int32_t>(now - testStart_);
    // On a 500 ms timer the tick at 500 is too early, and the one at 1000 starts the monitor tone
    // once the 700 ms transmit tone has had its time. The step keeps later ticks from starting it
    // again.
    if (testStep_ == 0 && elapsed >= kToneMs && devices != nullptr) {
        testStep_ = 1;
        const int code = devices->PlayTestTone(audio_.MonitorDevice, kToneMs);
        m_["lblDeviceStatus"].SetText(code == 0 ? "Test tone on the monitor output."
                                                : "The monitor output cannot play: " +
                                                      k_.Media().ErrorText(code));
    }
    if (devices != nullptr) ShowLevel(devices->InputLevel());
    // The end depends on time alone, so the test also finishes if the devices are gone by then.
    if (elapsed >= kTestMs) {
        EndTest();
        return false;
    }
    return true;
}

// Does nothing when no test runs, so it may be called at any time, also after TestTick has ended
// the test itself.
void StationAudioPage::EndTest() {
    if (!testing_) return;
    testing_ = false;
    if (AudioDevices* devices = k_.Media().Devices()) devices->StopInputMeter();
    m_["lblDeviceStatus"].SetText("");
}

void StationAudioPage::ShowLevel(float peak) {
    std::string text = "Input level: ";
    // InputLevel takes no device name, so its figure is not shown for a recording device that is
    // picked but differs from the keyer's current setting.
    if (audio_.RecordDevice != k_.Settings().Audio.RecordDevice) {
        m_["lblInputLevel"].SetText(text + "(after Apply)");
        return;
    }
    // The logarithm of zero has no finite value, so silence is answered before it is taken.
    if (peak <= 0.0f) {
        m_["lblInputLevel"].SetText(text + "silence");
        return;
    }
    const double db = 20.0 * std::log10(std::min(1.0f, peak));
    // One bar for each 3 dB above -60: a peak of 0.1 is -20 dB, and 40 / 3 gives 13 bars. Peaks
    // above 1 count as 0 dB with 20 bars. Below -60 dB the clamp gives no bars, where a negative
    // count would turn into a huge string length.
    const int bars = std::clamp(static_cast<int>((db + 60.0) / 3.0), 0, 20);
    m_["lblInputLevel"].SetText(text + std::string(static_cast<size_t>(bars), '|') + " " +
                                std::to_string(static_cast<int>(std::lround(db))) + " dB");
}

}  // namespace vesk
