#pragma once
// The keyer's recording buffers, saving, status queries and wave file plays,
// as media command texts. This is the one place (with MCICommands) where the
// keyer builds media commands: every text, its order and its answer buffer
// size are fixed here. Failures that the operator is told of show a message
// box with a fixed text, an OK button, no icon and the program's title; the
// operation then goes on. All other results are ignored.
//
// File names go into commands through GetShortPath: in double quotes when
// they hold a blank, and never when they hold a double quote or a control
// character (then the command is not sent).

#include <string>

#include "audio/MediaControl.h"
#include "platform/UserPrompts.h"

namespace vesk {

// The whole number at the start of an answer (after leading blanks); 0 when
// it starts with none.
long AnswerNumber(const std::string& answer);

class WaveRecording {
public:
    static constexpr const char* kRXLoopAlias = "RX1Loop";
    // The wave device alias that messages and the identification play on.
    static constexpr const char* kPlaybackAlias = "txplayback";

    // programFolder: the keyer's data root, which holds Temp and
    // StationIDMessage.
    WaveRecording(MediaControl& media, UserPrompts& prompts, std::string programFolder);

    // --- general operations
    void MciCloseAll();
    // The device's mode word ("playing", "stopped", ...); empty on error.
    std::string MciStatusMode(const std::string& device);
    long MciStatusLength(const std::string& device);
    long MciStatusPosition(const std::string& device);
    void MciStopUnlessStopped(const std::string& device);
    int MciStopAndClose(const std::string& device);
    // Opens the wave device alias (result ignored) and plays the file
    // device; returns the play's result code. The play goes on.
    int MciPlayWaveFile(const std::string& alias, const std::string& fileDevice);
    // Opens the file device (the media layer opens a file at its first
    // command) and reads its length, without playing it: kMediaOk when the
    // file can be played, else the failure's code (kMediaFileNotFound for no
    // file, kMediaCannotRead for one that holds no sound), and whether the
    // output of the role it will play on can be opened (the media layer's
    // code for a missing or lost device otherwise). Callers check a file
    // this way before they key the transmitter for it.
    int MciCheckWaveFile(const std::string& fileDevice, OutputRole role = OutputRole::Transmit);
    // Only whether the output of the role can be opened.
    int MciCheckOutput(OutputRole role = OutputRole::Transmit);

    // --- TX message buffer "txmessage"
    void StartTXMessageRecording(long lengthMs, const std::string& formatText);
    // Saves the buffer as fileName (".wav" added unless it ends in "wav")
    // through the Temp folder into memoryFolder, replacing a file there.
    // True when the new file is in place. A failed save or move is reported,
    // leaves the memory folder as it was and no partial file behind.
    bool SaveTXMessage(const std::string& fileName, const std::string& memoryFolder);

    // --- identification buffer "StationIDMessage"
    void StartIDRecording(long lengthMs, const std::string& formatText);
    // Saves the buffer through the Temp folder over StationIDMessage/StnID.wav;
    // a failure is reported and leaves the old identification as it was.
    // True when the new file is in place.
    bool SaveIDRecording();

    // --- RX loop buffer
    void OpenRXLoop(bool closeFirst, const std::string& alias = kRXLoopAlias);
    void SetRXLoopFormat(const std::string& formatText, const std::string& alias = kRXLoopAlias);
    void StartRXLoopRecording(long lengthMs, const std::string& alias = kRXLoopAlias);
    void RestartRXLoopRecording(long lengthMs, const std::string& alias = kRXLoopAlias);
    // Plays the span; a loop not filled yet (shorter than loopLength - 10)
    // plays from 0 to its length. Returns the play's result code.
    int ReplayRXLoop(long fromMs, long toMs, long loopLengthMs,
                     const std::string& alias = kRXLoopAlias);
    // Saves the loop as fileName in folder, through the Temp folder, so the
    // folder never holds a part of it; a failure is reported. True when the
    // file is in place.
    bool SaveRXLoop(const std::string& fileName, const std::string& folder,
                    const std::string& alias = kRXLoopAlias);

    const std::string& ProgramFolder() const { return programFolder_; }

private:
    int Send(const std::string& command, std::size_t answerLength, std::string* answer = nullptr);
    void Box(const std::string& text);
    // "Saving file failed, ..." for a save refused with code, unless the
    // media layer tells the operator of it itself.
    void SaveFailed(int code, const std::string& name);
    // Closes the buffer, opens it anew and records lengthMs in the format
    // into it; a failed open is reported.
    void StartNewRecording(const std::string& alias, std::size_t closeAnswerLength, long lengthMs,
                           const std::string& formatText);
    void SendRXLoopRecording(long lengthMs, const std::string& alias, bool reportSeek);
    // Temp/name, the Temp folder made when missing and a stale file of that
    // name deleted.
    std::string TempFileFor(const std::string& name);
    // Moves a saved file from Temp over finalPath; on failure the saved file
    // is deleted and the save of name reported as failed.
    bool PlaceSavedFile(const std::string& tempFile, const std::string& finalPath,
                        const std::string& name);

    MediaControl& media_;
    UserPrompts& prompts_;
    std::string programFolder_;
};

// Stop, pause, resume and local play of a device.
class MCICommands {
public:
    explicit MCICommands(MediaControl& media) : media_(media) {}

    void StopTXMessageRecording();
    void StopIDRecording();
    void MciPause(const std::string& device);
    void MciResume(const std::string& device);
    void MciPlayLocal(const std::string& fileDevice);

private:
    void Send(const std::string& command);
    MediaControl& media_;
};

}  // namespace vesk
