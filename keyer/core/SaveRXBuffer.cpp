/*
 * Backs a small dialog that names an audio file and saves it, in one of two uses that Load picks
 * from the group's bNameTXMessage: the RX loop, or a TX memory's message. Keys edit the name at a
 * caret kept here, and Enter or the Save button leads to SaveRX or SaveTX, which pass the file
 * name and folder to callbacks that do the recording work. An RX save leaves the dialog open with
 * Save disabled, while a TX save replaces the memory's old recording and closes it. Once Unload
 * has cleared loaded_, the key and click handlers do nothing.
 */
#include "core/SaveRXBuffer.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "core/MainState.h"
#include "store/GroupFolders.h"
#include "store/GroupNames.h"
#include "store/IniText.h"

namespace vesk {

namespace fs = std::filesystem;

// Fields are zero-padded and joined by dots, so the name holds no slash or colon: month 7, day 3
// begins it with "07.03.". The result carries no ".wav"; SaveRX appends that.
std::string ProposedRXLoopName(const LocalDateTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d.%02d.%02d.%02d", t.month, t.day, t.year, t.hour,
                  t.minute, t.second);
    return std::string(buf) + ".VESK-2.Voice.Keyer.RX.Loop";
}

// Returns false, with nothing deleted, when save reports failure or the named file is not in the
// folder afterwards. True means the new file exists; an old one that could not be removed does not
// change the result.
bool ReplaceMemoryRecording(const fs::path& folder, const std::string& fileName,
                            const std::function<bool()>& save) {
    std::error_code ec;
    if (!save() || !fs::is_regular_file(folder / fileName, ec)) return false;
    // Paths are gathered first and removed after the loop, so the folder does not change under the
    // iterator. Subfolders and files without the .wav ending are kept.
    std::vector<fs::path> others;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        if (name != fileName && EndsWithNoCase(name, ".wav") && it->is_regular_file(fileEc))
            others.push_back(it->path());
    }
    for (const fs::path& other : others) fs::remove(other, ec);
    return true;
}

std::string MemoryFolderOutsideText(const fs::path& folder) {
    return "The memory folder " + folder.string() +
           " leads outside the DVKData folder; the keyer does not record into it.";
}

SaveRXBuffer::SaveRXBuffer(SaveRXBufferParts parts)
    : parts_(std::move(parts)),
      model_("SaveRXBuffer", "Save RX Audio Buffer", kWidth, kHeight),
      caption_("Save RX Audio Buffer") {
    lblPrompt_ = &model_.Add("lblPrompt", ControlKind::Label, {8, 8, 393, 17});
    lblPrompt_->SetText("Please enter a name for the RX loop audio file.");
    txtMCIFileName_ = &model_.Add("txtMCIFileName", ControlKind::TextBox, {8, 32, 393, 21});
    cmdExplore_ = &model_.Add("cmdExplore", ControlKind::Button, {8, 72, 89, 27});
    cmdExplore_->SetText("&Explore");
    cmdSaveRXBuffer_ = &model_.Add("cmdSaveRXBuffer", ControlKind::Button, {216, 72, 89, 27});
    cmdSaveRXBuffer_->SetText("&Save");
    cmdClose_ = &model_.Add("cmdClose", ControlKind::Button, {312, 72, 89, 27});
    cmdClose_->SetText("&Close");
}

const std::string& SaveRXBuffer::Name() const {
    return txtMCIFileName_->Text();
}

// Clamps the caret to 0..length, where length means after the last character.
void SaveRXBuffer::SetSelStart(int pos) {
    int len = static_cast<int>(txtMCIFileName_->Text().size());
    selStart_ = pos < 0 ? 0 : pos > len ? len : pos;
}

void SaveRXBuffer::Load() {
    txUse_ = parts_.group.bNameTXMessage;
    if (!txUse_) {
        caption_ = "Save RX Loop";
        txtMCIFileName_->SetText(ProposedRXLoopName(parts_.now ? parts_.now() : LocalDateTime{}));
        cmdSaveRXBuffer_->SetToolTip("Save RX Loop.");
    } else {
        // The name box is left as it is here: a TX message gets no proposed name. Hiding Explore
        // also turns ClickExplore off.
        caption_ = "Name TX Message";
        cmdExplore_->SetVisible(false);
        lblPrompt_->SetText("Please enter a name for the TX audio message file.");
        cmdSaveRXBuffer_->SetToolTip("Save TX Message.");
    }
    SetSelStart(static_cast<int>(txtMCIFileName_->Text().size()));
    model_.SetFocusName("txtMCIFileName");
}

void SaveRXBuffer::KeyPress(int ascii) {
    if (!loaded_) return;
    if (parts_.filterKey) ascii = parts_.filterKey(ascii);
    // The filter can swallow a key by returning 0.
    if (ascii == 0) return;
    std::string text = txtMCIFileName_->Text();
    // The text may have become shorter since the caret was set; clamping again keeps erase and
    // insert within the string, which would otherwise throw.
    SetSelStart(selStart_);
    if (ascii == kKeyBack) {
        if (selStart_ == 0) return;
        // Removes the character before the caret: "abc" with the caret at 2 becomes "ac" with the
        // caret at 1.
        text.erase(static_cast<size_t>(selStart_ - 1), 1);
        txtMCIFileName_->SetText(text);
        SetSelStart(selStart_ - 1);
        return;
    }
    // A one-line box takes printable characters only (Enter acts on release).
    if (ascii < 32 || ascii > 255) return;
    text.insert(static_cast<size_t>(selStart_), 1, static_cast<char>(ascii));
    txtMCIFileName_->SetText(text);
    SetSelStart(selStart_ + 1);
}

void SaveRXBuffer::KeyUp(int keyCode) {
    if (loaded_ && keyCode == kKeyReturn) ClickSave();
}

void SaveRXBuffer::TypeName(const std::string& text) {
    if (!loaded_) return;
    txtMCIFileName_->SetText("");
    selStart_ = 0;
    // Each character passes the same filter and range checks as a real key. Without the cast, a
    // byte such as 0xE9 could arrive as -23 instead of 233 and be dropped as unprintable.
    for (char ch : text) KeyPress(static_cast<unsigned char>(ch));
}

void SaveRXBuffer::ClickSave() {
    // Enter arrives here too, through KeyUp, so the button's state is checked here and a second
    // Enter after an RX save does nothing.
    if (!loaded_ || !cmdSaveRXBuffer_->Enabled() || !cmdSaveRXBuffer_->Visible()) return;
    if (txUse_)
        SaveTX();
    else
        SaveRX();
}

void SaveRXBuffer::SaveRX() {
    const std::string name = TrimSpaces(txtMCIFileName_->Text()) + ".wav";
    const fs::path folder = DataFolderPath(parts_.programFolder) / kRXMonitorFolder;
    // Only the last level is created; a failure shows when the save fails.
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (parts_.saveRXLoop) parts_.saveRXLoop(name, folder.string() + "/");
    model_.SetFocusName("cmdClose");
    cmdSaveRXBuffer_->SetEnabled(false);
}

void SaveRXBuffer::SaveTX() {
    GroupState& g = parts_.group;
    const std::string name = TrimSpaces(txtMCIFileName_->Text());
    // A file named "" or ".x" would be hidden: the memory would look empty
    // once its old recording is replaced. Such a name is not saved.
    if (name.empty() || name[0] == '.') return;
    const std::string folder = g.sTXMessageFolder;
    // Nothing is written or deleted through a link that leads elsewhere.
    if (!ResolvesInsideDataFolder(parts_.programFolder, folder)) {
        if (parts_.message) parts_.message(MemoryFolderOutsideText(folder));
        Unload();
        return;
    }
    // Set only after the name and folder checks, so a refused save leaves the group's previous
    // value alone.
    g.sNewTXMessageName = name;
    if (onHide_) onHide_();
    const std::string fileName = g.sNewTXMessageName + ".wav";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The memory's previous recording goes only once the new one is safe.
    ReplaceMemoryRecording(folder, fileName, [&] {
        // Without a save callback this yields false, and the old recording stays.
        return parts_.saveTXMessage && parts_.saveTXMessage(fileName, folder);
    });
    Unload();
}

void SaveRXBuffer::ClickExplore() {
    if (!loaded_ || !cmdExplore_->Visible() || !cmdExplore_->Enabled()) return;
    const fs::path folder = DataFolderPath(parts_.programFolder) / kRXMonitorFolder;
    if (parts_.openFolder) parts_.openFolder(folder.string() + "/");
    Unload();
}

void SaveRXBuffer::ClickClose() {
    if (loaded_) Unload();
}

void SaveRXBuffer::Unload() {
    loaded_ = false;
    if (onUnload_) {
        // The callback may destroy this dialog and onUnload_ with it, so a local copy is called.
        // For the same reason, nothing may touch a member after Unload returns.
        auto f = onUnload_;
        f();
    }
}

}  // namespace vesk
