#pragma once
// The result codes of the media command interpreter. 0 is success; every
// failure has its own code and text.

#include <string>

namespace vesk {

enum MediaError : int {
    kMediaOk = 0,
    kMediaUnknownCommand = 301,
    kMediaMissingDevice,
    kMediaDeviceNotOpen,
    kMediaAliasInUse,
    kMediaBadName,
    kMediaUnknownKeyword,
    kMediaMissingValue,
    kMediaBadNumber,
    kMediaOutOfRange,
    kMediaFormatMismatch,
    kMediaFormatNotSupported,
    kMediaNoFile,
    kMediaFileNotFound,
    kMediaCannotRead,
    kMediaCannotWrite,
    kMediaNoOutputDevice,
    kMediaNoInputDevice,
    kMediaNotABuffer,
    kMediaAllBusy,
    kMediaBadTimeFormat,
    kMediaUnknownType,
    kMediaNotWhileRecording,
    kMediaRecordingTooLong,
    kMediaInternalError,
    kMediaOutputDeviceLost,
    kMediaInputDeviceLost,
    kMediaRecordingCut,
};

// The last code, for walking all of them.
inline constexpr int kMediaLastError = kMediaRecordingCut;

// The text of a code; an unknown code has a text that says so.
std::string MediaErrorText(int code);

}  // namespace vesk
