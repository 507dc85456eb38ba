// Recording a new TX message into a memory and naming it, and the main
// window's Save command for the receive loop: both through the name-and-save
// dialog.

#include "audio/WaveRecording.h"
#include "core/GroupLists.h"
#include "core/MessageMemories.h"
#include "core/RXMonitor.h"
#include "core/SaveRXBuffer.h"
#include "core/ZelvoControl.h"
#include "store/FileOperations.h"
#include "store/GroupFolders.h"
#include "store/GroupNames.h"

namespace vesk {

namespace {

void MemoToolTip(ZelvoControl& k) {
    k.C().cmdMemo->SetToolTip("Select prior to recording a TX message: " +
                              std::to_string(RoundedSeconds(TXRecordingLength(k))) + " Seconds");
}

}  // namespace

long TXRecordingLength(const ZelvoControl& k) {
    const long length = k.Settings().Wave.TXMsgLen;
    return k.FourMemoryMode() ? length : 2 * length;
}

void ArmRecording(ZelvoControl& k) {
    const MainTimers& t = k.Timers();
    k.EnableMemoryButtons();
    if (k.TimerRuns(t.TimerRecordLed)) {
        k.StopTimer(t.TimerRecordLed);
        k.State().RecordArmed = false;
    } else {
        k.StartTimer(t.TimerRecordLed);
        k.State().RecordArmed = true;
        k.Settings().Group.bNameTXMessage = true;
    }
    if (k.C().shpRecord->Lit()) k.C().shpRecord->SetLit(false);
}

void StartMessageRecording(ZelvoControl& k) {
    MainState& st = k.State();
    // A memory folder that leads out of DVKData (a link) is never recorded
    // into: the naming would write there and delete its other wave files.
    if (!st.CurrentGroupPath.empty()) {
        const std::string folder = st.CurrentGroupPath + "/" + MemoryFolderName(st.SelectedSlot);
        if (!ResolvesInsideDataFolder(k.ProgramFolder(), folder)) {
            k.StopTimer(k.Timers().TimerRecordLed);
            st.RecordArmed = false;
            k.C().shpRecord->SetLit(false);
            k.Prompts().MessageBox(MemoryFolderOutsideText(folder), {}, BoxButtons::OK);
            return;
        }
    }
    const long length = TXRecordingLength(k);
    k.Wave().StartTXMessageRecording(length, k.Settings().Wave.TXFormat);
    k.StopTimer(k.Timers().TimerRecordLed);
    k.C().shpRecord->SetLit(true);
    StartRecordingClock(k, length);
    k.StartTimer(k.Timers().TimerTXMessage);
}

void StartRecordingClock(ZelvoControl& k, long lengthMs) {
    MainState& st = k.State();
    st.RecordLength = static_cast<int32_t>(lengthMs);
    st.RecordStartTime = k.TimeOfDay();
    st.RecordDeadline = k.Host().TickCount() + static_cast<uint32_t>(lengthMs) + 1001;
}

void ShowRecordingCountdown(ZelvoControl& k) {
    const MainState& st = k.State();
    if (static_cast<int32_t>(k.Host().TickCount() - st.RecordDeadline) >= 0) return;
    k.C().dbxIDTimer->SetText(
        FormatCountdown(k.TimeOfDay() - (st.RecordStartTime + RoundedSeconds(st.RecordLength))));
}

void TXMessageTick(ZelvoControl& k) {
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    KeyerSettings& s = k.Settings();
    // The countdown while the recording may run.
    if (st.RecordArmed) ShowRecordingCountdown(k);
    // The end: the length was reached, or the Stop command stopped it.
    if (k.Wave().MciStatusMode("txmessage").find("stopped") == std::string::npos) return;
    s.Group.sTXMessageFolder = st.CurrentGroupPath + "/Message" + std::to_string(st.SelectedSlot);
    c.shpRecord->SetLit(false);
    if (st.RecordArmed) {
        s.Group.bNameTXMessage = true;
        st.RecordArmed = false;
        s.Group.sNewTXMessageName.clear();
        // Without a group there is no memory folder to name the message
        // into; without a sound captured (no input device) nothing to name.
        if (!st.CurrentGroupPath.empty() && st.SelectedSlot >= 1 && st.SelectedSlot <= 4 &&
            k.Wave().MciStatusLength("txmessage") > 0) {
            std::unique_ptr<SaveRXBuffer> dialog = MakeSaveRXBuffer(k);
            dialog->Model()["txtMCIFileName"].SetText(FirstWaveName(s.Group.sTXMessageFolder));
            dialog->Load();
            ShowSaveRXBufferModal(k, *dialog);
        }
    }
    ListMessageFiles(k, st.CurrentGroupPath, s.Group.sNewTXMessageName);
    k.StopTimer(k.Timers().TimerTXMessage);
    k.ResetIDDisplay();
}

std::unique_ptr<SaveRXBuffer> MakeSaveRXBuffer(ZelvoControl& k) {
    SaveRXBufferParts parts{k.Settings().Group, k.ProgramFolder(), {}, {}, {}, {}, {}, {}};
    parts.now = [&k] { return k.Host().Now(); };
    parts.saveRXLoop = [&k](const std::string& name, const std::string& folder) {
        k.Wave().SaveRXLoop(name, folder);
    };
    parts.saveTXMessage = [&k](const std::string& name, const std::string& folder) {
        return k.Wave().SaveTXMessage(name, folder);
    };
    parts.message = [&k](const std::string& text) {
        k.Prompts().MessageBox(text, {}, BoxButtons::OK);
    };
    parts.openFolder = [&k](const std::string& folder) {
        Desktop* d = k.DesktopServices();
        return d != nullptr && d->OpenFolder(folder);
    };
    parts.filterKey = [](int key) {
        if (key < 0 || key > 0x7fff) return 0;
        return static_cast<int>(FilterNameKey(static_cast<int16_t>(key)));
    };
    return std::make_unique<SaveRXBuffer>(std::move(parts));
}

void ShowSaveRXBufferModal(ZelvoControl& k, SaveRXBuffer& dialog) {
    MainWindowHost& w = k.Window();
    bool minimised = false;
    if (k.Settings().Window.StayOnTop && !w.Minimised()) {
        w.SetMinimised(true);
        minimised = true;
    }
    k.Prompts().ShowSaveRXBuffer(dialog);
    if (dialog.Loaded()) dialog.ClickClose();
    if (minimised) w.SetMinimised(false);
}

void SaveRXBufferCommand(ZelvoControl& k) {
    // A Stop whose loop tick has not come yet: the loop stops first, so that
    // the save never reads a buffer that is still being written.
    CompletePendingLoopStop(k);
    // A loop that captured no sound (no input device) is not offered.
    if (k.Wave().MciStatusLength(WaveRecording::kRXLoopAlias) <= 0) return;
    k.Settings().Group.bNameTXMessage = false;
    std::unique_ptr<SaveRXBuffer> dialog = MakeSaveRXBuffer(k);
    dialog->Load();
    ShowSaveRXBufferModal(k, *dialog);
}

void RegisterMessageRecording(ZelvoControl& k) {
    k.OnMouseUp("cmdMemo", [&k](int b, int) {
        if (b == kLeftButton) ArmRecording(k);
    });
    k.OnMouseMove("cmdMemo", [&k](int, int) { MemoToolTip(k); });
    k.OnMouseUp("cmdSaveRXBuffer", [&k](int b, int) {
        if (b == kLeftButton) SaveRXBufferCommand(k);
    });
    k.OnTimer(k.Timers().TimerTXMessage, [&k] { TXMessageTick(k); });
}

}  // namespace vesk
