#pragma once
// A serial port in memory, for the logic tests and the scenario runner.
//
// It behaves like a real port as the keyer sees it (open by number, outputs
// that follow their enables while open, inputs, settings, data) and records
// every change of the port's state with the time its clock gives:
// open N, close, rts 0|1, dtr 0|1, and every error it raises. An observer,
// when set, sees each record as it is made.
//
// Scripting: ports that are absent or held by another program (opening them
// fails, probing reports them), ports whose opening fails with a given error,
// CTS and DSR levels set now or at a given time, input waiting to be read or
// given in answer to output, a modem on a port that answers command lines
// by their exact text, and a device that fails every line change (an
// adapter pulled out while open).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "port/CommPort.h"

namespace vesk {

struct PortEvent {
    enum class Kind { Open, Close, Rts, Dtr, Error };
    uint64_t time = 0;
    Kind kind = Kind::Open;
    int number = 0;      // Open: the port number
    bool level = false;  // Rts, Dtr: the new level
    std::string text;    // Error: the description

    bool operator==(const PortEvent&) const = default;
};

// "port open 3", "port close", "port rts 1", "port dtr 0",
// "port error \"COM3 is in use by another program\"" (no time; a '"' or '\'
// in the text gets a '\' before it).
std::string FormatPortEvent(const PortEvent& event);

class FakeCommPort : public CommPort {
public:
    using Clock = std::function<uint64_t()>;
    using Observer = std::function<void(const PortEvent&)>;

    // Without a clock every record carries time 0.
    explicit FakeCommPort(Clock clock = {});

    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // Ports 1..16 are present and free unless set otherwise here.
    void SetPresence(int number, PortPresence presence) { presence_[number] = presence; }
    // Opening port `number` fails with this error from now on (recorded like
    // any other); probing still reports its presence.
    void FailOpen(int number, CommPortError error) { openErrors_.insert_or_assign(number, error); }
    // The input levels from now on.
    void SetCTS(bool level);
    void SetDSR(bool level);
    // The input level from the given clock time on (read when asked).
    void ScheduleCTS(uint64_t time, bool level) { ctsScript_.emplace_back(time, level); }
    void ScheduleDSR(uint64_t time, bool level) { dsrScript_.emplace_back(time, level); }
    // Characters that arrive on the line.
    void PushInput(const std::string& text) { input_ += text; }
    // Called with each Output; what it returns arrives on the line.
    void SetResponder(std::function<std::string(const std::string&)> responder) {
        responder_ = std::move(responder);
    }
    // A modem on port `number`: a command line sent there (the text before a
    // carriage return, compared exactly) is answered with `answer` while the
    // port runs at `speed` (0: at any speed). Commands without an answer get
    // none.
    void SetModemAnswer(int number, const std::string& command, const std::string& answer,
                        int speed = 0);
    // While on, every change of RTS or DTR (or only of the one line named)
    // on the open port fails with kCommErrIO and leaves the line as it is.
    void FailLineChanges(bool on) { failRts_ = failDtr_ = on; }
    void FailLineChanges(PortEvent::Kind line, bool on) {
        (line == PortEvent::Kind::Rts ? failRts_ : failDtr_) = on;
    }
    // While on, reading CTS or DSR on the open port fails with kCommErrIO
    // (with FailLineChanges: an adapter pulled out, which answers nothing).
    void FailInputReads(bool on) { failInputs_ = on; }

    // What happened.
    const std::vector<PortEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    std::vector<std::string> FormattedEvents() const;
    bool RtsLevel() const { return rtsLevel_; }
    bool DtrLevel() const { return dtrLevel_; }
    const std::string& Written() const { return written_; }
    int OpenCount() const { return openCount_; }

    // CommPort
    void SetCommPort(int number) override { number_ = number; }
    int GetCommPort() const override { return number_; }
    bool PortOpen() const override { return open_; }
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
    PortPresence ProbePort(int number) const override;
    // "fake3" for port 3, as the port's error texts name it.
    std::string DevicePath(int number) const override;

private:
    struct ModemAnswer {
        int number;
        std::string command;
        int speed;
        std::string answer;
    };
    void AnswerAsModem(const std::string& text);

    uint64_t Now() const { return clock_ ? clock_() : 0; }
    void Record(PortEvent event) const;
    [[noreturn]] void Fail(CommPortErrorNumber code, const std::string& detail = {}) const;
    [[noreturn]] void Raise(const CommPortError& error) const;
    void SetLine(PortEvent::Kind kind, bool& level, bool on);
    void RequireOpen() const;
    bool ScriptedLevel(const std::vector<std::pair<uint64_t, bool>>& script, bool level) const;

    Clock clock_;
    Observer observer_;
    std::map<int, PortPresence> presence_;
    std::map<int, CommPortError> openErrors_;
    std::vector<std::pair<uint64_t, bool>> ctsScript_, dsrScript_;
    std::function<std::string(const std::string&)> responder_;
    std::vector<ModemAnswer> modem_;
    std::string commandLine_;  // modem command text sent since the last carriage return
    bool failRts_ = false, failDtr_ = false, failInputs_ = false;
    bool closing_ = false;

    int number_ = 1;
    bool open_ = false;
    bool rtsEnable_ = false, dtrEnable_ = false;
    bool rtsLevel_ = false, dtrLevel_ = false;
    bool cts_ = false, dsr_ = false;
    std::string settings_ = "9600,n,8,1";
    std::string input_, written_;
    int openCount_ = 0;
    mutable std::vector<PortEvent> events_;
};

}  // namespace vesk
