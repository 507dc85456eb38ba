/*
 * Asks the port adapter about each port number in the supported range and turns the answers into
 * the dialog's list or the submenu. The dialog's list is built in one pass, but the submenu takes
 * two: ProbePorts writes free and busy ports as differently shaped texts, and BuildPortSubmenu
 * tells them apart by that shape alone. A change to either text form must therefore be made on
 * both sides.
 */
#include "port/PortDiscovery.h"

#include <cctype>

namespace vesk {

namespace {

std::string WithDevice(std::string text, const std::string& device) {
    if (!device.empty()) text += "  " + device;
    return text;
}

bool PlainNumber(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// An error counts as an absent port, so one bad device does not end the scan of the others.
PortPresence Probe(const CommPort& port, int number) {
    try {
        return port.ProbePort(number);
    } catch (const CommPortError&) {
        return PortPresence::Absent;
    }
}

}  // namespace

std::string SignedNumberText(int number) {
    return (number < 0 ? "" : " ") + std::to_string(number);
}

std::vector<PortListEntry> PortListEntries(const CommPort& port) {
    std::vector<PortListEntry> entries{{"<none>", 0}};
    for (int n = kFirstCommPort; n <= kLastCommPort; ++n) {
        switch (Probe(port, n)) {
            case PortPresence::Free:
                entries.push_back({WithDevice("Comm: " + SignedNumberText(n), port.DevicePath(n)), n});
                break;
            case PortPresence::InUse:
                entries.push_back(
                    {WithDevice(SignedNumberText(n) + " - Not Available", port.DevicePath(n)), 0});
                break;
            case PortPresence::Absent:
                break;
        }
    }
    return entries;
}

std::vector<std::string> ProbePorts(CommPort& port, EventHost& host,
                                    const std::function<void(bool)>& busy) {
    try {
        if (port.PortOpen()) {
            port.SetPortOpen(false);
            host.ProcessPendingEvents();
        }
    } catch (const CommPortError&) {
    }
    if (busy) busy(true);
    std::vector<std::string> list;
    for (int n = kFirstCommPort; n <= kLastCommPort; ++n) {
        switch (Probe(port, n)) {
            case PortPresence::Free:
                list.push_back(std::to_string(n));
                break;
            case PortPresence::InUse:
                list.push_back(SignedNumberText(n) + " - Not Available");
                break;
            case PortPresence::Absent:
                break;
        }
    }
    // Reached even when a port's probe raises a port error, since Probe catches it, so the busy
    // state is ended.
    if (busy) busy(false);
    return list;
}

std::vector<PortMenuItem> BuildPortSubmenu(const std::vector<std::string>& probe, int portNumber,
                                           const CommPort& port, int baseCommand) {
    std::vector<PortMenuItem> items;
    for (const std::string& entry : probe) {
        // Busy ports drop out here, as " 3 - Not Available" is not all digits. The length limit
        // keeps std::stoi within range.
        if (!PlainNumber(entry) || entry.size() > 2) continue;
        const int n = std::stoi(entry);
        // For entry "3" and base 2000 the command is 2003. The check mark compares texts, which
        // works because ProbePorts writes free ports with std::to_string too.
        items.push_back({"Comm " + entry, baseCommand + n, entry == std::to_string(portNumber),
                         port.DevicePath(n)});
    }
    return items;
}

}  // namespace vesk
