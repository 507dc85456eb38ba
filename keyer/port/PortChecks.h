#pragma once
// The checks the program settings dialog runs on a chosen port: opening it
// (CheckPortManual), or opening it and looking for a modem on it
// (CheckPortAuto, "Auto Port Select"), so that a modem's port is not taken
// for keying. Every result is a text in the dialog's status line; no check
// ever stops the dialog.
//
// The modem probe talks to the port at 1200 baud and then finds the fastest
// of 19200, 9600, 4800 and 2400 that answers. Replies are awaited for one
// second while events keep being handled; texts are compared exactly.

#include <cstdint>
#include <string>

#include "platform/EventHost.h"
#include "port/CommPort.h"

namespace vesk {

// What the checks ask of the dialog they run in.
class PortCheckView {
public:
    virtual ~PortCheckView() = default;
    // The status line (lblPortEcho).
    virtual void ShowPortEcho(const std::string& text) = 0;
    virtual void Beep() = 0;
    // The focus into the port list, and the list dropped down for a choice.
    virtual void DropDownPortList() = 0;
    // Waits ms milliseconds on a clock that does not jump, handling events.
    virtual void WaitMilliseconds(uint32_t ms) = 0;
};

// SendModemCommand and SendAndWait results.
enum ModemReply : int { kModemOK = 0, kModemError = 1, kModemSilent = 2 };

// How long a reply is awaited, and the pause between looks at the input.
inline constexpr uint32_t kModemReplyMs = 1000;
inline constexpr uint32_t kModemPollMs = 10;
// How long each status text stands before the next.
inline constexpr uint32_t kPortEchoMs = 1500;

class PortChecks {
public:
    PortChecks(CommPort& port, EventHost& host, PortCheckView& view)
        : port_(port), host_(host), view_(view) {}

    // Opens port n and closes it again, reporting "Port 3 is ready." or why
    // it is not available.
    void CheckPortManual(int n);
    // Opens port n and looks for a modem on it; a port where a modem
    // answered stays open.
    void CheckPortAuto(int n);
    // True when a modem answered on port n (the port is then left open).
    bool DetectModem(int n);
    // n when a modem answered on port n, with speed the first of 19200,
    // 9600, 4800, 2400 that answered "AT" (1200 when none did; the port
    // stays at the last speed tried); 0 when none answered (port closed).
    int LocateModem(int n, int16_t& speed);
    // Sends text + CR; kModemOK on "OK" CR LF, kModemError on "ERROR" CR LF,
    // kModemSilent when neither came within a second.
    int SendModemCommand(const std::string& text);
    // Sends text unchanged; kModemOK on `expected` (or at once on a closed
    // port), kModemError on "ERROR" CR LF, kModemSilent after a second.
    int SendAndWait(const std::string& text, const std::string& expected);
    // Reads and drops everything received; nothing on a closed port.
    void FlushPortInput();

    // The last error a check met (number 0: none).
    const CommPortError& LastError() const { return lastError_; }

private:
    // Closes the port if open, sets number n and opens it with both lines
    // low; false (and the error kept) when a step failed.
    bool OpenPort(int n);
    void ReportUnavailable(int n, const char* module);
    void ReportReady(int n);
    int AwaitReply(const std::string& expected);
    void ClearError();
    void Keep(const CommPortError& e) { lastError_ = e; }

    CommPort& port_;
    EventHost& host_;
    PortCheckView& view_;
    CommPortError lastError_{"", 0, ""};
};

}  // namespace vesk
