#include <signal.h>
#include <sys/ioctl.h>

#include <atomic>

#include "port/PortRelease.h"

namespace vesk {

namespace {

// A fixed table of lock-free slots: a signal handler can walk it at any
// moment. A port that finds no free slot still works; it is then released
// by the kernel's hang-up on close alone.
constexpr int kSlots = 64;
std::atomic<int> gOpenPorts[kSlots] = {};  // descriptor + 1, 0 = free
static_assert(std::atomic<int>::is_always_lock_free);

void ReleaseAndReraise(int sig) {
    ReleaseAllCommPorts();
    // SA_RESETHAND put the default action back: raising again ends the
    // program the way the signal would have.
    raise(sig);
}

}  // namespace

namespace port_release {

void Register(int fd) noexcept {
    for (auto& slot : gOpenPorts) {
        int expected = 0;
        if (slot.compare_exchange_strong(expected, fd + 1)) return;
    }
}

void Unregister(int fd) noexcept {
    for (auto& slot : gOpenPorts) {
        int expected = fd + 1;
        if (slot.compare_exchange_strong(expected, 0)) return;
    }
}

}  // namespace port_release

int ReleaseAllCommPorts() noexcept {
    int count = 0;
    for (auto& slot : gOpenPorts) {
        int entry = slot.load();
        if (entry == 0) continue;
        int lines = TIOCM_RTS | TIOCM_DTR;
        ioctl(entry - 1, TIOCMBIC, &lines);  // a raw system call, safe here
        ++count;
    }
    return count;
}

void InstallCommPortReleaseOnSignals() {
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                           SIGBUS, SIGILL,  SIGFPE, SIGABRT};
    for (int sig : signals) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) != 0) continue;
        bool hasHandler = (current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL;
        if (hasHandler) continue;
        struct sigaction action {};
        action.sa_handler = ReleaseAndReraise;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(sig, &action, nullptr);
    }
}

}  // namespace vesk
