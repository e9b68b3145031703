#pragma once
#include <SDL.h>

#include <string>

// SDL2, opened when first needed rather than linked: with its chain of libraries (X11, Wayland,
// PulseAudio, ALSA, ...) it costs a process several milliseconds to load, and a headless run
// that opens no window, draws nothing and measures no text needs none of it. Each member is the
// SDL function of the same name without its "SDL_" prefix.
class SdlLibrary {
  public:
    // The library, opened by the first call; none when it cannot be (the reason in `error`).
    static const SdlLibrary* Open(std::string* error = nullptr);
    // The library where it must be open already (a window, surface or font of it exists).
    static const SdlLibrary& Loaded();

    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_GetHint) GetHint = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
    decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&::SDL_GetWindowSize) GetWindowSize = nullptr;
    decltype(&::SDL_GetWindowDisplayMode) GetWindowDisplayMode = nullptr;
    decltype(&::SDL_GL_ResetAttributes) GL_ResetAttributes = nullptr;
    decltype(&::SDL_GL_SetAttribute) GL_SetAttribute = nullptr;
    decltype(&::SDL_GL_CreateContext) GL_CreateContext = nullptr;
    decltype(&::SDL_GL_DeleteContext) GL_DeleteContext = nullptr;
    decltype(&::SDL_GL_MakeCurrent) GL_MakeCurrent = nullptr;
    decltype(&::SDL_GL_SwapWindow) GL_SwapWindow = nullptr;
    decltype(&::SDL_GL_SetSwapInterval) GL_SetSwapInterval = nullptr;
    decltype(&::SDL_GL_GetDrawableSize) GL_GetDrawableSize = nullptr;
    decltype(&::SDL_PollEvent) PollEvent = nullptr;
    decltype(&::SDL_GetPerformanceCounter) GetPerformanceCounter = nullptr;
    decltype(&::SDL_GetPerformanceFrequency) GetPerformanceFrequency = nullptr;
    decltype(&::SDL_Delay) Delay = nullptr;
    decltype(&::SDL_LockSurface) LockSurface = nullptr;
    decltype(&::SDL_UnlockSurface) UnlockSurface = nullptr;
    decltype(&::SDL_FreeSurface) FreeSurface = nullptr;
    decltype(&::SDL_ConvertSurfaceFormat) ConvertSurfaceFormat = nullptr;
    decltype(&::SDL_BuildAudioCVT) BuildAudioCVT = nullptr;
    decltype(&::SDL_ConvertAudio) ConvertAudio = nullptr;
    decltype(&::SDL_ShowSimpleMessageBox) ShowSimpleMessageBox = nullptr;
};
