/*
 * Finds out whether a file can play and reports the failures that lie in the file itself.
 * FileCanPlay gets a code from the wave layer, and TellPlayFailed passes it through IsFileFailure,
 * so a device failure brings up no box here.
 */
#include "core/PlayFailure.h"

#include "audio/MediaErrors.h"
#include "audio/WaveRecording.h"
#include "core/ZelvoControl.h"

namespace vesk {

bool IsFileFailure(int code) {
    switch (code) {
        case kMediaFileNotFound:
        case kMediaDeviceNotOpen:  // the file was not there to be opened
        case kMediaNoFile:
        case kMediaCannotRead:
        case kMediaFormatNotSupported:
        case kMediaFormatMismatch:
        case kMediaUnknownType:
        case kMediaBadName:
            return true;
        default:
            return false;
    }
}

void TellPlayFailed(ZelvoControl& k, const std::string& path, int code) {
    if (!IsFileFailure(code)) return;
    k.Prompts().MessageBox("Playing file failed, file name was: " + path, {}, BoxButtons::OK,
                           BoxIcon::None);
}

bool FileCanPlay(ZelvoControl& k, const std::string& path, const std::string& fileDevice,
                 OutputRole role) {
    const int code = k.Wave().MciCheckWaveFile(fileDevice, role);
    if (code == kMediaOk) return true;
    // TellPlayFailed does the filtering, so the result is false even when no box appears.
    TellPlayFailed(k, path, code);
    return false;
}

}  // namespace vesk
