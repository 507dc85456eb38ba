#pragma once
// The serial control over a POSIX terminal device (termios and the
// modem-control ioctls). Port numbers name devices through a CommPortMap.
//
// Keying safety:
// - The device is opened without becoming the controlling terminal, without
//   waiting for carrier, closed on exec (a started program never inherits
//   it) and held exclusively (TIOCEXCL and an advisory lock), so a port that
//   another program holds reads as in use and is left untouched.
// - RTS and DTR are dropped right after open and before close, and the port
//   is left at speed 0 with hang-up on close. Linux raises both lines on
//   open only when the port's speed is not 0, and it remembers the speed
//   between opens: so the next open does not key the transmitter.
// - The speed stays 0 while the port only keys (no data flows): the kernel
//   raises both lines when a port leaves speed 0, so the speed is set only
//   before the first data is written (or read, once Settings was given), and
//   the lines are put back to their enables right after.
// - Hang-up on close makes the kernel drop the lines when the program ends
//   in any way, a crash included. See PortRelease.h for signals.

#include "port/CommPort.h"
#include "port/CommPortMap.h"

namespace vesk {

class PosixCommPort : public CommPort {
public:
    explicit PosixCommPort(CommPortMap map = CommPortMap());
    ~PosixCommPort() override;
    PosixCommPort(const PosixCommPort&) = delete;
    PosixCommPort& operator=(const PosixCommPort&) = delete;

    // The map is used from the next open on.

    // Waits up to timeoutMs for received characters (without spinning);
    // true when some are waiting. False at once on a closed port.
    bool WaitForInput(int timeoutMs) const;

    // CommPort
    void SetCommPort(int number) override { number_ = number; }
    int GetCommPort() const override { return number_; }
    bool PortOpen() const override { return fd_ >= 0; }
    void SetPortOpen(bool open) override;
    void SetRTSEnable(bool on) override;
    bool RTSEnable() const override { return rtsEnable_; }
    void SetDTREnable(bool on) override;
    bool DTREnable() const override { return dtrEnable_; }
    bool CTSHolding() const override;
    bool DSRHolding() const override;
    void SetSettings(const std::string& settings) override;
    std::string Settings() const { return settings_; }
    void Output(const std::string& text) override;
    std::string Input() override;
    int InBufferCount() const override;
    // Opens the device of `number` the same careful way and closes it again.
    // Absent: no such device (or a serial port name without hardware);
    // InUse: held by another program, or not ours to open. This object's own
    // open port reads as Free.
    PortPresence ProbePort(int number) const override;
    std::string DevicePath(int number) const override { return map_.DevicePath(number); }

private:
    [[noreturn]] void Fail(CommPortErrorNumber code, int err = 0) const;
    void SetLine(int line, bool on, bool& enable);
    bool ModemInput(int line) const;
    void ApplySettingsBeforeData();
    void Close() noexcept;

    CommPortMap map_;
    int number_ = 1;
    std::string settings_ = "9600,n,8,1";
    bool rtsEnable_ = false, dtrEnable_ = false;

    int fd_ = -1;
    int openNumber_ = 0;            // the number the open device was opened as
    std::string device_;            // the open device's path
    bool hasModemLines_ = true;     // false for devices without RTS/DTR/CTS/DSR
    bool settingsChosen_ = false;   // Settings was given at least once
    bool settingsApplied_ = false;  // in effect on the open device
};

}  // namespace vesk
