/*
 * Loads SDL's shared library and fills a table of function pointers, which Sdl hands out. The
 * first call does the work under a once flag, and later calls return the same table or the same
 * failure. The table is a static, so a returned pointer stays valid while the program runs.
 */
#include "audio/SdlLibrary.h"

#include <mutex>

#include "platform/RuntimeLibrary.h"

namespace vesk {

namespace {

struct Loaded {
    SdlFunctions functions{};
    bool ok = false;
    std::string why;
};

template <class F>
bool Find(void* library, const char* name, F& slot, std::string& why) {
    return runtime_library::Find(library, "SDL", name, slot, why);
}

void Load(Loaded& l) {
    // The soname of the SDL the build found, so the keyer runs with the SDL
    // it was built against.
    void* library = runtime_library::Open(VESK_SDL_SONAME, "SDL", l.why);
    if (library == nullptr) return;
    SdlFunctions& f = l.functions;
    // The chain stops at the first function not found, so ok means the whole table is filled, and
    // why is left as that failed lookup set it.
    l.ok = Find(library, "SDL_SetHint", f.SetHint, l.why) &&
           Find(library, "SDL_InitSubSystem", f.InitSubSystem, l.why) &&
           Find(library, "SDL_QuitSubSystem", f.QuitSubSystem, l.why) &&
           Find(library, "SDL_GetError", f.GetError, l.why) &&
           Find(library, "SDL_GetNumAudioDevices", f.GetNumAudioDevices, l.why) &&
           Find(library, "SDL_GetAudioDeviceName", f.GetAudioDeviceName, l.why) &&
           Find(library, "SDL_OpenAudioDevice", f.OpenAudioDevice, l.why) &&
           Find(library, "SDL_PauseAudioDevice", f.PauseAudioDevice, l.why) &&
           Find(library, "SDL_GetAudioDeviceStatus", f.GetAudioDeviceStatus, l.why) &&
           Find(library, "SDL_CloseAudioDevice", f.CloseAudioDevice, l.why) &&
           Find(library, "SDL_PeepEvents", f.PeepEvents, l.why) &&
           Find(library, "SDL_FlushEvent", f.FlushEvent, l.why) &&
           Find(library, "SDL_GetCurrentAudioDriver", f.GetCurrentAudioDriver, l.why);
}

}  // namespace

const SdlFunctions* Sdl(std::string* why) {
    static std::once_flag once;
    static Loaded loaded;
    // Concurrent first calls wait here until the load is done. A failed load is not tried again.
    std::call_once(once, [] { Load(loaded); });
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace vesk
