#pragma once
// Hamlib, loaded the first time a rig link or the rig model list needs it.
//
// Most stations key through the serial port and never use Hamlib, yet
// linking it makes every start-up load it with its own libraries and
// relocate its thousands of rig descriptions (about a third of what the
// keyer's window toolkit costs). So the keyer opens it with dlopen at first
// use and calls it through this table of its functions.

#include <hamlib/rig.h>

#include <string>

namespace vesk {

struct HamlibFunctions {
    decltype(&::rig_set_debug) set_debug;
    decltype(&::rig_load_all_backends) load_all_backends;
    decltype(&::rig_list_foreach) list_foreach;
    decltype(&::rig_get_caps) get_caps;
    decltype(&::rig_init) init;
    decltype(&::rig_token_lookup) token_lookup;
    decltype(&::rig_set_conf) set_conf;
    decltype(&::rig_open) open;
    decltype(&::rig_set_ptt) set_ptt;
    decltype(&::rig_get_ptt) get_ptt;
    decltype(&::rig_close) close;
    decltype(&::rig_cleanup) cleanup;
    decltype(&::rigerror2) error_text;
};

// Opens the library `file` and finds Hamlib's functions in it (then
// silences Hamlib's trace and registers its rig backends); false with the
// reason in `why` when it cannot be opened or lacks one of them.
bool LoadHamlib(const char* file, HamlibFunctions& functions, std::string& why);

// Hamlib's functions, its rig backends registered and its trace silenced;
// null when the library cannot be loaded or lacks a function, with the
// reason in `why` (a line for the operator). The first call loads it (once,
// whatever the thread); later calls return at once.
const HamlibFunctions* Hamlib(std::string* why = nullptr);

}  // namespace vesk
