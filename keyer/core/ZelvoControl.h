#pragma once
// The keyer's main window ZelvoControl, as logic: its presentation model,
// its state and timers, the operator's events, start-up and shutdown.
//
// Feature modules (keying, memories, identification, tune, keys, Stop, the
// receive monitor, groups, bulletins) extend it by registering handlers for
// the events of the controls they own and for the ticks of their timers; they
// read and write the model and the state through the accessors below.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "audio/MediaControl.h"
#include "core/FormModel.h"
#include "core/InstanceLock.h"
#include "core/MainState.h"
#include "core/MainWindowHost.h"
#include "core/ZelvoLayout.h"
#include "platform/Desktop.h"
#include "platform/EventHost.h"
#include "platform/UserPrompts.h"
#include "port/CommPort.h"
#include "port/PttLink.h"
#include "store/KeyerSettings.h"
#include "store/UserSettings.h"

namespace vesk {

class CommPortSelector;
class WaveRecording;
struct SystemDescription;

// The main window's timers, each made with its interval, all stopped.
struct MainTimers {
    TimerId TimerInitDisplay = 0;    // 500: port number display sequence
    TimerId TimerPortMonitor = 0;    // 500: CTS and DSR during a send
    TimerId TimerTXPlayback = 0;     // 250: end of each play of a message
    TimerId TimerTXMessage = 0;      // 250: TX message recording
    TimerId TimerRecordLed = 0;      // 250: blinks shpRecord
    TimerId TimerIDClock = 0;        // 1000: identification clock
    TimerId TimerStationID = 0;      // 250: end of the identification
    TimerId TimerStnID = 0;          // 250: identification recording
    TimerId TimerTuneCounter = 0;    // 500: tuning time limit
    TimerId TimerRecordRXLoop = 0;   // 100: receive loop
    TimerId TimerRXPlayBack = 0;     // 250: receive loop replay
    TimerId TimerRXPaused = 0;       // 250: blinks shpPlay
    TimerId TimerMP3Status = 0;      // 100: bulletin
    TimerId TimerScrollTagInfo = 0;  // 250: bulletin information line
    TimerId TimerTxTimeOut = 0;      // 250: the transmit time-out's watch
};

// The settings file routines the window uses; bound to the real files by the
// program, to fakes by tests.
struct SettingsRoutines {
    std::function<void(KeyerSettings&, GroupBoxes&)> LoadMainSettings;
    std::function<void(KeyerSettings&)> LoadNewsSettings;
    std::function<void(const KeyerSettings&)> SaveNewsSettings;
    std::function<void(KeyerSettings&)> LoadPortSettings;
    std::function<void(GroupState&, GroupBoxes&)> LoadGroupValues;
    // The saves give the file they could not write, if any.
    std::function<UnsavedFile(const GroupState&, const GroupBoxes&)> SaveGroupValues;
    // The exit save: the main settings and the port block in one replacement
    // of the settings file, then closeKeyingPort.
    std::function<UnsavedFile(const KeyerSettings&, const GroupBoxes&,
                              const std::function<void()>& closeKeyingPort)>
        SaveExitSettings;
    // The settings dialog's Apply: DVK-RX-INDEX, DVK-TX-INDEX, IO-AUTO-FIND
    // and the port block in one replacement, then closeKeyingPort.
    std::function<UnsavedFile(const KeyerSettings&, const std::function<void()>& closeKeyingPort)>
        SaveApplySettings;
    // Saves the port block, then calls closeKeyingPort.
    std::function<UnsavedFile(const KeyerSettings&, const std::function<void()>& closeKeyingPort)>
        SavePortSettings;
};

struct KeyerParts {
    EventHost& host;
    MediaControl& media;
    CommPort& port;
    UserPrompts& prompts;
    MainWindowHost& window;
    std::filesystem::path programFolder;
    SettingsRoutines settingsIo;
    // The trash for deleted message groups, the help window, the mixer and
    // the mail program; none: groups cannot be deleted, nothing opens.
    Desktop* desktop = nullptr;
    // The rig control link for the push-to-talk methods other than the
    // serial port; none: those methods fail to key, and say so.
    PttLink* rig = nullptr;
    // Describes the operating system for the About box; empty: the running
    // system's own description (GetSystemDescription).
    std::function<void(SystemDescription&)> describeSystem = {};
    // The program file the About box names; empty: the running one.
    std::filesystem::path executable = {};
};

class ZelvoControl {
public:
    explicit ZelvoControl(KeyerParts parts);
    ~ZelvoControl();
    ZelvoControl(const ZelvoControl&) = delete;
    ZelvoControl& operator=(const ZelvoControl&) = delete;

    // --- Parts --------------------------------------------------------------
    FormModel& Model() { return model_; }
    ZelvoControls& C() { return controls_; }
    MainState& State() { return state_; }
    const MainState& State() const { return state_; }
    const MainTimers& Timers() const { return timers_; }
    KeyerSettings& Settings() { return settings_; }
    const KeyerSettings& Settings() const { return settings_; }
    EventHost& Host() { return parts_.host; }
    MediaControl& Media() { return parts_.media; }
    CommPort& Port() { return parts_.port; }
    PttLink* Rig() { return parts_.rig; }
    UserPrompts& Prompts() { return parts_.prompts; }
    MainWindowHost& Window() { return parts_.window; }
    const std::filesystem::path& ProgramFolder() const { return parts_.programFolder; }
    const SettingsRoutines& SettingsIo() const { return parts_.settingsIo; }
    Desktop* DesktopServices() { return parts_.desktop; }
    const KeyerParts& Parts() const { return parts_; }
    // The recording buffers and wave plays on this window's media, prompts
    // and program folder.
    WaveRecording Wave();
    // The mode word of a media device ("playing", "stopped", ...; empty when
    // it does not answer).
    std::string DeviceMode(const std::string& device);
    // Waits, handling events, while the device plays; when it did play,
    // waits settleMs more once it has ended. False at once (no wait) when it
    // does not play or the name is empty. Both waits end early once done()
    // holds (the activity that waits has ended meanwhile).
    bool WaitWhileDevicePlays(const std::string& device, uint32_t settleMs = 0,
                              const std::function<bool()>& done = {});

    // --- Life of the window -------------------------------------------------
    // The start-up steps. False when the program ends at once (another copy
    // runs, or the skins could not be loaded). A data folder that cannot be
    // written is reported, and the keyer runs without writing settings there.
    bool Startup();
    // Closes the main window, whatever closed it: the shutdown steps, then
    // the end of the program. A second call does nothing.
    void CloseMainWindow();
    bool Running() const { return running_; }
    // True when Startup ended because another copy runs on the data folder.
    bool AnotherCopyRuns() const { return anotherCopy_; }
    // False when the data folder was found read-only at start-up: the keyer
    // then runs without storing its settings.
    bool SettingsStored() const { return !dataReadOnly_; }
    // Tells the operator, the first time a save fails in this run, that the
    // settings cannot be stored and in which file; nothing when nothing failed.
    void ReportUnsavedSettings(const UnsavedFile& file);
    // The window position as it was loaded (the shutdown rule judges it).
    int LoadedFormLeft() const { return loadedFormLeft_; }
    int LoadedFormTop() const { return loadedFormTop_; }

    // --- Operator events: the shell and the scenario runner call these ------
    // Disabled or hidden controls (or controls in a disabled or hidden frame)
    // ignore the mouse.
    void MouseDown(const std::string& control, int button, int shift = 0);
    void MouseUp(const std::string& control, int button, int shift = 0);
    void MouseMove(const std::string& control, int button = 0, int shift = 0);
    void DblClick(const std::string& control);
    // A click on a list entry: the entry is selected, then the list's Click.
    void ListClick(const std::string& list, int index);
    void ListDblClick(const std::string& list, int index);
    // A scroll bar moved by the operator.
    void ScrollTo(const std::string& control, int value);
    // The keyboard goes first to the window (key preview), then to the
    // control that has the focus; typed characters end in that text box.
    void KeyDown(int keyCode, int shift);
    void KeyPress(int ascii);
    void KeyUp(int keyCode, int shift);
    void SetFocus(const std::string& control);
    // The window's background (outside every control).
    void FormMouseMove(int button, int shift);
    void FormDblClick();
    // A mouse button released over the window's background at x, y (client
    // pixels). The tray icon's mouse events arrive here too: a right-button
    // release whose x is the icon's event code and whose y is 0.
    void FormMouseUp(int button, int shift, int x, int y);

    // --- Handlers -----------------------------------------------------------
    using MouseHandler = std::function<void(int button, int shift)>;
    using KeyHandler = std::function<void(int& keyCode, int shift)>;
    using PressHandler = std::function<void(int& ascii)>;
    using Handler = std::function<void()>;
    using IndexHandler = std::function<void(int index)>;
    void OnMouseDown(const std::string& control, MouseHandler h);
    void OnMouseUp(const std::string& control, MouseHandler h);
    void OnMouseMove(const std::string& control, MouseHandler h);
    void OnDblClick(const std::string& control, Handler h);
    void OnListClick(const std::string& list, IndexHandler h);
    void OnListDblClick(const std::string& list, IndexHandler h);
    // A scroll bar's value changed (by the operator or by the logic).
    void OnChange(const std::string& control, Handler h);
    void OnGotFocus(const std::string& control, Handler h);
    void OnLostFocus(const std::string& control, Handler h);
    // Control key handlers; a handler that sets the code to 0 eats the key.
    void OnKeyDown(const std::string& control, KeyHandler h);
    void OnKeyPress(const std::string& control, PressHandler h);
    // The window's own key handlers (key preview), run before the control's.
    void OnFormKeyDown(KeyHandler h);
    void OnFormKeyUp(KeyHandler h);
    void OnFormKeyPress(PressHandler h);
    void OnTimer(TimerId timer, Handler h);
    void OnFormMouseMove(MouseHandler h) { formMouseMove_ = std::move(h); }
    void OnFormDblClick(Handler h) { formDblClick_ = std::move(h); }
    using FormMouseHandler = std::function<void(int button, int shift, int x, int y)>;
    void OnFormMouseUp(FormMouseHandler h) { formMouseUp_ = std::move(h); }
    // Every pointer move over a control the operator reaches, before the
    // control's own handler (the hover faces).
    void OnAnyMouseMove(std::function<void(const std::string& control)> h) {
        anyMouseMove_ = std::move(h);
    }

    // Runs a control's MouseUp handler as the logic gives a click, whether
    // or not the operator could reach the control. Nothing without a handler.
    void GiveMouseUp(const std::string& control, int button, int shift = 0);
    // The same for a control's MouseDown handler.
    void GiveMouseDown(const std::string& control, int button, int shift = 0);
    // Selects a list entry as the logic does it: the list's Click runs.
    void SelectListEntry(const std::string& list, int index);
    // Sets a scroll bar's value as the logic does it: its Change runs.
    void SetScrollValue(const std::string& control, int value);

    // --- Timers -------------------------------------------------------------
    void StartTimer(TimerId t) { Host().SetTimerEnabled(t, true); }
    void StopTimer(TimerId t) { Host().SetTimerEnabled(t, false); }
    bool TimerRuns(TimerId t) const { return parts_.host.TimerEnabled(t); }

    // --- The bulletin player's part in an identification during a bulletin -
    // Pauses (true) or resumes (false) the bulletin's play ("pause mp3" /
    // "resume mp3", its status timer, its Pause button's tool tip) without
    // touching its on-air flag or the keying. Does nothing until the
    // bulletin player has given its routine.
    void SetPauseResumeBulletin(std::function<void(bool paused)> f) {
        pauseResumeBulletin_ = std::move(f);
    }
    void PauseResumeBulletin(bool paused) {
        if (pauseResumeBulletin_) pauseResumeBulletin_(paused);
    }

    // --- The program settings dialog ----------------------------------------
    // The dialog the keyer keeps: the open one, or the last one closed
    // (null before the first).
    CommPortSelector* SettingsDialog() { return settingsDialog_.get(); }
    // Keeps a new dialog in place of the one before.
    CommPortSelector& KeepSettingsDialog(std::unique_ptr<CommPortSelector> dialog);
    // The dialog's port test timer (500 ms), made on first use; its ticks
    // go to the dialog the keyer keeps.
    TimerId TimerTestPort();

    // --- Operations of the window -------------------------------------------
    void ToggleOperatingMode();
    void ApplyOperatingMode(bool fourMemories);
    void EnableMemoryButtons();
    bool FourMemoryMode() const { return controls_.imgOn->Visible(); }
    // The identification display: blue, and 10:00 to go unless the clock runs.
    void ResetIDDisplay();
    // One tick of TimerInitDisplay; also restarts the sequence.
    void InitDisplayTick();
    void StartPortNumberSequence();
    // The present time of day in whole seconds.
    int64_t TimeOfDay() const;
    // The loops and delay boxes as the settings routines keep them, and back.
    GroupBoxes BoxesFromModel() const;
    void BoxesToModel(const GroupBoxes& boxes);

private:
    struct ControlHandlers {
        MouseHandler mouseDown, mouseUp, mouseMove;
        Handler dblClick, change, gotFocus, lostFocus;
        IndexHandler listClick, listDblClick;
        KeyHandler keyDown;
        PressHandler keyPress;
    };
    ControlHandlers& HandlersOf(const std::string& control);
    const ControlHandlers* FindHandlers(const std::string& control) const;
    bool Reachable(const Control& c) const;
    // The window runs and the operator can reach the control (or the list's
    // entry) with the mouse.
    bool OperatorReaches(const std::string& control) const;
    bool OperatorReachesEntry(const std::string& list, int index) const;
    // Runs a copy of the control's handler in the slot, when it has one.
    template <class Slot, class... Args>
    void Invoke(const std::string& control, Slot ControlHandlers::*slot, Args... args);
    void MakeTimers();
    void RegisterOwnHandlers();
    void Shutdown();

    KeyerParts parts_;
    FormModel model_;
    ZelvoControls controls_;
    MainState state_;
    MainTimers timers_;
    KeyerSettings settings_;
    InstanceLock lock_;
    std::map<std::string, ControlHandlers, std::less<>> handlers_;
    std::map<TimerId, Handler> timerHandlers_;
    KeyHandler formKeyDown_, formKeyUp_;
    PressHandler formKeyPress_;
    MouseHandler formMouseMove_;
    Handler formDblClick_;
    FormMouseHandler formMouseUp_;
    std::function<void(const std::string&)> anyMouseMove_;
    std::function<void(bool)> pauseResumeBulletin_;
    std::unique_ptr<CommPortSelector> settingsDialog_;
    TimerId timerTestPort_ = 0;
    bool running_ = false;
    bool closing_ = false;
    bool dataReadOnly_ = false;
    bool anotherCopy_ = false;
    bool unsavedReported_ = false;
    int loadedFormLeft_ = 0, loadedFormTop_ = 0;
    // False once the keyer is gone: actions it posted find it no more.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "n:ss" of the absolute difference of two times of day in seconds.
std::string FormatCountdown(int64_t seconds);
// Whole seconds of a length in milliseconds, halves rounded away from zero.
long RoundedSeconds(long ms);

}  // namespace vesk
