#pragma once
// Dropping the keying lines of every open port when the program is stopped
// from outside, so a signal never leaves the transmitter keyed.
//
// The serial adapters list each port they hold open here. On any way out
// the kernel drops RTS and DTR when the last descriptor closes (the ports
// are opened with hang-up on close), but a handled SIGINT or SIGTERM, or a
// crash that writes a core file first, can keep the process alive for a
// while: these functions drop the lines at once.

namespace vesk {

// Lowers RTS and DTR on every open port. Async-signal-safe: it may be called
// from a signal handler. Returns the number of ports it acted on.
int ReleaseAllCommPorts() noexcept;

// Installs handlers for SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash
// signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) that release all ports
// and then let the signal take its default course. Signals that already have
// a handler are left alone; a program with its own handler calls
// ReleaseAllCommPorts() from it instead.
void InstallCommPortReleaseOnSignals();

namespace port_release {
// Used by the adapters: a descriptor is listed from just after its open
// until just before its close. Async-signal-safe.
void Register(int fd) noexcept;
void Unregister(int fd) noexcept;
}  // namespace port_release

}  // namespace vesk
