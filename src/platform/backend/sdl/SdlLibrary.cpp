/*
 * Fills one table of SDL function pointers from the shared library on the first request and hands
 * out that same table from then on. Open reports failure to its caller, while Loaded returns a
 * reference for code that runs after a successful open. One missing symbol makes the whole table
 * unavailable, so no caller gets a partly filled one.
 */
#include "platform/backend/sdl/SdlLibrary.h"

#include <cassert>

#include "platform/backend/sdl/SharedLibrary.h"

const SdlLibrary* SdlLibrary::Open(std::string* error) {
    // The static local is built once, even when threads race to it, and a failure is kept too:
    // later calls return the same reason without trying again.
    static const SharedLibrary::Functions<SdlLibrary> opened(
        "libSDL2-2.0.so.0", [](SharedLibrary& lib, SdlLibrary& t) {
            // Each name must be the function its member's type was taken from: Bind casts the
            // address it finds, so the compiler cannot notice a mismatch.
            lib.Bind(t.SetHint, "SDL_SetHint");
            lib.Bind(t.GetHint, "SDL_GetHint");
            lib.Bind(t.InitSubSystem, "SDL_InitSubSystem");
            lib.Bind(t.QuitSubSystem, "SDL_QuitSubSystem");
            lib.Bind(t.GetError, "SDL_GetError");
            lib.Bind(t.GetCurrentVideoDriver, "SDL_GetCurrentVideoDriver");
            lib.Bind(t.CreateWindow, "SDL_CreateWindow");
            lib.Bind(t.DestroyWindow, "SDL_DestroyWindow");
            lib.Bind(t.GetWindowSize, "SDL_GetWindowSize");
            lib.Bind(t.GetWindowDisplayMode, "SDL_GetWindowDisplayMode");
            lib.Bind(t.GL_ResetAttributes, "SDL_GL_ResetAttributes");
            lib.Bind(t.GL_SetAttribute, "SDL_GL_SetAttribute");
            lib.Bind(t.GL_CreateContext, "SDL_GL_CreateContext");
            lib.Bind(t.GL_DeleteContext, "SDL_GL_DeleteContext");
            lib.Bind(t.GL_MakeCurrent, "SDL_GL_MakeCurrent");
            lib.Bind(t.GL_SwapWindow, "SDL_GL_SwapWindow");
            lib.Bind(t.GL_SetSwapInterval, "SDL_GL_SetSwapInterval");
            lib.Bind(t.GL_GetDrawableSize, "SDL_GL_GetDrawableSize");
            lib.Bind(t.PollEvent, "SDL_PollEvent");
            lib.Bind(t.GetPerformanceCounter, "SDL_GetPerformanceCounter");
            lib.Bind(t.GetPerformanceFrequency, "SDL_GetPerformanceFrequency");
            lib.Bind(t.Delay, "SDL_Delay");
            lib.Bind(t.LockSurface, "SDL_LockSurface");
            lib.Bind(t.UnlockSurface, "SDL_UnlockSurface");
            lib.Bind(t.FreeSurface, "SDL_FreeSurface");
            lib.Bind(t.ConvertSurfaceFormat, "SDL_ConvertSurfaceFormat");
            lib.Bind(t.BuildAudioCVT, "SDL_BuildAudioCVT");
            lib.Bind(t.ConvertAudio, "SDL_ConvertAudio");
            lib.Bind(t.ShowSimpleMessageBox, "SDL_ShowSimpleMessageBox");
        });
    return opened.Get(error);
}

const SdlLibrary& SdlLibrary::Loaded() {
    // This loads the library itself if nothing has yet, so the assertion fires only when loading
    // failed.
    const SdlLibrary* library = Open();
    assert(library && "SDL is used before it was opened");
    return *library;
}
