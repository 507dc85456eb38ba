#include "rig/HamlibLibrary.h"

#include <mutex>

#include "platform/RuntimeLibrary.h"

namespace vesk {

namespace {

template <class F>
bool Find(void* library, const char* name, F& slot, std::string& why) {
    return runtime_library::Find(library, "Hamlib", name, slot, why);
}

struct Loaded {
    HamlibFunctions functions{};
    bool ok = false;
    std::string why;
};

}  // namespace

bool LoadHamlib(const char* file, HamlibFunctions& f, std::string& why) {
    // Never closed: its rigs and threads live as long as the keyer.
    void* library = runtime_library::Open(file, "Hamlib", why);
    if (library == nullptr) return false;
    const bool found = Find(library, "rig_set_debug", f.set_debug, why) &&
                       Find(library, "rig_load_all_backends", f.load_all_backends, why) &&
                       Find(library, "rig_list_foreach", f.list_foreach, why) &&
                       Find(library, "rig_get_caps", f.get_caps, why) &&
                       Find(library, "rig_init", f.init, why) &&
                       Find(library, "rig_token_lookup", f.token_lookup, why) &&
                       Find(library, "rig_set_conf", f.set_conf, why) &&
                       Find(library, "rig_open", f.open, why) &&
                       Find(library, "rig_set_ptt", f.set_ptt, why) &&
                       Find(library, "rig_get_ptt", f.get_ptt, why) &&
                       Find(library, "rig_close", f.close, why) &&
                       Find(library, "rig_cleanup", f.cleanup, why) &&
                       Find(library, "rigerror2", f.error_text, why);
    if (!found) return false;
    // Hamlib writes its trace to standard error unless told not to.
    f.set_debug(RIG_DEBUG_NONE);
    f.load_all_backends();
    return true;
}

const HamlibFunctions* Hamlib(std::string* why) {
    static std::once_flag once;
    static Loaded loaded;
    // The library's file name is the one the build found (its soname), so
    // the keyer runs with the Hamlib it was built against.
    std::call_once(once, [] {
        loaded.ok = LoadHamlib(VESK_HAMLIB_SONAME, loaded.functions, loaded.why);
    });
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace vesk
