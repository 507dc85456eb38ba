#pragma once
// The keyer's serial control: a port by number, open and close, the RTS and
// DTR outputs, the CTS and DSR inputs, line settings, output and input.
// Every failure is reported as a CommPortError (description, number, source).
// No platform types appear here; adapters live beside it.

#include <stdexcept>
#include <string>

namespace vesk {

// Port numbers the keyer offers: COM1 to COM16.
inline constexpr int kFirstCommPort = 1;
inline constexpr int kLastCommPort = 16;

// The numbers a CommPortError carries. They are the same on every platform,
// so the keyer's messages do not depend on the adapter.
enum CommPortErrorNumber : int {
    kCommErrInvalidPortNumber = 1,  // not 1 to 16
    kCommErrPortAbsent = 2,         // no such device
    kCommErrPortInUse = 3,          // another program holds the port
    kCommErrNoPermission = 4,       // the user may not open the device
    kCommErrNotSerialPort = 5,      // the path names something else
    kCommErrNoModemLines = 6,       // the device has no RTS/DTR/CTS/DSR
    kCommErrPortNotOpen = 7,        // data or inputs asked of a closed port
    kCommErrInvalidSettings = 8,    // a settings text that cannot be used
    kCommErrIO = 9,                 // any other failure of the device
    kCommErrRigFailed = 10,         // a rig control link refused or failed a command
    kCommErrRigTimeout = 11,        // a rig control link did not answer in time
    kCommErrRigUnavailable = 12,    // no rig control link in this program
};

struct CommPortError : std::runtime_error {
    CommPortError(std::string description, int number, std::string source)
        : std::runtime_error(description),
          Description(std::move(description)),
          Number(number),
          Source(std::move(source)) {}
    std::string Description;
    int Number;
    std::string Source;
};

// What a look at one port number finds, without keeping the port.
enum class PortPresence { Absent, Free, InUse };

class CommPort {
public:
    virtual ~CommPort() = default;

    // 1..16; used by the next open. Any number is stored; opening a number
    // outside 1..16 fails with kCommErrInvalidPortNumber.
    virtual void SetCommPort(int number) = 0;
    virtual int GetCommPort() const = 0;

    virtual bool PortOpen() const = 0;
    // Opening raises the outputs whose enables are on and leaves the others
    // low; closing drops both first. Opening an open port or closing a
    // closed one does nothing. Throws CommPortError when the port is absent,
    // in use or cannot be opened.
    virtual void SetPortOpen(bool open) = 0;

    // While the port is open the output follows at once. Raising an output
    // of a device without modem lines throws kCommErrNoModemLines; lowering
    // one there succeeds (there is nothing to lower).
    virtual void SetRTSEnable(bool on) = 0;
    virtual bool RTSEnable() const = 0;
    virtual void SetDTREnable(bool on) = 0;
    virtual bool DTREnable() const = 0;

    // The present input levels. A device without modem lines reads both as
    // low; a closed port throws kCommErrPortNotOpen.
    virtual bool CTSHolding() const = 0;
    virtual bool DSRHolding() const = 0;

    // "speed,parity,data,stop", e.g. "1200,n,8,1". Stored at once (an
    // invalid text throws kCommErrInvalidSettings) and in effect before any
    // data flows.
    virtual void SetSettings(const std::string& settings) = 0;
    virtual void Output(const std::string& text) = 0;
    // Everything received so far, removed from the receive buffer.
    virtual std::string Input() = 0;
    virtual int InBufferCount() const = 0;

    // Whether port `number` exists and is free, without disturbing the port
    // this object has open. Adapters that cannot tell throw CommPortError.
    virtual PortPresence ProbePort(int /*number*/) const {
        throw CommPortError("Port discovery is not available here", kCommErrIO, "CommPort");
    }

    // The device that port `number` opens on this machine ("/dev/ttyUSB0"),
    // for the operator's eyes; empty when the adapter has no such name.
    virtual std::string DevicePath(int /*number*/) const { return {}; }
};

}  // namespace vesk
