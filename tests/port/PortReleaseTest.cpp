#include "port/PortRelease.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Runs `body` in a child process and returns its wait status.
template <typename Body>
int StatusOfChild(Body body) {
    pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(PortRelease, SignalsStillEndTheProgramAfterTheRelease) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        int status = StatusOfChild([sig] {
            InstallCommPortReleaseOnSignals();
            raise(sig);
            _exit(1);  // not reached when the signal ends the program
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(sig);
        EXPECT_EQ(WTERMSIG(status), sig);
    }
}

void ExitThree(int) {
    _exit(3);
}

TEST(PortRelease, AProgramsOwnHandlersAreLeftAlone) {
    int status = StatusOfChild([] {
        signal(SIGTERM, ExitThree);
        signal(SIGINT, SIG_IGN);
        InstallCommPortReleaseOnSignals();
        raise(SIGINT);  // still ignored
        raise(SIGTERM);
        _exit(1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

}  // namespace
}  // namespace vesk
