#include "audio/WaveRecording.h"

#include "audio/MediaErrors.h"
#include "audio/ShortPath.h"
#include "store/FileOperations.h"
#include "store/GroupNames.h"

namespace vesk {

namespace {

// Answer buffer sizes: most commands, the play and stop-and-close ones, and
// the commands whose answer is not wanted at all.
constexpr std::size_t kAnswer = 260;
constexpr std::size_t kLongAnswer = 512;
constexpr std::size_t kNoAnswer = 0;

// A device word as the callers pass it: a bare word, or a quoted path. An
// empty name (a file that does not exist) is sent as it is: the command then
// fails as the callers expect, and nothing can be injected.
bool IsDeviceWord(const std::string& device) {
    if (device.empty()) return true;
    if (device.size() >= 3 && device.front() == '"' && device.back() == '"')
        return IsSafeMediaName(device.substr(1, device.size() - 2));
    return IsSafeMediaName(device) && device.find(' ') == std::string::npos;
}

// A file name that stays inside its folder and can go into a command.
bool IsSafeFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && IsSafeMediaName(name) &&
           name.find('/') == std::string::npos;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

long AnswerNumber(const std::string& answer) {
    std::size_t i = 0;
    while (i < answer.size() && answer[i] == ' ') ++i;
    long value = 0;
    for (; i < answer.size() && answer[i] >= '0' && answer[i] <= '9'; ++i) {
        if (value > 100'000'000'000L) break;
        value = value * 10 + (answer[i] - '0');
    }
    return value;
}

WaveRecording::WaveRecording(MediaControl& media, UserPrompts& prompts, std::string programFolder)
    : media_(media), prompts_(prompts), programFolder_(std::move(programFolder)) {}

int WaveRecording::Send(const std::string& command, std::size_t answerLength, std::string* answer) {
    std::string text;
    const int code = media_.SendString(command, text, answerLength);
    if (answer != nullptr) *answer = code == 0 ? text : std::string();
    return code;
}

void WaveRecording::Box(const std::string& text) {
    prompts_.MessageBox(text, {}, BoxButtons::OK, BoxIcon::None);
}

// ------------------------------------------------------------------ general

void WaveRecording::MciCloseAll() {
    if (Send("close all", kAnswer) != 0) Box("Closing all MCI operations failed!");
}

std::string WaveRecording::MciStatusMode(const std::string& device) {
    if (!IsDeviceWord(device)) return {};
    std::string answer;
    Send("status " + device + " mode", kAnswer, &answer);
    return answer;
}

long WaveRecording::MciStatusLength(const std::string& device) {
    if (!IsDeviceWord(device)) return 0;
    std::string answer;
    Send("status " + device + " length", kAnswer, &answer);
    return AnswerNumber(answer);
}

long WaveRecording::MciStatusPosition(const std::string& device) {
    if (!IsDeviceWord(device)) return 0;
    std::string answer;
    Send("status " + device + " position", kAnswer, &answer);
    return AnswerNumber(answer);
}

void WaveRecording::MciStopUnlessStopped(const std::string& device) {
    if (!IsDeviceWord(device)) return;
    if (ContainsNoCase(MciStatusMode(device), "stopped")) return;
    Send("stop " + device, kNoAnswer);
}

int WaveRecording::MciStopAndClose(const std::string& device) {
    if (!IsDeviceWord(device)) return kMediaBadName;
    Send("stop " + device, kLongAnswer);
    return Send("close " + device, kLongAnswer);
}

int WaveRecording::MciPlayWaveFile(const std::string& alias, const std::string& fileDevice) {
    if (!IsDeviceWord(alias) || !IsDeviceWord(fileDevice)) return kMediaBadName;
    Send("open waveaudio alias " + alias, kLongAnswer);
    return Send("play " + fileDevice, kLongAnswer);
}

int WaveRecording::MciCheckWaveFile(const std::string& fileDevice) {
    if (fileDevice.empty()) return kMediaFileNotFound;
    if (!IsDeviceWord(fileDevice)) return kMediaBadName;
    std::string answer;
    const int code = Send("status " + fileDevice + " length", kAnswer, &answer);
    if (code != kMediaOk) return code;
    return AnswerNumber(answer) > 0 ? kMediaOk : kMediaCannotRead;
}

// --------------------------------------------------------------- txmessage

void WaveRecording::StartNewRecording(const std::string& alias, std::size_t closeAnswerLength,
                                      long lengthMs, const std::string& formatText) {
    Send("close " + alias, closeAnswerLength);
    if (Send("open new type waveaudio alias " + alias, kAnswer) != 0)
        Box("Opening new wave failed!");
    Send("set " + alias + " time format ms", kNoAnswer);
    Send("set " + alias + " " + formatText, kAnswer);
    Send("seek " + alias + " to start", kAnswer);
    Send("record " + alias + " to " + std::to_string(lengthMs), kAnswer);
}

void WaveRecording::StartTXMessageRecording(long lengthMs, const std::string& formatText) {
    StartNewRecording("txmessage", kAnswer, lengthMs, formatText);
}

void WaveRecording::SaveTXMessage(const std::string& fileName, const std::string& memoryFolder) {
    std::string name = fileName;
    if (!EndsWithNoCase(name, "wav")) name += ".wav";
    // A name that could leave its folder or change the command is refused
    // before anything is sent; the buffer stays open for another try.
    if (!IsSafeFileName(name) || !IsSafeMediaName(programFolder_)) {
        Box("Saving file failed, file name was: " + name);
        return;
    }
    const std::string temp = Join(programFolder_, "Temp");
    if (!FileExists(temp)) EnsureFolder(temp);
    const std::string tempFile = Join(temp, name);
    if (FileExists(tempFile)) DeleteFileIfPresent(tempFile);
    std::string savePath = tempFile;
    if (savePath.find(' ') != std::string::npos) savePath = GetShortPath(savePath, true);

    if (Send("stop txmessage", kNoAnswer) != 0) Box("Stopping recording failed!");
    if (Send("save txmessage " + savePath, kNoAnswer) != 0)
        Box("Saving file failed, file name was: " + name);
    if (Send("close txmessage", kNoAnswer) != 0)
        Box("Closing buffer for TXMessage file failed, " + name);
    RenameFileTo(tempFile, Join(memoryFolder, name), true);
}

// ----------------------------------------------------------- identification

void WaveRecording::StartIDRecording(long lengthMs, const std::string& formatText) {
    StartNewRecording("StationIDMessage", kNoAnswer, lengthMs, formatText);
}

void WaveRecording::SaveIDRecording() {
    EnsureFolder(Join(programFolder_, "StationIDMessage/"));
    const std::string path = GetShortPath(Join(programFolder_, "StationIDMessage/StnID.wav"), true);
    if (path.empty()) return;
    Send("save StationIDMessage " + path, kAnswer);
}

// ------------------------------------------------------------------ RX loop

void WaveRecording::OpenRXLoop(bool closeFirst, const std::string& alias) {
    if (closeFirst) Send("close " + alias, kAnswer);
    if (Send("open new type waveaudio alias " + alias, kAnswer) != 0)
        Box("Opening new RX Loop wave failed!");
}

void WaveRecording::SetRXLoopFormat(const std::string& formatText, const std::string& alias) {
    if (Send("set " + alias + " " + formatText, kAnswer) != 0)
        Box("Settings For Recording RX Loop Not Supported");
}

void WaveRecording::SendRXLoopRecording(long lengthMs, const std::string& alias, bool reportSeek) {
    Send("set " + alias + " time format ms", kAnswer);
    if (Send("seek " + alias + " to start", kAnswer) != 0 && reportSeek)
        Box("Seek operation for RX recording failed!");
    Send("record " + alias + " to " + std::to_string(lengthMs) + " overwrite", kAnswer);
}

void WaveRecording::StartRXLoopRecording(long lengthMs, const std::string& alias) {
    SendRXLoopRecording(lengthMs, alias, true);
}

void WaveRecording::RestartRXLoopRecording(long lengthMs, const std::string& alias) {
    SendRXLoopRecording(lengthMs, alias, false);
}

int WaveRecording::ReplayRXLoop(long fromMs, long toMs, long loopLengthMs,
                                const std::string& alias) {
    const long length = MciStatusLength(alias);
    if (length < loopLengthMs - 10) {
        // The loop has not filled yet: play what there is.
        fromMs = 0;
        toMs = length;
    }
    Send("set " + alias + " time format ms", kAnswer);
    return Send("play " + alias + " from " + std::to_string(fromMs) + " to " + std::to_string(toMs),
                kAnswer);
}

void WaveRecording::SaveRXLoop(const std::string& fileName, const std::string& folder,
                               const std::string& alias) {
    EnsureFolder(folder);
    if (!IsSafeFileName(fileName)) return;
    const std::string path = GetShortPath(Join(folder, fileName), true);
    if (path.empty()) return;
    Send("save " + alias + " " + path, kAnswer);
}

// ------------------------------------------------------------- MCICommands

void MCICommands::Send(const std::string& command) {
    std::string answer;
    media_.SendString(command, answer, kAnswer);
}

void MCICommands::StopTXMessageRecording() {
    Send("stop txmessage");
}
void MCICommands::StopIDRecording() {
    Send("stop StationIDMessage");
}

void MCICommands::MciPause(const std::string& device) {
    if (IsDeviceWord(device)) Send("pause " + device);
}

void MCICommands::MciResume(const std::string& device) {
    if (IsDeviceWord(device)) Send("resume " + device);
}

void MCICommands::MciPlayLocal(const std::string& fileDevice) {
    if (IsDeviceWord(fileDevice)) Send("play " + fileDevice);
}

}  // namespace vesk
