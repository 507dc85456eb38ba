#pragma once
// A radio model a rig control link can key, as the settings dialog lists it.

#include <string>

namespace vesk {

struct RigModel {
    int number = 0;            // the rig library's model number (IO-RIG-MODEL)
    std::string manufacturer;  // "Icom"
    std::string name;          // "IC-7300"
};

// "Icom IC-7300 (3073)": the text the dialog lists for a model.
std::string RigModelText(const RigModel& model);

}  // namespace vesk
