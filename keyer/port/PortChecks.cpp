/*
 * Tries out a serial port for the settings dialog and tells the result as a series of timed status
 * texts. Both checks start with OpenPort; the automatic one goes on through DetectModem and
 * LocateModem, which closes the port and opens it again to send modem commands and read the
 * replies in AwaitReply. Port errors are caught where they occur and stored in lastError_, where a
 * later one replaces an earlier one, so a step that needs to know about a failure looks at a
 * return value or at PortOpen.
 */
#include "port/PortChecks.h"

#include <algorithm>

#include "port/PortDiscovery.h"

namespace vesk {

namespace {

// The line end is part of the match, so a reply counts only once its whole line has arrived.
constexpr const char* kOKLine = "OK\r\n";
constexpr const char* kErrorLine = "ERROR\r\n";
constexpr int kFirstSpeed = 1200;
constexpr int kFastestSpeed = 19200;

std::string LineSettings(int speed) {
    return std::to_string(speed) + ",n,8,1";
}

}  // namespace

void PortChecks::ClearError() {
    lastError_ = CommPortError("", 0, "");
}

bool PortChecks::OpenPort(int n) {
    // Each step is tried even when one before it failed; the last error
    // is the one reported.
    bool ok = true;
    try {
        if (port_.PortOpen()) port_.SetPortOpen(false);
    } catch (const CommPortError& e) {
        Keep(e);
        ok = false;
    }
    port_.SetCommPort(n);
    // A look at a port raises no line: the port may key a transmitter. The
    // dialog sets the enables again after each check.
    try {
        // Done before the open, because opening raises whatever lines the enables ask for.
        port_.SetRTSEnable(false);
        port_.SetDTREnable(false);
    } catch (const CommPortError& e) {
        Keep(e);
    }
    try {
        port_.SetPortOpen(true);
    } catch (const CommPortError& e) {
        Keep(e);
        ok = false;
    }
    return ok;
}

void PortChecks::ReportUnavailable(int n, const char* module) {
    view_.ShowPortEcho("Port " + SignedNumberText(n) + " " + " is unavailable.");
    view_.Beep();
    view_.WaitMilliseconds(kPortEchoMs);
    view_.DropDownPortList();
    view_.ShowPortEcho("The selected port is not available.");
    view_.WaitMilliseconds(kPortEchoMs);
    // lastError_ holds the latest failure: when both the close and the open failed, the text names
    // the open. The module text shows which of the two checks was running.
    view_.ShowPortEcho("Err#= " + std::to_string(lastError_.Number) +
                       " Desc= " + lastError_.Description + " " + module);
}

void PortChecks::ReportReady(int n) {
    view_.ShowPortEcho("Port " + std::to_string(n) + " is ready.");
    view_.WaitMilliseconds(kPortEchoMs);
    view_.ShowPortEcho("VESK-2 Voice Keyer on Comm Port: " + std::to_string(n));
    try {
        // Both callers have already tried to close the port, so this acts only if it is still
        // open.
        if (port_.PortOpen()) port_.SetPortOpen(false);
    } catch (const CommPortError& e) {
        Keep(e);
    }
}

void PortChecks::CheckPortManual(int n) {
    ClearError();
    if (!OpenPort(n)) {
        ReportUnavailable(n, "Mod CPO");
    } else {
        try {
            port_.SetPortOpen(false);
        } catch (const CommPortError& e) {
            Keep(e);
        }
        ReportReady(n);
    }
    FlushPortInput();
    // The error text was shown before this, so LastError() reads number 0 after a manual check,
    // while an automatic check leaves its last error in place.
    ClearError();
}

void PortChecks::CheckPortAuto(int n) {
    ClearError();
    if (!OpenPort(n)) {
        ReportUnavailable(n, "Mod CPM");
    } else if (!DetectModem(n)) {
        ReportReady(n);
    }
    FlushPortInput();
}

bool PortChecks::DetectModem(int n) {
    view_.ShowPortEcho("Locating Modem on port: " + std::to_string(n));
    int16_t speed = 0;
    const int m = LocateModem(n, speed);
    if (m == 0) {
        view_.ShowPortEcho("No Modem Found on Port " + std::to_string(n));
        view_.WaitMilliseconds(kPortEchoMs);
        view_.ShowPortEcho("");
        return false;
    }
    view_.ShowPortEcho("Modem found on Comm " + SignedNumberText(m));
    view_.WaitMilliseconds(kPortEchoMs);
    view_.ShowPortEcho("Unable to use Comm " + SignedNumberText(m));
    view_.WaitMilliseconds(kPortEchoMs);
    view_.ShowPortEcho("Please select another Comm Port");
    view_.DropDownPortList();
    const int r = SendAndWait("AT\r", kOKLine);
    if (r != kModemOK) view_.ShowPortEcho("Response Error " + SignedNumberText(r));
    return true;
}

int PortChecks::LocateModem(int n, int16_t& speed) {
    ClearError();
    try {
        if (port_.PortOpen()) port_.SetPortOpen(false);
    } catch (const CommPortError& e) {
        Keep(e);
    }
    speed = kFirstSpeed;
    // From here on a failing step does not stop the probe.
    try {
        port_.SetRTSEnable(true);
    } catch (const CommPortError& e) {
        Keep(e);
    }
    try {
        port_.SetSettings(LineSettings(speed));
    } catch (const CommPortError& e) {
        Keep(e);
    }
    port_.SetCommPort(n);
    try {
        port_.SetPortOpen(true);
    } catch (const CommPortError& e) {
        Keep(e);
    }
    // Errors above were only kept, so the port's own state decides whether there is anything to
    // talk to.
    if (!port_.PortOpen()) return 0;
    // V1 asks for replies as words and Q0 turns replies on; without them a modem could answer with
    // digits or not at all, and the text match in AwaitReply would miss it.
    if (SendModemCommand("ATV1Q0") != kModemOK) {
        try {
            port_.SetPortOpen(false);
        } catch (const CommPortError& e) {
            Keep(e);
        }
        return 0;
    }
    // A modem answered: the fastest speed it also answers at.
    int tried = kFastestSpeed;
    bool answered = false;
    // Halving gives 19200, 9600, 4800 and 2400, and stops at 1200, which has already answered.
    // Each silent speed costs the full reply time, so the loop can take about four seconds.
    while (tried > kFirstSpeed) {
        try {
            port_.SetSettings(LineSettings(tried));
        } catch (const CommPortError& e) {
            Keep(e);
        }
        if (SendModemCommand("AT") == kModemOK) {
            answered = true;
            break;
        }
        tried /= 2;
    }
    // The cast holds for speeds up to 32767; 19200 fits, but a fastest speed of 38400 would not.
    speed = static_cast<int16_t>(answered ? tried : kFirstSpeed);
    return n;
}

// Collects input until a known line appears or the time is up. The text accumulates over the
// reads, so "O" followed by "K\r\n" still matches, and the expected text wins if an error line is
// there too. A failing read is kept and the wait goes on.
int PortChecks::AwaitReply(const std::string& expected) {
    const uint32_t start = host_.TickCount();
    std::string received;
    while (true) {
        host_.ProcessPendingEvents();
        try {
            received += port_.Input();
        } catch (const CommPortError& e) {
            Keep(e);
        }
        if (received.find(expected) != std::string::npos) return kModemOK;
        if (received.find(kErrorLine) != std::string::npos) return kModemError;
        // Elapsed time read on the wrapping tick count.
        const uint32_t elapsed = host_.TickCount() - start;
        // The unsigned difference survives a wrap: from 4294967290 to 10 it gives 16. Returning
        // here also keeps the subtraction below from going under zero; at 995 ms the last pause is
        // 5 ms, not 10.
        if (elapsed >= kModemReplyMs) return kModemSilent;
        host_.ProcessPendingEvents(std::min(kModemPollMs, kModemReplyMs - elapsed));
    }
}

int PortChecks::SendModemCommand(const std::string& text) {
    try {
        port_.Output(text + "\r");
    } catch (const CommPortError& e) {
        Keep(e);
    }
    // Awaited even when the send failed, so a failed send normally shows up as kModemSilent after
    // the full second.
    return AwaitReply(kOKLine);
}

int PortChecks::SendAndWait(const std::string& text, const std::string& expected) {
    if (!port_.PortOpen()) return kModemOK;
    try {
        port_.Output(text);
    } catch (const CommPortError& e) {
        Keep(e);
    }
    return AwaitReply(expected);
}

void PortChecks::FlushPortInput() {
    try {
        // Bounded, so that a line that never stops talking cannot hold the dialog.
        for (int i = 0; i < 1000 && port_.PortOpen() && port_.InBufferCount() > 0; ++i)
            port_.Input();
    } catch (const CommPortError& e) {
        Keep(e);
    }
}

}  // namespace vesk
