// A real rigctld (Hamlib's dummy rig behind it) on loopback, started by the
// test: the keyer keys it through the rigctld method, and Hamlib's rigctl,
// a separate client, reads the transmitter back. And a peer that takes the
// connection but never answers: the keying fails within its bound instead
// of hanging.
//
// These tests wait on real I/O (the daemon's start, the network), each wait
// bounded.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "KeyingFixture.h"
#include "rig/HamlibPtt.h"

extern char** environ;

namespace vesk::testing_support {
namespace {

// A TCP port on loopback that nothing listens on right now.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        close(fd);
        return -1;
    }
    close(fd);
    return ntohs(a.sin_port);
}

bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// rigctld -m 1 -t PORT -T 127.0.0.1 -P RIG, for as long as the object lives.
class Rigctld {
public:
    explicit Rigctld(int port) : port_(port) {
        const std::string p = std::to_string(port);
        const char* argv[] = {"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", p.c_str(), "-P", "RIG",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "rigctld", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (pid_ < 0) return;
        // Up once it takes connections; at most 5 seconds.
        for (int i = 0; i < 100 && !up_; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            up_ = Accepts(port_);
            if (!up_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~Rigctld() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool Up() const { return up_; }

    // The transmitter as rigctl, a client of its own, reads it: "0" or "1".
    std::string PttByRigctl() const {
        const std::string cmd =
            "rigctl -m 2 -r 127.0.0.1:" + std::to_string(port_) + " t 2>/dev/null";
        std::string out;
        if (FILE* f = popen(cmd.c_str(), "r")) {
            char buf[64];
            while (fgets(buf, sizeof buf, f)) out += buf;
            pclose(f);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }

private:
    int port_;
    pid_t pid_ = -1;
    bool up_ = false;
};

TEST_F(KeyingTest, ARealRigctldIsKeyedThroughTheRigctldMethod) {
    const int tcp = FreePort();
    ASSERT_GT(tcp, 0);
    Rigctld daemon(tcp);
    if (!daemon.Up())
        GTEST_SKIP() << "rigctld could not be started on 127.0.0.1:" << tcp
                     << " (Debian package libhamlib-utils)";
    HamlibPtt hamlib;
    rigLink = &hamlib;
    ZelvoControl& k = Start("IO-PTT-METHOD=RIGCTLD\nIO-RIGCTLD-ADDRESS=127.0.0.1:" +
                            std::to_string(tcp) + "\n");
    EXPECT_EQ(daemon.PttByRigctl(), "0") << "never keyed on open";
    EXPECT_TRUE(SwitchTxRx(k, "TX"));
    EXPECT_EQ(daemon.PttByRigctl(), "1");
    EXPECT_FALSE(SwitchTxRx(k, "RX"));
    EXPECT_EQ(daemon.PttByRigctl(), "0");
    // Keyed when the keyer closes: released on the way out.
    EXPECT_TRUE(SwitchTxRx(k, "TX"));
    EXPECT_EQ(daemon.PttByRigctl(), "1");
    k.CloseMainWindow();
    EXPECT_EQ(daemon.PttByRigctl(), "0");
    EXPECT_TRUE(prompts.boxes.empty());
}

TEST_F(KeyingTest, APeerThatNeverAnswersFailsTheKeyingWithinItsBound) {
    // Takes connections (the kernel completes them) and never says a word.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
    {
        HamlibPtt hamlib;
        rigLink = &hamlib;
        ZelvoControl& k = Start("IO-PTT-METHOD=RIGCTLD\nIO-RIGCTLD-ADDRESS=127.0.0.1:" +
                                std::to_string(ntohs(a.sin_port)) + "\n");
        k.C().shpXmit->SetLit(true);
        prompts.QueueAnswer(BoxResult::Cancel);
        EXPECT_FALSE(SwitchTxRx(k, "TX"));
        EXPECT_FALSE(k.C().shpXmit->Lit());
        ASSERT_EQ(prompts.boxes.size(), 1u);
        EXPECT_NE(prompts.boxes[0].text.find(", 11, Hamlib, "), std::string::npos)
            << prompts.boxes[0].text;
        keyer.reset();
    }
    close(fd);
}

}  // namespace
}  // namespace vesk::testing_support
