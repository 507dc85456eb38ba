#include "rig/HamlibLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace vesk {

namespace {

struct Loaded {
    HamlibFunctions functions{};
    bool ok = false;
    std::string why;
};

template <class F>
bool Find(void* library, const char* name, F& slot, std::string& why) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (slot == nullptr) why = std::string("Hamlib has no function ") + name;
    return slot != nullptr;
}

Loaded Load() {
    Loaded l;
    // The library's file name is the one the build found (its soname), so
    // the keyer runs with the Hamlib it was built against. Never closed: its
    // rigs and threads live as long as the keyer.
    void* library = dlopen(VESK_HAMLIB_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        l.why = std::string("Hamlib cannot be loaded: ") + (error ? error : VESK_HAMLIB_SONAME);
        return l;
    }
    HamlibFunctions& f = l.functions;
    l.ok = Find(library, "rig_set_debug", f.set_debug, l.why) &&
           Find(library, "rig_load_all_backends", f.load_all_backends, l.why) &&
           Find(library, "rig_list_foreach", f.list_foreach, l.why) &&
           Find(library, "rig_get_caps", f.get_caps, l.why) &&
           Find(library, "rig_init", f.init, l.why) &&
           Find(library, "rig_token_lookup", f.token_lookup, l.why) &&
           Find(library, "rig_set_conf", f.set_conf, l.why) &&
           Find(library, "rig_open", f.open, l.why) &&
           Find(library, "rig_set_ptt", f.set_ptt, l.why) &&
           Find(library, "rig_get_ptt", f.get_ptt, l.why) &&
           Find(library, "rig_close", f.close, l.why) &&
           Find(library, "rig_cleanup", f.cleanup, l.why) &&
           Find(library, "rigerror2", f.error_text, l.why);
    if (l.ok) {
        // Hamlib writes its trace to standard error unless told not to.
        f.set_debug(RIG_DEBUG_NONE);
        f.load_all_backends();
    }
    return l;
}

}  // namespace

const HamlibFunctions* Hamlib(std::string* why) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace vesk
