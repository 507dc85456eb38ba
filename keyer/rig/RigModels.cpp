#include "rig/RigModels.h"

#include <hamlib/rig.h>

#include <algorithm>
#include <mutex>
#include <tuple>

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
    static std::once_flag once;
    std::call_once(once, [] {
        rig_set_debug(RIG_DEBUG_NONE);
        rig_load_all_backends();
    });
    std::vector<RigModel> models;
    rig_list_foreach(AddModel, &models);
    std::sort(models.begin(), models.end(), [](const RigModel& a, const RigModel& b) {
        return std::tie(a.manufacturer, a.name, a.number) <
               std::tie(b.manufacturer, b.name, b.number);
    });
    return models;
}

}  // namespace vesk
