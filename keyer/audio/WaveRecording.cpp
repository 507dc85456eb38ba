#include "audio/WaveRecording.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "audio/MediaErrors.h"
#include "audio/ShortPath.h"
#include "store/AtomicFile.h"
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

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts a saved file in the place of finalPath in one step, so that the
// place holds either what it held before or the whole new file, never a
// part of it. A place on another file system gets a complete copy through
// the crash-safe replacement of the store. The saved file is gone after a
// success.
bool MoveOver(const std::string& savedFile, const std::string& finalPath) {
    std::error_code ec;
    std::filesystem::rename(savedFile, finalPath, ec);
    if (!ec) {
        SyncFolder(std::filesystem::path(finalPath).parent_path());
        return true;
    }
    if (ec != std::errc::cross_device_link) return false;
    try {
        const std::optional<std::string> bytes = ReadWholeFile(savedFile);
        if (!bytes || !ReplaceFileContents(finalPath, *bytes)) return false;
    } catch (const std::exception&) {
        return false;
    }
    DeleteFileIfPresent(savedFile);
    return true;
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

void WaveRecording::SaveFailed(int code, const std::string& name) {
    // A recording that the sound input cut short (it stopped giving sound or
    // went away) is told by the media layer's own box, which names the
    // device and why; a second box would only repeat it.
    if (code == kMediaRecordingCut) return;
    Box("Saving file failed, file name was: " + name);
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

int WaveRecording::MciCheckWaveFile(const std::string& fileDevice, OutputRole role) {
    if (fileDevice.empty()) return kMediaFileNotFound;
    if (!IsDeviceWord(fileDevice)) return kMediaBadName;
    std::string answer;
    const int code = Send("status " + fileDevice + " length", kAnswer, &answer);
    if (code != kMediaOk) return code;
    if (AnswerNumber(answer) <= 0) return kMediaCannotRead;
    return MciCheckOutput(role);
}

int WaveRecording::MciCheckOutput(OutputRole role) {
    AudioDevices* devices = media_.Devices();
    return devices != nullptr ? devices->CheckOutput(role) : kMediaOk;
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

bool WaveRecording::SaveTXMessage(const std::string& fileName, const std::string& memoryFolder) {
    std::string name = fileName;
    if (!EndsWithNoCase(name, "wav")) name += ".wav";
    // A name that could leave its folder or change the command is refused
    // before anything is sent; the buffer stays open for another try.
    if (!IsSafeFileName(name) || !IsSafeMediaName(programFolder_)) {
        Box("Saving file failed, file name was: " + name);
        return false;
    }
    const std::string tempFile = TempFileFor(name);
    std::string savePath = tempFile;
    if (savePath.find(' ') != std::string::npos) savePath = GetShortPath(savePath, true);

    if (Send("stop txmessage", kNoAnswer) != 0) Box("Stopping recording failed!");
    const int code = Send("save txmessage " + savePath, kNoAnswer);
    const bool saved = code == kMediaOk;
    if (!saved) SaveFailed(code, name);
    if (Send("close txmessage", kNoAnswer) != 0)
        Box("Closing buffer for TXMessage file failed, " + name);
    if (!saved) {
        DeleteFileIfPresent(tempFile);
        return false;
    }
    return PlaceSavedFile(tempFile, Join(memoryFolder, name), name);
}

std::string WaveRecording::TempFileFor(const std::string& name) {
    const std::string temp = Join(programFolder_, "Temp");
    if (!FileExists(temp)) EnsureFolder(temp);
    const std::string tempFile = Join(temp, name);
    // Whatever is left there (a file, or a link that the writer would
    // follow) goes first.
    std::error_code ec;
    std::filesystem::remove(tempFile, ec);
    return tempFile;
}

bool WaveRecording::PlaceSavedFile(const std::string& tempFile, const std::string& finalPath,
                                   const std::string& name) {
    if (MoveOver(tempFile, finalPath)) return true;
    DeleteFileIfPresent(tempFile);
    Box("Saving file failed, file name was: " + name);
    return false;
}

// ----------------------------------------------------------- identification

void WaveRecording::StartIDRecording(long lengthMs, const std::string& formatText) {
    StartNewRecording("StationIDMessage", kNoAnswer, lengthMs, formatText);
}

bool WaveRecording::SaveIDRecording() {
    const std::string folder = Join(programFolder_, "StationIDMessage/");
    EnsureFolder(folder);
    if (!IsSafeMediaName(programFolder_)) return false;
    const std::string name = "StnID.wav";
    const std::string tempFile = TempFileFor(name);
    const std::string path = GetShortPath(tempFile, true);
    if (path.empty()) return false;
    if (const int code = Send("save StationIDMessage " + path, kAnswer); code != kMediaOk) {
        DeleteFileIfPresent(tempFile);
        SaveFailed(code, name);
        return false;
    }
    return PlaceSavedFile(tempFile, Join(folder, name), name);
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

bool WaveRecording::SaveRXLoop(const std::string& fileName, const std::string& folder,
                               const std::string& alias) {
    EnsureFolder(folder);
    if (!IsSafeFileName(fileName) || !IsSafeMediaName(programFolder_)) return false;
    const std::string tempFile = TempFileFor(fileName);
    const std::string path = GetShortPath(tempFile, true);
    if (path.empty()) return false;
    if (const int code = Send("save " + alias + " " + path, kAnswer); code != kMediaOk) {
        DeleteFileIfPresent(tempFile);
        SaveFailed(code, fileName);
        return false;
    }
    return PlaceSavedFile(tempFile, Join(folder, fileName), fileName);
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
