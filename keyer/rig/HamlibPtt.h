#pragma once
// Push-to-talk through Hamlib: the radio's CAT port (any model Hamlib
// knows, on a serial device), a rigctld on the network (Hamlib's network
// rig), or the GPIO pin of a CM108 sound adapter (a hidraw device).
//
// Every call to Hamlib runs on a thread of its own, and the keyer waits for
// it at most one second: a radio that does not answer makes the keying fail
// (kCommErrRigTimeout) instead of freezing the keyer. Opening runs in the
// background, so start-up does not wait for the radio.

#include <chrono>
#include <memory>
#include <optional>

#include "port/PttLink.h"
#include "rig/BoundedWorker.h"

struct s_rig;

namespace vesk {

class HamlibPtt : public PttLink {
public:
    HamlibPtt();
    // Releases the transmitter and closes the link.
    ~HamlibPtt() override;

    // How long the keyer waits for one command.
    static constexpr std::chrono::milliseconds kBound{1000};

    void Open(const PortBlock& settings) override;
    bool IsOpen() const override { return open_; }
    void SetPtt(bool on) override;
    void Close() noexcept override;
    std::vector<RigModel> Models() const override;

    // Hamlib's own reading of the transmitter (rig_get_ptt): true when keyed.
    // Throws CommPortError when the link is down or does not answer.
    bool ReadPtt();

private:
    // Runs on the worker thread.
    void Connect();
    void Disconnect() noexcept;
    template <class R>
    R RunBounded(std::function<R()> job);

    bool open_ = false;
    // Touched on the worker thread only.
    struct ::s_rig* rig_ = nullptr;
    PortBlock settings_;
    // Last member: ends (finishing its jobs) before the fields above go.
    std::unique_ptr<BoundedWorker> worker_;
};

}  // namespace vesk
