#pragma once
// The rig models Hamlib knows, for the settings dialog's searchable list.

#include <vector>

#include "port/RigModel.h"

namespace vesk {

// Every model, by manufacturer and then name.
std::vector<RigModel> HamlibRigModels();

}  // namespace vesk
