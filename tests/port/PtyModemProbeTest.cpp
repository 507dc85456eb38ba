// The modem probe through the POSIX adapter on a pseudo-terminal: a small
// scripted modem answers on the master side, in real time.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "TimerlessHost.h"
#include "port/PortChecks.h"
#include "port/PosixCommPort.h"

namespace vesk {
namespace {

// The real clock; processing events is a short sleep (nothing else runs).
class SleepingHost : public TimerlessHost {
public:
    // Milliseconds of the steady clock, which never steps backwards, cut to 32 bits. The count
    // wraps to 0 after about 49.7 days, so only unsigned differences between two readings mean
    // anything.
    uint32_t TickCount() const override {
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }
    void ProcessPendingEvents(uint32_t maxWaitMs) override {
        // A poll on no descriptors is a plain timed sleep, and a wait of 0 returns at once.
        if (maxWaitMs) poll(nullptr, 0, static_cast<int>(maxWaitMs));
    }
};

// Keeps the echoed lines in order for the comparison at the end. Its wait returns at once, so
// pauses asked of the view take no time; only the host's waits are real.
class EchoView : public PortCheckView {
public:
    void ShowPortEcho(const std::string& text) override { echoes.push_back(text); }
    void Beep() override {}
    void DropDownPortList() override {}
    void WaitMilliseconds(uint32_t) override {}
    std::vector<std::string> echoes;
};

// A modem on the master side: each command line (up to CR) is answered
// from the table; unknown commands get no answer.
class PtyModem {
public:
    explicit PtyModem(std::map<std::string, std::string> answers) : answers_(std::move(answers)) {
        // The slave side can be opened only after grantpt and unlockpt. ptsname returns a static
        // buffer, so its text is copied into a string here.
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        grantpt(master_);
        unlockpt(master_);
        slave_ = ptsname(master_);
        // Started last, because Run uses the descriptor and the answers from its first pass on.
        thread_ = std::thread([this] { Run(); });
    }
    ~PtyModem() {
        // The order matters: the flag ends the loop, the join waits for it, and only then is the
        // descriptor closed, so Run never polls a closed one.
        stop_ = true;
        thread_.join();
        close(master_);
    }
    const std::string& Slave() const { return slave_; }

private:
    void Run() {
        std::string line;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            // The 20 ms limit lets the loop look at the stop flag again while the line is quiet.
            // Reading only after POLLIN keeps the read from blocking.
            if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
            char buf[64];
            const ssize_t n = read(master_, buf, sizeof buf);
            // The partial line outlives each read, so a command may arrive in pieces: "ATV1" and
            // then "Q0\r" still looks up "ATV1Q0". A failed read gives -1 and the loop body is
            // skipped.
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] != '\r') {
                    line += buf[i];
                    continue;
                }
                auto it = answers_.find(line);
                if (it != answers_.end())
                    (void)!write(master_, it->second.data(), it->second.size());
                // Cleared after an unknown command too, or its text would be stuck in front of the
                // next one.
                line.clear();
            }
        }
    }
    std::map<std::string, std::string> answers_;
    int master_ = -1;
    std::string slave_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(PtyModemProbeTest, AModemOnTheLineIsFoundAtTheFastestSpeedAndKeepsItsPortOpen) {
    // Declared before the port, so it is destroyed after it and the master side stays open as long
    // as the port exists.
    PtyModem modem({{"ATV1Q0", "\r\nOK\r\n"}, {"AT", "\r\nOK\r\n"}});
    PosixCommPort port(CommPortMap({{1, modem.Slave()}}));
    SleepingHost host;
    EchoView view;
    PortChecks checks(port, host, view);
    checks.CheckPortAuto(1);
    EXPECT_EQ(view.echoes, (std::vector<std::string>{
                               "Locating Modem on port: 1", "Modem found on Comm  1",
                               "Unable to use Comm  1", "Please select another Comm Port"}));
    EXPECT_TRUE(port.PortOpen());
    EXPECT_EQ(port.Settings(), "19200,n,8,1");
}

TEST(PtyModemProbeTest, ALineThatAnswersErrorHasNoModemAndIsClosed) {
    // With ERROR as the only answer in the table, the probe gets no OK at any speed.
    PtyModem modem(std::map<std::string, std::string>{{"ATV1Q0", "\r\nERROR\r\n"}});
    PosixCommPort port(CommPortMap({{1, modem.Slave()}}));
    SleepingHost host;
    EchoView view;
    PortChecks checks(port, host, view);
    int16_t speed = 0;
    EXPECT_EQ(checks.LocateModem(1, speed), 0);
    EXPECT_FALSE(port.PortOpen());
}

}  // namespace
}  // namespace vesk
