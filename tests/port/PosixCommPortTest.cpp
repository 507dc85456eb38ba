// The POSIX adapter on a pseudo-terminal: the test holds the master side
// and the port under test opens the slave side through the port map.

#include "port/PosixCommPort.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "port/PortRelease.h"

namespace vesk {
namespace {

// Gives each test a fresh pseudo-terminal. What the port writes can be read from the master, and
// what is written to the master arrives at the port. The slave path is mapped to COM1, which is
// also the number a new port has selected.
class PtyPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        // The slave cannot be opened until it is unlocked, so this must come before a port uses
        // the path.
        ASSERT_EQ(unlockpt(master), 0);
        // ptsname returns a pointer into a static buffer that a later call may overwrite, so the
        // name is copied into a string.
        slave = ptsname(master);
    }
    void TearDown() override { close(master); }

    CommPortMap Map() const { return CommPortMap({{1, slave}}); }

    // Reads from the master side until `count` characters came or 2 s passed.
    std::string ReadMaster(size_t count) {
        std::string text;
        while (text.size() < count) {
            pollfd p{master, POLLIN, 0};
            // The 2 s limit applies to each wait, so it starts again after every piece that
            // arrives. On a timeout the shorter text is returned and the comparison in the test
            // fails.
            if (poll(&p, 1, 2000) <= 0) break;
            char buf[64];
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
        return text;
    }

    // The slave side's line settings, as the master sees them.
    termios SlaveTermios() const {
        // On Linux, tcgetattr on the master gives the settings of the slave, so the test can look
        // at them without opening the slave a second time.
        termios tio{};
        EXPECT_EQ(tcgetattr(master, &tio), 0);
        return tio;
    }

    // Runs the action and returns the number of the CommPortError it throws, or 0 if it throws
    // nothing. Other exceptions pass through and fail the test.
    static int ErrorNumberOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const CommPortError& e) {
            EXPECT_EQ(e.Source, "CommPort");
            return e.Number;
        }
        return 0;
    }

    int master = -1;
    std::string slave;
};

TEST_F(PtyPortTest, OpensRawAtSpeedZeroSetsTheSpeedBeforeDataAndRoundTrips) {
    PosixCommPort port(Map());
    port.SetCommPort(1);
    port.SetPortOpen(true);
    ASSERT_TRUE(port.PortOpen());

    termios tio = SlaveTermios();
    // Speed B0 asks for the modem lines to be down, so a port that is opened only for keying does
    // not raise them.
    EXPECT_EQ(cfgetospeed(&tio), B0);
    // HUPCL lowers the modem lines on the last close, CLOCAL makes the driver ignore the carrier
    // line, and with CRTSCTS off the driver does not move RTS by itself.
    EXPECT_TRUE(tio.c_cflag & HUPCL);
    EXPECT_TRUE(tio.c_cflag & CLOCAL);
    EXPECT_FALSE(tio.c_cflag & CRTSCTS);
    // With these off, bytes pass at once and unchanged: no waiting for a full line, no echo, no
    // signals from control characters and no rewriting of line ends on output.
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(tio.c_oflag & OPOST);

    port.SetSettings("1200,n,8,1");
    // New settings are only stored at this point; the first output below is what puts 1200 on the
    // line.
    EXPECT_EQ(cfgetospeed(&(tio = SlaveTermios())), B0);

    port.Output("AT\r");
    EXPECT_EQ(ReadMaster(3), "AT\r");
    tio = SlaveTermios();
    EXPECT_EQ(cfgetospeed(&tio), B1200);
    // CSIZE is a mask of several bits, so the masked value is compared as a whole instead of being
    // tested for a single bit.
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(tio.c_cflag & PARENB);
    EXPECT_FALSE(tio.c_cflag & CSTOPB);

    // New settings on the open port apply before the next data. (A
    // pseudo-terminal keeps 8 bits without parity whatever it is told.)
    port.SetSettings("19200,n,8,2");
    port.Output("ATV1Q0\r");
    EXPECT_EQ(ReadMaster(7), "ATV1Q0\r");
    tio = SlaveTermios();
    EXPECT_EQ(cfgetospeed(&tio), B19200);
    EXPECT_TRUE(tio.c_cflag & CSTOPB);

    ASSERT_EQ(write(master, "OK\r\n", 4), 4);
    // Waiting comes before counting, since the bytes may take a moment to pass from the master to
    // the slave.
    ASSERT_TRUE(port.WaitForInput(2000));
    EXPECT_EQ(port.InBufferCount(), 4);
    EXPECT_EQ(port.Input(), "OK\r\n");
    EXPECT_EQ(port.InBufferCount(), 0);
    // Reading an empty buffer on an open port gives an empty text and does not block.
    EXPECT_EQ(port.Input(), "");

    port.SetPortOpen(false);
    EXPECT_FALSE(port.PortOpen());
    // The settings can still be read after the close because the master keeps the terminal alive.
    tio = SlaveTermios();
    EXPECT_EQ(cfgetospeed(&tio), B0) << "the next open must not raise the lines";
    EXPECT_TRUE(tio.c_cflag & HUPCL);
}

TEST_F(PtyPortTest, ReadingWhatArrivedOnAKeyingPortKeepsSpeedZero) {
    PosixCommPort port(Map());
    port.SetPortOpen(true);
    ASSERT_EQ(write(master, "RING\r\n", 6), 6);
    ASSERT_TRUE(port.WaitForInput(2000));
    // Input, unlike output, must not set a data speed, as leaving B0 could raise the lines of a
    // port that is used for keying.
    EXPECT_EQ(port.Input(), "RING\r\n");
    termios tio = SlaveTermios();
    EXPECT_EQ(cfgetospeed(&tio), B0);
}

TEST_F(PtyPortTest, DescriptorIsNotInheritedByStartedPrograms) {
    PosixCommPort port(Map());
    port.SetPortOpen(true);
    int found = 0;
    // The entries of this folder are links from each open descriptor of the process to its file,
    // so the port's descriptor can be found by the slave path without asking the port for it.
    DIR* dir = opendir("/proc/self/fd");
    ASSERT_NE(dir, nullptr);
    while (dirent* entry = readdir(dir)) {
        int fd = atoi(entry->d_name);
        char target[256] = {};
        std::string link = std::string("/proc/self/fd/") + entry->d_name;
        // readlink adds no closing zero. The array starts zeroed and one byte is held back, so the
        // text stays terminated.
        ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0 || slave != target) continue;
        ++found;
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
    closedir(dir);
    // Exactly one match also shows that opening left no second descriptor on the device.
    EXPECT_EQ(found, 1);
}

TEST_F(PtyPortTest, APseudoTerminalHasNoModemLines) {
    PosixCommPort port(Map());
    port.SetPortOpen(true);
    try {
        port.SetRTSEnable(true);
        ADD_FAILURE() << "RTS raised on a pseudo-terminal";
    } catch (const CommPortError& e) {
        EXPECT_EQ(e.Number, kCommErrNoModemLines);
        EXPECT_EQ(e.Description,
                  "COM1 (" + slave + ") has no modem control lines (RTS, DTR, CTS, DSR)");
    }
    // The failed raise must not leave the enable set.
    EXPECT_FALSE(port.RTSEnable());
    EXPECT_EQ(ErrorNumberOf([&] { port.SetDTREnable(true); }), kCommErrNoModemLines);
    // Lowering and reading need no lines: nothing is raised, nothing can rise.
    EXPECT_NO_THROW(port.SetRTSEnable(false));
    EXPECT_NO_THROW(port.SetDTREnable(false));
    // Without modem lines the inputs read as false on an open port; the error is kept for closed
    // ports.
    EXPECT_FALSE(port.CTSHolding());
    EXPECT_FALSE(port.DSRHolding());
    EXPECT_TRUE(port.PortOpen());
}

TEST_F(PtyPortTest, ASecondOpenOfTheSamePortReadsAsInUse) {
    PosixCommPort first(Map()), second(Map());
    first.SetPortOpen(true);
    try {
        // Both ports belong to this one process, so the refusal cannot rest on telling processes
        // apart.
        second.SetPortOpen(true);
        ADD_FAILURE() << "opened twice";
    } catch (const CommPortError& e) {
        EXPECT_EQ(e.Number, kCommErrPortInUse);
        EXPECT_EQ(e.Description, "COM1 (" + slave + ") is in use by another program");
    }
    EXPECT_FALSE(second.PortOpen());
    EXPECT_EQ(second.ProbePort(1), PortPresence::InUse);
    // A probe of the port that the object holds itself must not take its own claim for that of
    // another program.
    EXPECT_EQ(first.ProbePort(1), PortPresence::Free) << "its own port";

    // The holder is not disturbed by the refused open.
    first.Output("X");
    EXPECT_EQ(ReadMaster(1), "X");

    first.SetPortOpen(false);
    // Closing gives up the claim completely, so the port that was refused before can now open.
    EXPECT_NO_THROW(second.SetPortOpen(true));
}

TEST_F(PtyPortTest, AnotherProgramsAdvisoryLockMakesThePortInUse) {
    int other = open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    // The lock is advisory: it does not stop an open call by itself, so the port has to try for
    // the lock to notice the other holder.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    PosixCommPort port(Map());
    EXPECT_EQ(ErrorNumberOf([&] { port.SetPortOpen(true); }), kCommErrPortInUse);
    // Closing the last descriptor of that opening releases its lock, and the same port object then
    // succeeds.
    close(other);
    EXPECT_NO_THROW(port.SetPortOpen(true));
}

// A program that claims the port only with TIOCEXCL keeps out every
// unprivileged program; the check runs in a child without CAP_SYS_ADMIN,
// which would let it past.
TEST_F(PtyPortTest, AnotherProgramsExclusiveModeMakesThePortInUse) {
    int other = open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    ASSERT_EQ(ioctl(other, TIOCEXCL), 0);
    // The map is built before the fork, so the child only needs its own copy.
    CommPortMap map = Map();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on each path, so it does not run the test's teardown or go on
    // with other tests. The codes tell the steps apart: 10 and 11 for the capability calls, 12 for
    // a different port error, 13 for an opening that succeeded.
    if (child == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) != 0) _exit(10);
        // Capabilities are stored in words of 32 bits. CAP_SYS_ADMIN is number 21, so this clears
        // bit 21 of the first word, in the effective set that the kernel checks.
        data[CAP_SYS_ADMIN / 32].effective &= ~(1u << (CAP_SYS_ADMIN % 32));
        if (syscall(SYS_capset, &header, data) != 0) _exit(11);
        PosixCommPort port(map);
        try {
            port.SetPortOpen(true);
        } catch (const CommPortError& e) {
            _exit(e.Number == kCommErrPortInUse ? 0 : 12);
        }
        _exit(13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The descriptor has to stay open until the child has ended, because exclusive mode matters
    // only while the terminal is held open.
    close(other);
}

TEST_F(PtyPortTest, OpenFailuresCarryClearErrors) {
    // mkstemp fills in the name in place and creates an ordinary file, whose content shows later
    // whether the refused opening changed it.
    char fileName[] = "/tmp/vesk-port-XXXXXX";
    int file = mkstemp(fileName);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, "keep", 4), 4);
    close(file);

    const struct {
        int number;
        std::string device;
        int error;
        std::string description;
    } cases[] = {
        {1, "/nonexistent/ttyUSB0", kCommErrPortAbsent,
         "COM1 (/nonexistent/ttyUSB0) does not exist"},
        {1, fileName, kCommErrNotSerialPort,
         "COM1 (" + std::string(fileName) + ") is not a serial port"},
        {1, "/dev/null", kCommErrNotSerialPort, "COM1 (/dev/null) is not a serial port"},
        {0, "", kCommErrInvalidPortNumber, "Port number 0 is outside 1 to 16"},
        {17, "", kCommErrInvalidPortNumber, "Port number 17 is outside 1 to 16"},
    };
    for (const auto& c : cases) {
        // The device is entered under number 1 in each case; the cases 0 and 17 fail on the
        // selected number before a path matters.
        PosixCommPort port(CommPortMap({{1, c.device}}));
        port.SetCommPort(c.number);
        try {
            port.SetPortOpen(true);
            ADD_FAILURE() << c.device << " opened";
        } catch (const CommPortError& e) {
            EXPECT_EQ(e.Number, c.error) << c.device;
            EXPECT_EQ(e.Description, c.description);
        }
        EXPECT_FALSE(port.PortOpen());
        // For the file and for /dev/null the probe reports absent although the path exists: what
        // is not a serial port does not count as one.
        EXPECT_EQ(port.ProbePort(1), PortPresence::Absent) << c.device;
    }
    std::ifstream in(fileName);
    std::stringstream kept;
    kept << in.rdbuf();
    // The content is unchanged, so the attempt neither truncated the file nor wrote to it.
    EXPECT_EQ(kept.str(), "keep");
    unlink(fileName);
}

TEST_F(PtyPortTest, DataAndInputsOfAClosedPortAndBadSettingsAreErrors) {
    PosixCommPort port(Map());
    EXPECT_EQ(ErrorNumberOf([&] { port.Output("AT\r"); }), kCommErrPortNotOpen);
    EXPECT_EQ(ErrorNumberOf([&] { port.Input(); }), kCommErrPortNotOpen);
    EXPECT_EQ(ErrorNumberOf([&] { port.InBufferCount(); }), kCommErrPortNotOpen);
    EXPECT_EQ(ErrorNumberOf([&] { port.CTSHolding(); }), kCommErrPortNotOpen);
    EXPECT_EQ(ErrorNumberOf([&] { port.DSRHolding(); }), kCommErrPortNotOpen);
    EXPECT_EQ(ErrorNumberOf([&] { port.SetSettings("1200,n,8"); }), kCommErrInvalidSettings);
    // The refused text leaves the settings a new port starts with.
    EXPECT_EQ(port.Settings(), "9600,n,8,1");
    // Enables may be set while closed; opening a pseudo-terminal with them on
    // works, as it has nothing to raise.
    port.SetRTSEnable(true);
    EXPECT_TRUE(port.RTSEnable());
    EXPECT_NO_THROW(port.SetPortOpen(true));
}

TEST_F(PtyPortTest, OpenPortsAreListedForReleaseOnSignals) {
    // The count covers the whole process, so the test compares against the number found at the
    // start instead of assuming 0.
    int before = ReleaseAllCommPorts();
    {
        PosixCommPort a(Map());
        a.SetPortOpen(true);
        // Releasing returns how many ports are listed and keeps them listed: the later calls still
        // count this one.
        EXPECT_EQ(ReleaseAllCommPorts(), before + 1);

        // A second terminal is needed, since a second port on the first one would be refused as in
        // use.
        int master2 = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master2, 0);
        grantpt(master2);
        unlockpt(master2);
        PosixCommPort b(CommPortMap({{2, ptsname(master2)}}));
        b.SetCommPort(2);
        b.SetPortOpen(true);
        EXPECT_EQ(ReleaseAllCommPorts(), before + 2);
        b.SetPortOpen(false);
        // An explicit close takes the port off the list at once, without waiting for the object to
        // be destroyed.
        EXPECT_EQ(ReleaseAllCommPorts(), before + 1);
        close(master2);
    }  // a closes on destruction
    EXPECT_EQ(ReleaseAllCommPorts(), before);
}

}  // namespace
}  // namespace vesk
