#pragma once
// Push-to-talk over a rig control link: the radio's CAT port, a rig control
// daemon on the network, or a sound adapter's GPIO pin. The keyer keys
// through it in KEY MODE when the settings choose a method other than the
// serial port's RTS/DTR lines.
//
// Every failure is a CommPortError (description, number, source), so the
// keyer reports a link that fails exactly as it reports a serial port that
// fails. A command the link does not finish within its bound counts as
// failed (kCommErrRigTimeout).

#include <string>
#include <vector>

#include "port/CommPort.h"
#include "port/RigModel.h"
#include "store/KeyerSettings.h"

namespace vesk {

class PttLink {
public:
    virtual ~PttLink() = default;

    // Opens the link for the method and fields of the settings, with the
    // transmitter released; an open link is closed first. Opening may finish
    // in the background: a failure then meets the next SetPtt(true), which
    // tries to open again. Throws CommPortError for settings it cannot use.
    virtual void Open(const PortBlock& settings) = 0;
    // Open was called and Close has not been since (whether or not the
    // radio answered).
    virtual bool IsOpen() const = 0;
    // Keys (true) or releases (false) the transmitter. Keying a link whose
    // opening failed opens it again first; releasing a link that never came
    // up does nothing. Throws CommPortError on a failure or a timeout.
    virtual void SetPtt(bool on) = 0;
    // Releases the transmitter and closes the link; errors are swallowed.
    virtual void Close() noexcept = 0;
    // The radio models the CAT method can key, by manufacturer and then
    // name, for the settings dialog's list.
    virtual std::vector<RigModel> Models() const = 0;
};

// The errors a rig link reports (source "Hamlib"): a command the radio or
// the link refused or failed, one that found no answer within the bound,
// and a keyer without any rig link.
CommPortError RigFailedError(const std::string& description);
CommPortError RigTimeoutError();
CommPortError RigUnavailableError();

}  // namespace vesk
