/*
 * Builds, without throwing, the errors of a rig link under one source name, each with its own
 * number to tell a timeout from a refusal.
 */
#include "port/PttLink.h"

namespace vesk {

CommPortError RigFailedError(const std::string& description) {
    return CommPortError(description, kCommErrRigFailed, "Hamlib");
}

CommPortError RigTimeoutError() {
    return CommPortError("The rig did not answer within 1 second", kCommErrRigTimeout, "Hamlib");
}

CommPortError RigUnavailableError() {
    return CommPortError("Rig control is not available in this program", kCommErrRigUnavailable,
                         "Hamlib");
}

}  // namespace vesk
