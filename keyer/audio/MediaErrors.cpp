/*
 * Turns a media result code into one fixed English sentence through a single switch, with no state
 * of its own. The interpreter's ErrorText passes its argument straight here, so this is where a
 * command's number becomes words. A code added to the enum needs a case here too, or it falls to
 * the default and reads as unknown.
 */
#include "audio/MediaErrors.h"

namespace vesk {

// The parameter is a plain int, so numbers outside the enum are legal input. A compiler does not
// point out an enumerator that has no case.
std::string MediaErrorText(int code) {
    switch (code) {
        case kMediaOk:
            return "The command succeeded.";
        case kMediaUnknownCommand:
            return "The command is not known.";
        case kMediaMissingDevice:
            return "The command names no device.";
        case kMediaDeviceNotOpen:
            return "The device is not open.";
        case kMediaAliasInUse:
            return "The alias is already in use.";
        case kMediaBadName:
            return "The name holds a character that cannot be used (a quote or a control "
                   "character), or a quote is not closed.";
        case kMediaUnknownKeyword:
            return "The command holds a word it does not know.";
        case kMediaMissingValue:
            return "A value is missing after a keyword.";
        case kMediaBadNumber:
            return "A value is not a whole number.";
        case kMediaOutOfRange:
            return "A value is out of range.";
        // Set returns this when a written alignment is not channels * bits / 8; 16-bit stereo, for
        // example, needs 4.
        case kMediaFormatMismatch:
            return "The wave format does not add up (alignment or bytes per second).";
        case kMediaFormatNotSupported:
            return "The wave format cannot be recorded.";
        case kMediaNoFile:
            return "The device has no file or recording to play.";
        case kMediaFileNotFound:
            return "The file does not exist.";
        case kMediaCannotRead:
            return "The file cannot be read as sound.";
        case kMediaCannotWrite:
            return "The file cannot be written.";
        case kMediaNoOutputDevice:
            return "No sound output device is available.";
        case kMediaNoInputDevice:
            return "No sound input device is available.";
        // Comes from record, save and the wave format fields of set when the device was not opened
        // with "open new".
        case kMediaNotABuffer:
            return "Only a new wave buffer can do this.";
        case kMediaAllBusy:
            return "Too many sounds are playing or recording at once.";
        case kMediaBadTimeFormat:
            return "The time format is not known to this device.";
        case kMediaUnknownType:
            return "The device type is not known.";
        case kMediaNotWhileRecording:
            return "The device is recording.";
        case kMediaRecordingTooLong:
            return "The recording is longer than a wave buffer can hold.";
        // SendString, CheckOutput and PlayTestTone give this code for whatever exception they
        // catch.
        case kMediaInternalError:
            return "The command could not be carried out (out of memory, or a sound library "
                   "failed).";
        case kMediaOutputDeviceLost:
            return "The sound output device stopped working.";
        case kMediaInputDeviceLost:
            return "The sound input device stopped working.";
        // Save answers with this while a device's recordCut is set; a recording that starts, or a
        // change of format, clears it.
        case kMediaRecordingCut:
            return "The last recording was cut short or could not start (no working sound input "
                   "device), so it is not saved.";
        default:
            // The number stays in the text: 7 gives "Unknown media error 7."
            return "Unknown media error " + std::to_string(code) + ".";
    }
}

}  // namespace vesk
