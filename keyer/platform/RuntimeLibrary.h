#pragma once
// A shared library opened at run time (dlopen) and its functions looked up
// by name into typed pointers, for libraries a start-up need not load.

#include <dlfcn.h>

#include <string>

namespace vesk::runtime_library {

// Opens `file` (a soname), never to be closed; null with the reason in
// `why` ("<what> cannot be loaded: ...") when it cannot be.
inline void* Open(const char* file, const char* what, std::string& why) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        why = what;
        why += " cannot be loaded: ";
        why += error ? error : file;
    }
    return library;
}

// Looks `name` up into `slot`; false with the reason in `why` when the
// library has no such function.
template <class F>
bool Find(void* library, const char* what, const char* name, F& slot, std::string& why) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (slot == nullptr) {
        why = what;
        why += " has no function ";
        why += name;
    }
    return slot != nullptr;
}

}  // namespace vesk::runtime_library
