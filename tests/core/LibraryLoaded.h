#pragma once
// Whether this process has loaded a shared library (by its soname), without
// loading it: for the tests of libraries the keyer opens only when needed.

#include <dlfcn.h>

namespace vesk::testing_support {

inline bool LibraryLoaded(const char* soname) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

}  // namespace vesk::testing_support
