#pragma once
// Which operating-system device each keyer port number (COM1 to COM16)
// opens. A fixed table gives every number a device; the settings file can
// name another device for any number in its own section, for example
//   [PORT-MAP-SECTION]
//   COM1=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0
//
// The table:
//   COM1  to COM8   /dev/ttyUSB0 to /dev/ttyUSB7   (USB serial adapters)
//   COM9  to COM12  /dev/ttyACM0 to /dev/ttyACM3   (USB modem-class devices)
//   COM13 to COM16  /dev/ttyS0   to /dev/ttyS3     (built-in serial ports)

#include <map>
#include <string>

#include "port/CommPort.h"

namespace vesk {

// Section and key prefix of the overrides in the settings file.
inline constexpr const char* kPortMapSection = "PORT-MAP-SECTION";
inline constexpr const char* kPortMapKeyPrefix = "COM";

class CommPortMap {
public:
    // The fixed table alone.
    CommPortMap() = default;
    // The table with the given numbers pointing elsewhere. Numbers outside
    // 1..16 and values that are not absolute paths are left out.
    explicit CommPortMap(const std::map<int, std::string>& overrides);

    // The device of a port number; empty for a number outside 1..16.
    std::string DevicePath(int number) const;
    bool IsOverridden(int number) const { return overrides_.count(number) != 0; }
    const std::map<int, std::string>& Overrides() const { return overrides_; }

    // The fixed table's device of a number; empty outside 1..16.
    static std::string DefaultDevicePath(int number);

    // Overrides from the keys of the map section ("COM1" ... "COM16", any
    // case, blanks around values removed). Other keys are left out.
    static std::map<int, std::string> OverridesFromKeys(
        const std::map<std::string, std::string>& keyValues);

    // The table with the overrides of a settings file's map section. A
    // missing or unreadable file or section gives the fixed table; the file
    // is never created.
    static CommPortMap FromSettingsFile(const std::string& iniFile);

private:
    std::map<int, std::string> overrides_;
};

// "COM3 (/dev/ttyUSB2)": how messages name a port.
std::string DescribeCommPort(int number, const std::string& devicePath);

}  // namespace vesk
