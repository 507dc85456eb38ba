#pragma once
// The program settings dialog CommPortSelector, as logic: KEY or VOX mode,
// the keying lines, CTS and DSR use, Auto Port Select and the port; the wave
// formats and channels of TX messages and the RX loop, their lengths, stay
// on top and the identification during bulletins. It edits working copies
// of the settings and writes them back only on Apply.
//
// The dialog exists from its opening (OpenCommPortSelector) until Apply or
// Cancel closes it. The Qt dialog and the scenario runner show its model
// and hand it the operator's events; they call Load() once they observe it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FormModel.h"
#include "core/PttMethodPage.h"
#include "core/StationAudioPage.h"
#include "platform/EventHost.h"
#include "port/PortChecks.h"
#include "port/PortDiscovery.h"
#include "store/KeyerSettings.h"

namespace vesk {

class ZelvoControl;

class CommPortSelector : private PortCheckView {
public:
    static constexpr const char* kCaption = "VESK-2-Voice Keyer Program Settings";
    // 5445 x 6855 twips for a page, and below it the buttons that turn the
    // pages: cmdPage(1) the port and formats, cmdPage(2) "Station and audio",
    // cmdPage(3) "Push-to-talk".
    static constexpr int kWidth = 363;
    static constexpr int kPageHeight = 457;
    static constexpr int kHeight = kPageHeight + 30;
    static constexpr uint32_t kBackColor = 0x00404000;   // &H00BBGGRR&
    static constexpr uint32_t kFlowGreen = 0x0000FF00;   // shpFlow(1..3)
    static constexpr uint32_t kFlowRed = 0x000000FF;     // shpFlow(4), shpFlow(5)
    static constexpr uint32_t kTestIntervalMs = 500;
    static constexpr uint32_t kTestLengthMs = 3000;

    // testTimer: a 500 ms timer whose ticks reach TestPortTick while this
    // dialog is the keyer's.
    CommPortSelector(ZelvoControl& k, TimerId testTimer, bool modal);
    ~CommPortSelector() override;
    CommPortSelector(const CommPortSelector&) = delete;
    CommPortSelector& operator=(const CommPortSelector&) = delete;

    FormModel& Model() { return model_; }
    const FormModel& Model() const { return model_; }
    // Modal when the port error opened it, modeless from the main menu.
    bool Modal() const { return modal_; }
    // Loaded from Load() until Apply or Cancel closed it.
    bool Loaded() const { return loaded_; }
    bool SettingsLoaded() const { return settingsLoaded_; }
    bool ReopenRXLoopPending() const { return reopenRXLoop_; }
    // The title bar's close command stays greyed: only Apply and Cancel close.
    bool CloseCommandEnabled() const { return false; }
    // The port number behind each entry of cboPort (0: "<none>" or in use).
    const std::vector<int>& PortItemData() const { return itemData_; }

    // The working copies.
    const PortBlock& WorkingPort() const { return port_; }
    const WaveSettings& WorkingWave() const { return wave_; }
    const WindowBlock& WorkingWindow() const { return window_; }
    const NewsSettings& WorkingNews() const { return news_; }
    StationAudioPage& Page2() { return page2_; }
    PttMethodPage& Page3() { return page3_; }
    // The page shown: 1, 2 or 3.
    int Page() const { return page_; }

    // The view's part: called when the dialog goes away, when the logic
    // beeps, when the port list is to drop down (with the focus in it), and
    // with true / false around the port probe (the hour-glass pointer).
    void OnUnload(std::function<void()> f) { onUnload_ = std::move(f); }
    void OnBeep(std::function<void()> f) { onBeep_ = std::move(f); }
    void OnDropDown(std::function<void()> f) { onDropDown_ = std::move(f); }
    void OnBusyPointer(std::function<void(bool)> f) { onBusy_ = std::move(f); }

    // Fills the controls from the keyer's settings; closes the keying port.
    void Load();

    // --- Operator events -----------------------------------------------------
    // A mouse release on an option, a check box or a button: the left button
    // selects an option, ticks or clears a box and presses a button.
    // Disabled or hidden controls ignore the mouse.
    void MouseUp(const std::string& control, int button);
    // A click on an entry of a list (cboPort, a device list, a rig model or
    // speed).
    void ListClick(const std::string& list, int index);
    // A scroll bar moved by the operator (its Change runs).
    void ScrollTo(const std::string& control, int value);
    // Text typed into a text box (the call sign, a rig field), replacing
    // what it held.
    void TypeText(const std::string& control, const std::string& text);
    // A key in the dialog: Escape is Cancel.
    void KeyDown(int keyCode);

    void ClickTest();
    void ClickApply();
    void ClickCancel();
    // One tick of TimerTestPort.
    void TestPortTick();

    // The format number of a group of options ("optTXFormat", "optTXChannels"),
    // and the reverse.
    int FormatFromOptions(const std::string& rate, const std::string& channels) const;
    void ShowFormatInOptions(int number, const std::string& rate, const std::string& channels);

private:
    // PortCheckView
    void ShowPortEcho(const std::string& text) override;
    void Beep() override;
    void DropDownPortList() override;
    void WaitMilliseconds(uint32_t ms) override;

    void Build();
    Control& AddOption(const std::string& name, const std::string& caption, ControlRect r,
                       const std::string& parent, const std::string& tip = {});
    void SelectOption(const std::string& name);
    int SelectedIndex(const std::string& group, int first, int last) const;
    bool Reachable(const Control& c) const;
    // The page a control lies on: 2 or 3 for theirs, else 1 (the first
    // page's and the page buttons).
    int PageOf(const Control& c) const;
    void GetCommSettings();
    void PortListClick();
    void FlowOption(int n);
    void TxFormatChanged();
    void RxFormatChanged();
    void TxLengthChanged();
    void RxLengthChanged();
    void EndPortTest();
    void ShowPage(int page);
    void Close();

    ZelvoControl& k_;
    TimerId testTimer_;
    bool modal_;
    FormModel model_;
    PortChecks checks_;
    PortBlock port_;
    WaveSettings wave_;
    WindowBlock window_;
    NewsSettings news_;
    std::vector<int> itemData_;
    StationAudioPage page2_;
    PttMethodPage page3_;
    int page_ = 1;
    bool portTesting_ = false;
    // The operator reaches the dialog once its load has ended.
    bool Usable() const { return loaded_ && !loading_; }

    bool loaded_ = false, loading_ = false, settingsLoaded_ = false, reopenRXLoop_ = false;
    uint32_t testDeadline_ = 0;
    std::function<void()> onUnload_, onBeep_, onDropDown_;
    std::function<void(bool)> onBusy_;
};

// Opens the program settings dialog, or brings the open one forward: modal
// (the port error's OK) or modeless (the main menu). The keyer keeps it.
void OpenCommPortSelector(ZelvoControl& k, bool modal);
// The main menu's "Program Settings": an RX replay is stopped first (as by
// the Stop button), then the dialog opens modeless.
void OpenProgramSettings(ZelvoControl& k);
// The "Select Comm Port" submenu's command for port n (2000 + n): IO-PORT
// becomes n and is stored (the keying port closes), the keying port opens
// again on it in KEY MODE and the port number sequence replays.
void SelectPortFromMenu(ZelvoControl& k, int16_t n);

}  // namespace vesk
