/*
 * Turns an error code, a port number and a device path into a finished CommPortError, which it
 * returns without throwing, so the caller decides when to raise it. The port's name comes from
 * DescribeCommPort, and one switch picks the wording. The code itself becomes the error's Number,
 * and the source is the same for every code.
 */
#include "port/CommPortErrors.h"

#include "port/CommPortMap.h"

namespace vesk {

CommPortError MakeCommPortError(CommPortErrorNumber code, int number, const std::string& device,
                                const std::string& detail) {
    const std::string port = DescribeCommPort(number, device);
    std::string text;
    switch (code) {
        case kCommErrInvalidPortNumber:
            // Names the bare number, since a number out of range has no device: 17 gives "Port
            // number 17 is outside 1 to 16".
            text = "Port number " + std::to_string(number) + " is outside " +
                   std::to_string(kFirstCommPort) + " to " + std::to_string(kLastCommPort);
            break;
        case kCommErrPortAbsent:
            text = port + " does not exist";
            break;
        case kCommErrPortInUse:
            text = port + " is in use by another program";
            break;
        case kCommErrNoPermission:
            text = "No permission to open " + port + ": add your user to the dialout group";
            break;
        case kCommErrNotSerialPort:
            text = port + " is not a serial port";
            break;
        case kCommErrNoModemLines:
            text = port + " has no modem control lines (RTS, DTR, CTS, DSR)";
            break;
        case kCommErrPortNotOpen:
            text = port + " is not open";
            break;
        case kCommErrInvalidSettings:
            text = "Invalid port settings \"" + detail + "\"";
            break;
        case kCommErrIO:
            // With detail "Input/output error" this reads "COM3 (/dev/ttyUSB2): Input/output
            // error".
            text = port + ": " + (detail.empty() ? std::string("device error") : detail);
            break;
        case kCommErrRigFailed:
        case kCommErrRigTimeout:
        case kCommErrRigUnavailable:
            // The rig links make their own errors (PttLink.h).
            text = detail.empty() ? std::string("rig link error") : detail;
            break;
    }
    return CommPortError(text, code, kCommPortErrorSource);
}

}  // namespace vesk
