#pragma once
// A rig control link in memory, for the logic tests and the scenario runner.
//
// It keeps what a real link would (opened, connected, keyed) and records
// each step: "rig open <method> <fields>",
// "rig ptt 1", "rig ptt 0", "rig close", and each failure as
// "rig error \"<text>\"". Every command that reaches the radio (connecting,
// keying, releasing) ends as scripted: it succeeds, fails (the radio
// refused), or times out. A timeout is reported at once, with the error a
// real link gives after its bound; no time passes.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "port/PttLink.h"

namespace vesk {

class FakePttLink : public PttLink {
public:
    enum class Outcome { Ok, Fail, Timeout };
    using Observer = std::function<void(const std::string& line)>;

    FakePttLink() = default;

    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    // How every command ends from now on (Ok at first).
    void SetOutcome(Outcome outcome) { standing_ = outcome; }
    // How the next command ends; queued outcomes are used up in order
    // before the standing one applies again.
    void QueueOutcome(Outcome outcome) { queued_.push_back(outcome); }

    bool Connected() const { return connected_; }
    bool Keyed() const { return keyed_; }
    // The records, without times: "rig ptt 1", ...
    const std::vector<std::string>& Lines() const { return lines_; }
    void ClearLines() { lines_.clear(); }

    // "rig open cat 1 /dev/ttyUSB0 9600", "rig open rigctld localhost:4532",
    // "rig open cm108 /dev/hidraw0".
    static std::string OpenLine(const PortBlock& settings);

    // PttLink
    void Open(const PortBlock& settings) override;
    bool IsOpen() const override { return open_; }
    void SetPtt(bool on) override;
    void Close() noexcept override;
    // A few models of the real list: Hamlib's dummy (1) and network rig (2),
    // and three radios.
    std::vector<RigModel> Models() const override;

private:
    Outcome Next();
    void Record(const std::string& line);
    // Runs one command to the radio; throws its failure.
    void Command(const std::string& line);
    bool Connect() noexcept;

    Observer observer_;
    Outcome standing_ = Outcome::Ok;
    std::deque<Outcome> queued_;
    PortBlock settings_;
    bool open_ = false, connected_ = false, keyed_ = false;
    std::vector<std::string> lines_;
};

}  // namespace vesk
