/*
 * Joins a model's fields into one line, empty ones included.
 */
#include "port/RigModel.h"

namespace vesk {

std::string RigModelText(const RigModel& model) {
    return model.manufacturer + " " + model.name + " (" + std::to_string(model.number) + ")";
}

}  // namespace vesk
