#pragma once
// SDL2, loaded the first time a sound device is needed (or by the keyer's
// background load once its window shows), not with the program: SDL brings
// a dozen libraries of its own (sound servers, Wayland, DRM ...) whose
// loading a start-up would otherwise wait for.

#include <SDL.h>

#include <string>

namespace vesk {

struct SdlFunctions {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_GetNumAudioDevices) GetNumAudioDevices;
    decltype(&::SDL_GetAudioDeviceName) GetAudioDeviceName;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&::SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_PeepEvents) PeepEvents;
    decltype(&::SDL_FlushEvent) FlushEvent;
    decltype(&::SDL_GetCurrentAudioDriver) GetCurrentAudioDriver;
};

// SDL's functions; null when the library cannot be loaded or lacks one, with
// the reason in `why`. The first call loads it (once, whatever the thread).
const SdlFunctions* Sdl(std::string* why = nullptr);

}  // namespace vesk
