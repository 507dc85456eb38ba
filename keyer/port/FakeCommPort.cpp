/*
 * Plays a serial port in memory and keeps a timed list of what happens to it. Opens, closes, line
 * changes and errors all pass through Record, which also tells the observer. Failures go through
 * Fail or Raise, so an error is in the list before it is thrown. Output can fill the receive
 * buffer through a responder and through scripted modem answers, which Input then hands over.
 */
#include "port/FakeCommPort.h"

#include "port/CommPortErrors.h"
#include "port/CommSettings.h"

namespace vesk {

namespace {
// Stands where a device path would, so messages read "COM3 (fake3)".
std::string FakeDevice(int number) {
    return "fake" + std::to_string(number);
}
}  // namespace

// Gives one line of text per event. Quotes and backslashes in an error text get a backslash in
// front, so the closing quote stays recognizable.
std::string FormatPortEvent(const PortEvent& event) {
    switch (event.kind) {
        case PortEvent::Kind::Open:
            return "port open " + std::to_string(event.number);
        case PortEvent::Kind::Close:
            return "port close";
        case PortEvent::Kind::Rts:
            return std::string("port rts ") + (event.level ? "1" : "0");
        case PortEvent::Kind::Dtr:
            return std::string("port dtr ") + (event.level ? "1" : "0");
        case PortEvent::Kind::Error: {
            std::string quoted = "\"";
            for (char c : event.text) {
                if (c == '"' || c == '\\') quoted += '\\';
                quoted += c;
            }
            return "port error " + quoted + "\"";
        }
    }
    return {};
}

FakeCommPort::FakeCommPort(Clock clock) : clock_(std::move(clock)) {}

std::vector<std::string> FakeCommPort::FormattedEvents() const {
    std::vector<std::string> lines;
    for (const auto& e : events_) lines.push_back(FormatPortEvent(e));
    return lines;
}

// Sets the time itself, so callers leave it unset. The event is stored before the observer runs,
// which therefore finds it already in the list.
void FakeCommPort::Record(PortEvent event) const {
    event.time = Now();
    events_.push_back(event);
    if (observer_) observer_(events_.back());
}

void FakeCommPort::Fail(CommPortErrorNumber code, const std::string& detail) const {
    Raise(MakeCommPortError(code, number_, FakeDevice(number_), detail));
}

void FakeCommPort::Raise(const CommPortError& error) const {
    PortEvent e;
    e.kind = PortEvent::Kind::Error;
    e.text = error.Description;
    Record(e);
    throw error;
}

void FakeCommPort::RequireOpen() const {
    if (!open_) Fail(kCommErrPortNotOpen);
}

// An output that already has the wanted level records nothing and cannot fail. A failing line
// throws before its level changes, so the level still tells the last state reached.
void FakeCommPort::SetLine(PortEvent::Kind kind, bool& level, bool on) {
    if (level == on) return;
    bool failing = kind == PortEvent::Kind::Rts ? failRts_ : failDtr_;
    if (failing && !closing_) Fail(kCommErrIO, "Input/output error");
    level = on;
    PortEvent e;
    e.kind = kind;
    e.level = on;
    Record(e);
}

void FakeCommPort::SetPortOpen(bool open) {
    if (open == open_) return;
    if (open) {
        if (number_ < kFirstCommPort || number_ > kLastCommPort) Fail(kCommErrInvalidPortNumber);
        // A prepared open error takes precedence over the port's presence: a number marked Absent
        // that also has one raises the prepared error.
        if (auto failing = openErrors_.find(number_); failing != openErrors_.end())
            Raise(failing->second);
        auto it = presence_.find(number_);
        // A number without an entry counts as a free port.
        PortPresence presence = it == presence_.end() ? PortPresence::Free : it->second;
        if (presence == PortPresence::Absent) Fail(kCommErrPortAbsent);
        if (presence == PortPresence::InUse) Fail(kCommErrPortInUse);
        open_ = true;
        ++openCount_;
        PortEvent e;
        e.kind = PortEvent::Kind::Open;
        e.number = number_;
        Record(e);
        // Both levels are low at this point, so only enabled outputs produce an event, RTS before
        // DTR and both after the open event.
        SetLine(PortEvent::Kind::Rts, rtsLevel_, rtsEnable_);
        SetLine(PortEvent::Kind::Dtr, dtrLevel_, dtrEnable_);
    } else {
        // Closing always ends with both lines low, even on a failing device
        // (the kernel's hang-up on close).
        closing_ = true;
        // The lines drop before the close event, and an output that was already low adds no event
        // of its own.
        SetLine(PortEvent::Kind::Rts, rtsLevel_, false);
        SetLine(PortEvent::Kind::Dtr, dtrLevel_, false);
        closing_ = false;
        open_ = false;
        // Unread input and a half-typed modem command do not survive into the next open.
        input_.clear();
        commandLine_.clear();
        PortEvent e;
        e.kind = PortEvent::Kind::Close;
        Record(e);
    }
}

void FakeCommPort::SetRTSEnable(bool on) {
    // The line moves first: if it throws, the stored enable keeps its old value. On a closed port
    // the enable is just remembered for the next open.
    if (open_) SetLine(PortEvent::Kind::Rts, rtsLevel_, on);
    rtsEnable_ = on;
}

void FakeCommPort::SetDTREnable(bool on) {
    if (open_) SetLine(PortEvent::Kind::Dtr, dtrLevel_, on);
    dtrEnable_ = on;
}

// Setting a level by hand discards the scripted changes, which would otherwise override it once
// due.
void FakeCommPort::SetCTS(bool level) {
    cts_ = level;
    ctsScript_.clear();
}

void FakeCommPort::SetDSR(bool level) {
    dsr_ = level;
    dsrScript_.clear();
}

bool FakeCommPort::ScriptedLevel(const std::vector<std::pair<uint64_t, bool>>& script,
                                 bool level) const {
    // The latest scripted change that is due wins; ties go to the later entry.
    uint64_t now = Now();
    const std::pair<uint64_t, bool>* due = nullptr;
    // With entries (100, high) and (200, low), a time of 150 gives high and 250 gives low; at 50
    // nothing is due and the plain level holds. Entries need not be in time order.
    for (const auto& entry : script)
        if (entry.first <= now && (!due || entry.first >= due->first)) due = &entry;
    return due ? due->second : level;
}

bool FakeCommPort::CTSHolding() const {
    RequireOpen();
    if (failInputs_) Fail(kCommErrIO, "Input/output error");
    return ScriptedLevel(ctsScript_, cts_);
}

bool FakeCommPort::DSRHolding() const {
    RequireOpen();
    if (failInputs_) Fail(kCommErrIO, "Input/output error");
    return ScriptedLevel(dsrScript_, dsr_);
}

void FakeCommPort::SetSettings(const std::string& settings) {
    // Works on a closed port too. A refused text throws before the assignment, so the previous
    // settings stay.
    if (!ParseCommSettings(settings)) Fail(kCommErrInvalidSettings, settings);
    settings_ = settings;
}

void FakeCommPort::Output(const std::string& text) {
    RequireOpen();
    written_ += text;
    // The responder sees each text as written, and its reply enters the buffer ahead of any modem
    // answer.
    if (responder_) input_ += responder_(text);
    AnswerAsModem(text);
}

void FakeCommPort::SetModemAnswer(int number, const std::string& command,
                                  const std::string& answer, int speed) {
    modem_.push_back({number, command, speed, answer});
}

// Collects characters until a carriage return ends the command, across calls if need be: "AT" and
// then "\r" match the command "AT". The carriage return is not part of the command.
void FakeCommPort::AnswerAsModem(const std::string& text) {
    if (modem_.empty()) return;
    const auto settings = ParseCommSettings(settings_);
    // Settings that do not parse count as speed 0, which leaves only the answers stored with speed
    // 0, those that fit any speed.
    const int speed = settings ? settings->speed : 0;
    for (char c : text) {
        if (c != '\r') {
            commandLine_ += c;
            continue;
        }
        // Every matching entry answers, in the order added, so two entries for one command send
        // both texts.
        for (const ModemAnswer& m : modem_)
            if (m.number == number_ && m.command == commandLine_ &&
                (m.speed == 0 || m.speed == speed))
                input_ += m.answer;
        commandLine_.clear();
    }
}

std::string FakeCommPort::DevicePath(int number) const {
    return FakeDevice(number);
}

std::string FakeCommPort::Input() {
    RequireOpen();
    std::string text;
    // Swapping with an empty string takes the text and empties the buffer in one step.
    text.swap(input_);
    return text;
}

int FakeCommPort::InBufferCount() const {
    RequireOpen();
    return static_cast<int>(input_.size());
}

PortPresence FakeCommPort::ProbePort(int number) const {
    // Reports an impossible number as Absent, where opening it would throw.
    if (number < kFirstCommPort || number > kLastCommPort) return PortPresence::Absent;
    // This object's own open port counts as Free whatever its presence entry says.
    if (open_ && number == number_) return PortPresence::Free;
    auto it = presence_.find(number);
    return it == presence_.end() ? PortPresence::Free : it->second;
}

}  // namespace vesk
