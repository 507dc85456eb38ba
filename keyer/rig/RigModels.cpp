#include "rig/RigModels.h"

#include <algorithm>
#include <tuple>

#include "rig/HamlibLibrary.h"

namespace vesk {

namespace {

int AddModel(const struct rig_caps* caps, rig_ptr_t data) {
    auto* models = static_cast<std::vector<RigModel>*>(data);
    models->push_back({static_cast<int>(caps->rig_model), caps->mfg_name ? caps->mfg_name : "",
                       caps->model_name ? caps->model_name : ""});
    return 1;  // go on
}

}  // namespace

std::vector<RigModel> HamlibRigModels() {
    std::vector<RigModel> models;
    // Without Hamlib there is no model to list; keying through it says why.
    const HamlibFunctions* hamlib = Hamlib();
    if (hamlib == nullptr) return models;
    hamlib->list_foreach(AddModel, &models);
    std::sort(models.begin(), models.end(), [](const RigModel& a, const RigModel& b) {
        return std::tie(a.manufacturer, a.name, a.number) <
               std::tie(b.manufacturer, b.name, b.number);
    });
    return models;
}

}  // namespace vesk
