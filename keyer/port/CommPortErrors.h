#pragma once
// The errors every CommPort adapter raises, with the same texts everywhere.
// Descriptions name the port as "COM3 (/dev/ttyUSB2)" and end without a
// full stop: the keyer puts them into longer messages.

#include <string>

#include "port/CommPort.h"

namespace vesk {

inline constexpr const char* kCommPortErrorSource = "CommPort";

// number: the port number; device: its device path (may be empty);
// detail: the settings text for kCommErrInvalidSettings, the system's text
// of the failure for kCommErrIO.
CommPortError MakeCommPortError(CommPortErrorNumber code, int number, const std::string& device,
                                const std::string& detail = {});

}  // namespace vesk
