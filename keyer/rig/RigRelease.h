#pragma once
// Releasing a rig link's transmitter when the program is told to end by
// SIGINT, SIGTERM or SIGHUP.
//
// A radio keyed over CAT or a rigctld is released by a command, which a
// signal handler cannot send. While a rig link is open, these signals
// therefore ask the program to close the normal way (which releases the
// transmitter and closes the link): the handler drops the serial keying
// lines, writes a byte to a pipe the program watches, and sets a 3-second
// alarm that ends the program should the orderly close not come. A second
// signal of the same kind ends the program at once. While no rig link is
// open the signals end the program as before, after dropping the serial
// keying lines.

namespace vesk {

// Installs the handlers (before InstallCommPortReleaseOnSignals, which then
// leaves these signals alone). Returns the pipe's reading end: readable once
// a signal asked for the close.
int InstallRigReleaseOnSignals();

namespace rig_release {
// Kept by the rig links: how many are open now. Async-signal-safe.
void LinkOpened() noexcept;
void LinkClosed() noexcept;
int OpenLinks() noexcept;
}  // namespace rig_release

}  // namespace vesk
