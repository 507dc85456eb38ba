// How the main window comes up and goes down.
#include <cmath>

#include "audio/WaveRecording.h"
#include "core/AudioRouting.h"
#include "core/GroupLists.h"
#include "core/KeyingPort.h"
#include "core/RXMonitor.h"
#include "core/Skins.h"
#include "core/Views.h"
#include "core/ZelvoControl.h"
#include "store/GroupFolders.h"
#include "store/IniText.h"
#include "store/UserSettings.h"

namespace vesk {

namespace {

// Where to store one edge of the window: the present edge while the edge
// loaded at start-up lay on the screen, else the edge that centres the window.
// Whole twips, halves to even.
int32_t StoredEdge(int loaded, int present, int screen, int window) {
    if (loaded >= 0 && loaded <= screen) return present;
    return static_cast<int32_t>(std::nearbyint(screen / 2.0 - window / 2.0));
}

}  // namespace

bool ZelvoControl::Startup() {
    KeyerSettings& s = settings_;
    ZelvoControls& c = controls_;
    const SettingsRoutines& io = parts_.settingsIo;

    // Another copy runs: end at once, silently, touching nothing. A data
    // folder that cannot be written holds no lock and takes no settings: say
    // so, and run without writing there.
    const std::filesystem::path data = DataFolderPath(parts_.programFolder);
    switch (lock_.Acquire(data)) {
        case InstanceLock::Result::HeldByAnother:
            anotherCopy_ = true;
            Host().EndProgram();
            return false;
        case InstanceLock::Result::FolderNotWritable:
            dataReadOnly_ = true;
            unsavedReported_ = true;
            Prompts().MessageBox("The data folder " + data.string() +
                                     " cannot be written. The keyer runs, but stores no "
                                     "settings there, and does not stop a second copy of "
                                     "itself from starting.",
                                 {}, BoxButtons::OK, BoxIcon::Exclamation);
            break;
        case InstanceLock::Result::Taken:
            // Saves a kill or power cut interrupted left their temporary files.
            RemoveStaleSaveFiles(parts_.programFolder);
            break;
    }
    running_ = true;
    RegisterGroupLists(*this);

    // Settings.
    GroupBoxes boxes = BoxesFromModel();
    if (io.LoadMainSettings) io.LoadMainSettings(s, boxes);
    BoxesToModel(boxes);
    if (io.LoadNewsSettings) io.LoadNewsSettings(s);
    if (io.LoadPortSettings) io.LoadPortSettings(s);
    ApplyAudioSettings(*this);
    loadedFormLeft_ = s.Window.FormLeft;
    loadedFormTop_ = s.Window.FormTop;

    // The keying port in KEY MODE, lines low (or the rig link, released).
    OpenKeying(*this);

    // Media devices closed, the receive loop buffer ready.
    Wave().MciCloseAll();
    OpenRXLoopDevice(*this, false);

    // Timers stopped (the others start stopped).
    for (TimerId t : {timers_.TimerRecordLed, timers_.TimerRXPaused, timers_.TimerTXMessage,
                      timers_.TimerRecordRXLoop, timers_.TimerRXPlayBack, timers_.TimerTXPlayback,
                      timers_.TimerPortMonitor, timers_.TimerStnID, timers_.TimerStationID})
        StopTimer(t);

    // Flags cleared.
    state_.RecordArmed = state_.MonitorOnly = state_.StopRequested = false;
    state_.SendingID = state_.IDClockOn = state_.TuneOn = false;
    state_.PausedRXRecord = state_.PausedRXReplay = state_.PausedTXPlay = false;
    state_.bRXLoopRecording = state_.bRXLoopStopRequest = false;
    state_.bRXReplay = state_.bRXReplayFirstPart = state_.bRXReplayLocal = false;
    state_.bRXReplayPaused = false;
    state_.MakeGroupMode = false;

    // Skins; a missing one ends start-up and closes the window.
    if (!LoadSkins(*this)) {
        CloseMainWindow();
        return false;
    }

    // Four-memory mode shown, the identification lamp, Save and Play out of use.
    c.imgOn->SetVisible(true);
    if (StationIDPresent(parts_.programFolder)) c.shpStationID->SetLit(true);
    c.cmdSaveRXBuffer->SetEnabled(false);
    c.cmdPlay->SetEnabled(false);

    // The groups, and the last group selected again. Events are
    // handled after each entry looked at.
    ListGroups(*this, "", false);
    for (size_t i = 0; i < c.lstDVKPaths->Items().size(); ++i) {
        bool found = EqualsNoCase(c.lstDVKPaths->Items()[i], s.Group.LastGroup);
        if (found) SelectListEntry("lstDVKPaths", static_cast<int>(i));
        Host().ProcessPendingEvents();
        if (found) break;
    }
    // The last message, the same way without handling events.
    for (size_t i = 0; i < c.lstDVKFiles->Items().size(); ++i) {
        if (EqualsNoCase(c.lstDVKFiles->Items()[i], s.Group.LastMessage)) {
            SelectListEntry("lstDVKFiles", static_cast<int>(i));
            break;
        }
    }

    // Tray icon, view, place, stay on top.
    Window().AddTrayIcon();
    SetViewStyle(*this, s.Window.ViewStyle);
    Window().MoveTo(s.Window.FormLeft, s.Window.FormTop);
    Window().Show();
    if (s.Window.StayOnTop) ApplyStayOnTop(s, Window());

    // The countdown display reset, Station ID out of use until the port
    // number sequence ends, the name boxes hidden.
    ResetIDDisplay();
    c.cmdStationID->SetEnabled(false);
    state_.InitDisplayHoldsStationID = true;
    StartPortNumberSequence();
    c.txtDVKPath->SetVisible(false);
    c.txtFileName->SetVisible(false);
    state_.AltDown = state_.CtrlDown = false;
    return true;
}

void ZelvoControl::ReportUnsavedSettings(const UnsavedFile& file) {
    if (!file || unsavedReported_) return;
    unsavedReported_ = true;
    Prompts().MessageBox("The settings cannot be stored: " + file->string() +
                             " cannot be written (it or its folder is read-only, or the disk "
                             "is full). Changes made from now on last only until the keyer "
                             "ends.",
                         {}, BoxButtons::OK, BoxIcon::Exclamation);
}

void ZelvoControl::CloseMainWindow() {
    if (closing_ || !running_) return;
    closing_ = true;
    Shutdown();
}

void ZelvoControl::Shutdown() {
    KeyerSettings& s = settings_;
    const SettingsRoutines& io = parts_.settingsIo;
    // Every media device closed.
    Wave().MciCloseAll();
    // The window position to store.
    MainWindowHost& w = Window();
    s.Window.FormLeft =
        StoredEdge(loadedFormLeft_, w.LeftTwips(), w.ScreenWidthTwips(), w.WidthTwips());
    s.Window.FormTop =
        StoredEdge(loadedFormTop_, w.TopTwips(), w.ScreenHeightTwips(), w.HeightTwips());
    // Settings saved in one replacement of the settings file; the save then
    // closes the keying port.
    auto closePort = [this] { CloseKeying(*this); };
    if (io.SaveExitSettings && SettingsStored())
        ReportUnsavedSettings(io.SaveExitSettings(s, BoxesFromModel(), closePort));
    else
        closePort();
    // Tray icon and window regions released, the lock given up, the window
    // closed and the program ended.
    w.RemoveTrayIcon();
    w.ReleaseRegions();
    running_ = false;
    lock_.Release();
    w.Close();
    Host().EndProgram();
}

}  // namespace vesk
