#include "port/PosixCommPort.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "port/CommPortErrors.h"
#include "port/CommSettings.h"
#include "port/PortRelease.h"

namespace vesk {

namespace {

constexpr int kBothLines = TIOCM_RTS | TIOCM_DTR;
constexpr int kOutputTimeoutMs = 2000;

// Errors that mean "this device has no modem-control lines" (a
// pseudo-terminal, some virtual ports).
bool NoModemLinesError(int err) {
    return err == ENOTTY || err == EINVAL;
}

speed_t SpeedConstant(int speed) {
    switch (speed) {
        case 110:
            return B110;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        case 230400:
            return B230400;
    }
    return B9600;
}

// Whether a character device is a terminal, judged before opening it:
// opening some other devices has effects of its own. Pseudo-terminal
// slaves have no entry in /sys; every other terminal device is in the tty
// class there. Without /sys the check after opening (isatty) decides.
bool TerminalDevice(dev_t device) {
    const unsigned maj = major(device), min = minor(device);
    if (maj >= 136 && maj <= 143) return true;
    struct stat sys {};
    if (stat("/sys/dev/char", &sys) != 0) return true;
    const std::string entry =
        "/sys/dev/char/" + std::to_string(maj) + ":" + std::to_string(min) + "/subsystem";
    char target[256] = {};
    ssize_t n = readlink(entry.c_str(), target, sizeof target - 1);
    if (n <= 0) return false;
    std::string subsystem(target, static_cast<size_t>(n));
    return subsystem.size() >= 4 && subsystem.compare(subsystem.size() - 4, 4, "/tty") == 0;
}

struct OpenedDevice {
    int fd = -1;
    bool hasModemLines = true;
};

// Leaves the port as the next open should find it: both lines low, no
// data pending, speed 0 (so the kernel does not raise the lines when it is
// opened again) and hang-up on close. Errors are ignored: the descriptor is
// closed in any case.
void CloseDevice(int fd) noexcept {
    port_release::Unregister(fd);
    int lines = kBothLines;
    ioctl(fd, TIOCMBIC, &lines);
    tcflush(fd, TCIOFLUSH);
    struct termios tio {};
    if (tcgetattr(fd, &tio) == 0) {
        cfsetispeed(&tio, B0);
        cfsetospeed(&tio, B0);
        tio.c_cflag |= HUPCL | CLOCAL;
        tcsetattr(fd, TCSANOW, &tio);
    }
    close(fd);
}

// Closes a descriptor that turned out not to be ours to use, touching
// nothing of the port.
void Abandon(int fd) noexcept {
    close(fd);
}

// Opens, claims and quiets the device of port `number`.
OpenedDevice OpenDevice(int number, const std::string& path) {
    if (number < kFirstCommPort || number > kLastCommPort || path.empty())
        throw MakeCommPortError(kCommErrInvalidPortNumber, number, path);

    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        int err = errno;
        if (err == EACCES) throw MakeCommPortError(kCommErrNoPermission, number, path);
        throw MakeCommPortError(kCommErrPortAbsent, number, path);
    }
    if (!S_ISCHR(st.st_mode) || !TerminalDevice(st.st_rdev))
        throw MakeCommPortError(kCommErrNotSerialPort, number, path);

    // The kernel raises RTS and DTR inside this open when the port's speed
    // is not 0; CloseDevice leaves it at 0 so that this does not happen.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        switch (err) {
            case ENOENT:
            case ENXIO:
            case ENODEV:
                throw MakeCommPortError(kCommErrPortAbsent, number, path);
            case EBUSY:
                throw MakeCommPortError(kCommErrPortInUse, number, path);
            case EACCES:
            case EPERM:
                throw MakeCommPortError(kCommErrNoPermission, number, path);
            default:
                throw MakeCommPortError(kCommErrIO, number, path, std::strerror(err));
        }
    }
    if (!isatty(fd)) {
        Abandon(fd);
        throw MakeCommPortError(kCommErrNotSerialPort, number, path);
    }
    // Another program may hold the port with only the advisory lock (or be
    // privileged past TIOCEXCL): then its lines are not ours to touch.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        Abandon(fd);
        if (err == EWOULDBLOCK) throw MakeCommPortError(kCommErrPortInUse, number, path);
        throw MakeCommPortError(kCommErrIO, number, path, std::strerror(err));
    }

    OpenedDevice device;
    device.fd = fd;
    int lines = kBothLines;
    if (ioctl(fd, TIOCMBIC, &lines) != 0) {
        int err = errno;
        if (NoModemLinesError(err)) {
            device.hasModemLines = false;
        } else {
            // A serial port name with no hardware behind it answers every
            // line request with an I/O error.
            Abandon(fd);
            if (err == EIO) throw MakeCommPortError(kCommErrPortAbsent, number, path);
            throw MakeCommPortError(kCommErrIO, number, path, std::strerror(err));
        }
    }
    port_release::Register(fd);
    ioctl(fd, TIOCEXCL);

    // Raw bytes, no flow control, no carrier wait, hang-up on close, and
    // speed 0 until data is to flow.
    struct termios tio {};
    if (tcgetattr(fd, &tio) != 0) {
        int err = errno;
        CloseDevice(fd);
        throw MakeCommPortError(kCommErrIO, number, path, std::strerror(err));
    }
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD | HUPCL;
    tio.c_cflag &= ~CRTSCTS;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B0);
    cfsetospeed(&tio, B0);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        int err = errno;
        CloseDevice(fd);
        throw MakeCommPortError(kCommErrIO, number, path, std::strerror(err));
    }
    return device;
}

}  // namespace

PosixCommPort::PosixCommPort(CommPortMap map) : map_(std::move(map)) {}

PosixCommPort::~PosixCommPort() {
    Close();
}

void PosixCommPort::Fail(CommPortErrorNumber code, int err) const {
    if (fd_ >= 0)
        throw MakeCommPortError(code, openNumber_, device_, err ? std::strerror(err) : "");
    throw MakeCommPortError(code, number_, map_.DevicePath(number_), err ? std::strerror(err) : "");
}

void PosixCommPort::Close() noexcept {
    if (fd_ < 0) return;
    CloseDevice(fd_);
    fd_ = -1;
    device_.clear();
}

void PosixCommPort::SetPortOpen(bool open) {
    if (open == PortOpen()) return;
    if (!open) {
        Close();
        return;
    }
    std::string path = map_.DevicePath(number_);
    OpenedDevice device = OpenDevice(number_, path);
    fd_ = device.fd;
    openNumber_ = number_;
    device_ = path;
    hasModemLines_ = device.hasModemLines;
    settingsApplied_ = false;
    // Raise what the enables ask for. A device without lines has nothing to
    // raise; that shows when a line is switched on later.
    int raise = (rtsEnable_ ? TIOCM_RTS : 0) | (dtrEnable_ ? TIOCM_DTR : 0);
    if (raise && hasModemLines_ && ioctl(fd_, TIOCMBIS, &raise) != 0) {
        int err = errno;
        Close();
        Fail(kCommErrIO, err);
    }
}

void PosixCommPort::SetLine(int line, bool on, bool& enable) {
    if (fd_ >= 0) {
        if (!hasModemLines_) {
            if (on) Fail(kCommErrNoModemLines);
        } else {
            int bits = line;
            if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) != 0) {
                int err = errno;
                if (NoModemLinesError(err)) {
                    hasModemLines_ = false;
                    if (on) Fail(kCommErrNoModemLines);
                } else {
                    Fail(kCommErrIO, err);
                }
            }
        }
    }
    enable = on;
}

void PosixCommPort::SetRTSEnable(bool on) {
    SetLine(TIOCM_RTS, on, rtsEnable_);
}
void PosixCommPort::SetDTREnable(bool on) {
    SetLine(TIOCM_DTR, on, dtrEnable_);
}

bool PosixCommPort::ModemInput(int line) const {
    if (fd_ < 0) Fail(kCommErrPortNotOpen);
    if (!hasModemLines_) return false;
    int bits = 0;
    if (ioctl(fd_, TIOCMGET, &bits) != 0) {
        int err = errno;
        if (NoModemLinesError(err)) return false;
        Fail(kCommErrIO, err);
    }
    return (bits & line) != 0;
}

bool PosixCommPort::CTSHolding() const {
    return ModemInput(TIOCM_CTS);
}
bool PosixCommPort::DSRHolding() const {
    return ModemInput(TIOCM_DSR);
}

void PosixCommPort::SetSettings(const std::string& settings) {
    if (!ParseCommSettings(settings))
        throw MakeCommPortError(kCommErrInvalidSettings, number_, device_, settings);
    settings_ = settings;
    settingsChosen_ = true;
    settingsApplied_ = false;
}

void PosixCommPort::ApplySettingsBeforeData() {
    if (settingsApplied_) return;
    CommLineSettings s = *ParseCommSettings(settings_);
    struct termios tio {};
    if (tcgetattr(fd_, &tio) != 0) Fail(kCommErrIO, errno);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    tio.c_cflag |= s.dataBits == 5 ? CS5 : s.dataBits == 6 ? CS6 : s.dataBits == 7 ? CS7 : CS8;
    if (s.parity != 'n') tio.c_cflag |= PARENB;
    if (s.parity == 'o') tio.c_cflag |= PARODD;
    if (s.stopBits == 2) tio.c_cflag |= CSTOPB;
    cfsetispeed(&tio, SpeedConstant(s.speed));
    cfsetospeed(&tio, SpeedConstant(s.speed));
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) Fail(kCommErrIO, errno);
    // Leaving speed 0 makes the kernel raise both lines: put back at once
    // the ones whose enables are off.
    int drop = (rtsEnable_ ? 0 : TIOCM_RTS) | (dtrEnable_ ? 0 : TIOCM_DTR);
    if (drop && hasModemLines_) ioctl(fd_, TIOCMBIC, &drop);
    settingsApplied_ = true;
}

void PosixCommPort::Output(const std::string& text) {
    if (fd_ < 0) Fail(kCommErrPortNotOpen);
    ApplySettingsBeforeData();
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) Fail(kCommErrIO, errno);
        struct pollfd p {
            fd_, POLLOUT, 0
        };
        int ready = poll(&p, 1, kOutputTimeoutMs);
        if (ready == 0) Fail(kCommErrIO, ETIMEDOUT);
        if (ready < 0 && errno != EINTR) Fail(kCommErrIO, errno);
    }
}

std::string PosixCommPort::Input() {
    if (fd_ < 0) Fail(kCommErrPortNotOpen);
    // Reading what has arrived needs no speed change (which would raise the
    // lines for a moment) unless a speed was asked for.
    if (settingsChosen_) ApplySettingsBeforeData();
    std::string text;
    char buffer[512];
    while (true) {
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && text.empty()) Fail(kCommErrIO, errno);
        return text;
    }
}

int PosixCommPort::InBufferCount() const {
    if (fd_ < 0) Fail(kCommErrPortNotOpen);
    int count = 0;
    if (ioctl(fd_, FIONREAD, &count) != 0) Fail(kCommErrIO, errno);
    return count;
}

bool PosixCommPort::WaitForInput(int timeoutMs) const {
    if (fd_ < 0) return false;
    struct pollfd p {
        fd_, POLLIN, 0
    };
    int ready;
    do {
        ready = poll(&p, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (p.revents & POLLIN);
}

PortPresence PosixCommPort::ProbePort(int number) const {
    if (fd_ >= 0 && map_.DevicePath(number) == device_) return PortPresence::Free;
    try {
        OpenedDevice device = OpenDevice(number, map_.DevicePath(number));
        CloseDevice(device.fd);
        return PortPresence::Free;
    } catch (const CommPortError& e) {
        if (e.Number == kCommErrPortInUse || e.Number == kCommErrNoPermission)
            return PortPresence::InUse;
        return PortPresence::Absent;
    }
}

}  // namespace vesk
