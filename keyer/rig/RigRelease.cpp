/*
 * Turns the first ending signal into a request to close while a rig link is open, and otherwise
 * lets the signal end the program. The handler shares the link count and the pipe with normal
 * code.
 */
#include "rig/RigRelease.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "port/PortRelease.h"

namespace vesk {

namespace {

std::atomic<int> gOpenLinks{0};
int gPipe[2] = {-1, -1};
constexpr unsigned kBackstopSeconds = 3;

void AskForClose(int sig) {
    ReleaseAllCommPorts();
    if (gOpenLinks.load() > 0 && gPipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = write(gPipe[1], &byte, 1);
        alarm(kBackstopSeconds);
        return;
    }
    // SA_RESETHAND put the default action back.
    raise(sig);
}

}  // namespace

namespace rig_release {
void LinkOpened() noexcept { ++gOpenLinks; }
void LinkClosed() noexcept { --gOpenLinks; }
int OpenLinks() noexcept { return gOpenLinks.load(); }
}  // namespace rig_release

int InstallRigReleaseOnSignals() {
    if (gPipe[0] >= 0) return gPipe[0];
    // Non-blocking, so that a full pipe cannot hold up the handler's write.
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = AskForClose;
        sigemptyset(&action.sa_mask);
        // SA_NODEFER leaves the signal unblocked in its own handler, so raise takes effect there.
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(sig, &action, nullptr);
    }
    return gPipe[0];
}

}  // namespace vesk
