#pragma once
// The name-and-save dialog SaveRXBuffer, as logic: a small modal dialog in
// which the operator types a file name. Two uses: saving the receive loop to
// DVKData/RXMonitor (the RX use) and naming a TX message that has just been
// recorded into a memory (the TX use, bNameTXMessage True).
//
// The dialog exists while it is shown: the caller builds it, calls Load(),
// and shows it modally (UserPrompts::ShowSaveRXBuffer); it is unloaded by
// Close, Explore or the TX use's Save. The Qt dialog and the scenario runner
// drive it through the operator events below.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/EventHost.h"
#include "core/FormModel.h"
#include "store/KeyerSettings.h"

namespace vesk {

// What the dialog needs of the keyer.
struct SaveRXBufferParts {
    // bNameTXMessage, sTXMessageFolder, sNewTXMessageName.
    GroupState& group;
    std::filesystem::path programFolder;
    // The local date and time (the proposed RX name).
    std::function<LocalDateTime()> now;
    // Saves the receive loop as file name in folder (the audio layer's SaveRXLoop).
    std::function<void(const std::string& fileName, const std::string& folder)> saveRXLoop;
    // Saves the recorded TX message as file name in folder (SaveTXMessage);
    // true when the new file is in place.
    std::function<bool(const std::string& fileName, const std::string& folder)> saveTXMessage;
    // Opens a folder on the desktop; none: Explore opens nothing.
    std::function<bool(const std::string& folder)> openFolder;
    // Character filter of typed names (FilterNameKey): 0 discards the key.
    std::function<int(int)> filterKey;
    // Shows a message box with an OK button and the program's title.
    std::function<void(const std::string& text)> message;
};

// "MM.DD.YYYY.HH.MM.SS.VESK-2.Voice.Keyer.RX.Loop" for a date and time.
std::string ProposedRXLoopName(const LocalDateTime& t);

// The name-and-save dialog's window and its logic.
class SaveRXBuffer {
public:
    static constexpr int kWidth = 409;                  // client pixels
    static constexpr int kHeight = 113;                 // client pixels
    static constexpr uint32_t kBackColor = 0x00404000;  // dark teal, &H00BBGGRR&

    explicit SaveRXBuffer(SaveRXBufferParts parts);
    SaveRXBuffer(const SaveRXBuffer&) = delete;
    SaveRXBuffer& operator=(const SaveRXBuffer&) = delete;

    FormModel& Model() { return model_; }
    const FormModel& Model() const { return model_; }
    const std::string& Caption() const { return caption_; }
    // The TX use (bNameTXMessage when the dialog loaded).
    bool NamingTXMessage() const { return txUse_; }

    // The dialog's loading, for the use the caller chose. In the TX use the
    // caller has put the present name into txtMCIFileName first.
    void Load();
    // The caret of the name box: characters before it.
    int SelStart() const { return selStart_; }
    void SetSelStart(int pos);
    const std::string& Name() const;
    // True until Close, Explore or the TX use's Save unloaded the dialog.
    bool Loaded() const { return loaded_; }
    // False once the TX use's Save has hidden the dialog.
    // Called when the dialog is unloaded (the modal loop ends).
    void OnUnload(std::function<void()> f) { onUnload_ = std::move(f); }
    // Called when the TX use's Save hides the dialog before it saves.
    void OnHide(std::function<void()> f) { onHide_ = std::move(f); }

    // --- Operator events -----------------------------------------------------
    // A character typed in the name box, through the name filter; Backspace
    // removes the character before the caret.
    void KeyPress(int ascii);
    // A key released in the name box: Enter gives the Save button's click.
    void KeyUp(int keyCode);
    // The operator replaces the name box's text (typing each character of
    // text through the filter, at the end of an emptied box).
    void TypeName(const std::string& text);
    void ClickSave();
    void ClickExplore();
    void ClickClose();

private:
    void SaveRX();
    void SaveTX();
    void Unload();

    SaveRXBufferParts parts_;
    FormModel model_;
    std::string caption_;
    Control *lblPrompt_, *txtMCIFileName_, *cmdExplore_, *cmdSaveRXBuffer_, *cmdClose_;
    int selStart_ = 0;
    bool txUse_ = false, loaded_ = true;
    std::function<void()> onUnload_, onHide_;
};

// Replaces the memory's recording: save puts fileName into folder and says
// whether it did; only then are the folder's other wave files (names ending
// in ".wav", any letter case) deleted. True when the new recording is in
// place.
bool ReplaceMemoryRecording(const std::filesystem::path& folder, const std::string& fileName,
                            const std::function<bool()>& save);

// A memory folder is recorded into only when it lies inside the program
// folder's DVKData, links resolved (ResolvesInsideDataFolder). The text that
// refuses one that does not.
std::string MemoryFolderOutsideText(const std::filesystem::path& folder);

}  // namespace vesk
