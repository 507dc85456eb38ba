#pragma once
// Which serial ports exist and are free: the port list of the program
// settings dialog and the "Select Comm Port" submenu.
//
// A port number exists when its device (through the port map) can be found;
// it is in use when another program holds it. Each test opens the device
// briefly with the serial adapter's own care and closes it at once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/EventHost.h"
#include "port/CommPort.h"

namespace vesk {

// A number as the number-to-text conversion writes it: a blank in front of
// a number that is not negative (" 3", " 0"), a minus sign otherwise.
std::string SignedNumberText(int number);

// One entry of the settings dialog's port list and its item data (the port
// number, or 0 for "<none>" and for a port in use).
struct PortListEntry {
    std::string text;
    int itemData = 0;
    bool operator==(const PortListEntry&) const = default;
};

// The port list: "<none>" first, then in port order one entry per existing
// port, "Comm:  3" for a free one and " 3 - Not Available" for one in use.
// Each entry that names a device ends with two blanks and the device
// ("Comm:  1  /dev/ttyUSB0"), so the operator sees what a number is on this
// machine. The port this object holds open counts as free.
std::vector<PortListEntry> PortListEntries(const CommPort& port);

// The probe list of the submenu: the plain number ("1") for a free port, the
// number with its leading blank and " - Not Available" for a port in use.
// Closes the keying port first (letting pending events run) and leaves it
// closed; busy, when given, is called with true before the probe and false
// after it (the hour-glass pointer).
std::vector<std::string> ProbePorts(CommPort& port, EventHost& host,
                                    const std::function<void(bool)>& busy = {});

inline constexpr int kPortMenuBaseCommand = 2000;

// One item of the "Select Comm Port" submenu.
struct PortMenuItem {
    std::string text;    // "Comm 3"
    int command = 0;     // base + the number
    bool checked = false;
    std::string device;  // the device behind the number, for a tool tip
    bool operator==(const PortMenuItem&) const = default;
};

// The submenu from a probe list: the free ports in list order, the one
// whose number is portNumber checked; ports in use are not offered.
std::vector<PortMenuItem> BuildPortSubmenu(const std::vector<std::string>& probe, int portNumber,
                                           const CommPort& port,
                                           int baseCommand = kPortMenuBaseCommand);

}  // namespace vesk
