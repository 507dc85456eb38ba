/*
 * Plays the radio's side of a PTT link without hardware: each command takes its scripted outcome
 * from Next, leaves one line through Record, and throws when that outcome is a failure. Open
 * stores the settings and tries to connect; SetPtt connects late if that did not work, then keys
 * or releases. Close writes its lines directly, so it uses up no outcome and throws no scripted
 * failure.
 */
#include "port/FakePttLink.h"

#include <algorithm>
#include <cctype>

namespace vesk {

std::string FakePttLink::OpenLine(const PortBlock& s) {
    std::string method = PttMethodWord(s.Method);
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string line = "rig open " + method;
    switch (s.Method) {
        case PttMethod::Cat:
            line += " " + std::to_string(s.RigModel) + " " + s.RigDevice + " " +
                    std::to_string(s.RigSpeed);
            break;
        case PttMethod::Rigctld: line += " " + s.RigctldAddress; break;
        case PttMethod::Cm108: line += " " + s.CM108Device; break;
        case PttMethod::Serial: break;
    }
    return line;
}

FakePttLink::Outcome FakePttLink::Next() {
    if (queued_.empty()) return standing_;
    Outcome o = queued_.front();
    queued_.pop_front();
    return o;
}

void FakePttLink::Record(const std::string& line) {
    lines_.push_back(line);
    if (observer_) observer_(line);
}

void FakePttLink::Command(const std::string& line) {
    switch (Next()) {
        case Outcome::Ok: Record(line); return;
        case Outcome::Fail: {
            CommPortError e = RigFailedError("Command rejected by the rig");
            // Recorded before the throw, so the failure shows in the lines even where Connect
            // swallows the exception.
            Record("rig error \"" + e.Description + "\"");
            throw e;
        }
        case Outcome::Timeout: {
            CommPortError e = RigTimeoutError();
            Record("rig error \"" + e.Description + "\"");
            throw e;
        }
    }
}

bool FakePttLink::Connect() noexcept {
    try {
        Command(OpenLine(settings_));
        connected_ = true;
    } catch (const CommPortError&) {
        connected_ = false;
    }
    return connected_;
}

void FakePttLink::Open(const PortBlock& settings) {
    if (open_) Close();
    settings_ = settings;
    open_ = true;
    keyed_ = false;
    // A link that cannot connect now is tried again by the next keying.
    Connect();
}

void FakePttLink::SetPtt(bool on) {
    if (!connected_) {
        if (!on) return;
        open_ = true;
        // Connecting and keying are two commands and use two outcomes: with Ok and then Timeout
        // queued, the link ends connected but not keyed, and the timeout is thrown.
        Command(OpenLine(settings_));
        connected_ = true;
    }
    Command(on ? "rig ptt 1" : "rig ptt 0");
    // Reached only when the command succeeded. After a failed release keyed_ stays true, so Close
    // still records a "rig ptt 0".
    keyed_ = on;
}

void FakePttLink::Close() noexcept {
    if (connected_) {
        if (keyed_) Record("rig ptt 0");
        Record("rig close");
    }
    keyed_ = false;
    connected_ = false;
    open_ = false;
}

std::vector<RigModel> FakePttLink::Models() const {
    return {{1, "Hamlib", "Dummy"},
            {2, "Hamlib", "NET rigctl"},
            {3073, "Icom", "IC-7300"},
            {2031, "Kenwood", "TS-590S"},
            {1035, "Yaesu", "FT-991"}};
}

}  // namespace vesk
