#pragma once
// The rig models Hamlib knows, for the settings dialog's searchable list.

#include <string>
#include <vector>

namespace vesk {

struct RigModel {
    int number = 0;            // Hamlib's model number (IO-RIG-MODEL)
    std::string manufacturer;  // "Icom"
    std::string name;          // "IC-7300"
};

// Every model, by manufacturer and then name.
std::vector<RigModel> HamlibRigModels();

// "Icom IC-7300 (3073)": the text the dialog lists for a model.
std::string RigModelText(const RigModel& model);

}  // namespace vesk
