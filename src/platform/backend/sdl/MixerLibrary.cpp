/*
 * Fills a table of SDL_mixer function pointers from the shared library, after making sure that SDL
 * itself has opened, and hands that one table to every caller.
 */
#include "platform/backend/sdl/MixerLibrary.h"

#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/backend/sdl/SharedLibrary.h"

const MixerLibrary* MixerLibrary::Open(std::string* error) {
    // Its error texts come from SDL.
    if (!SdlLibrary::Open(error)) return nullptr;
    // Reached only when SDL has opened, so a failure there leaves this static unbuilt and the next
    // call starts again from the SDL check.
    static const SharedLibrary::Functions<MixerLibrary> opened(
        "libSDL2_mixer-2.0.so.0", [](SharedLibrary& lib, MixerLibrary& t) {
            lib.Bind(t.OpenAudio, "Mix_OpenAudio");
            lib.Bind(t.CloseAudio, "Mix_CloseAudio");
            lib.Bind(t.QuerySpec, "Mix_QuerySpec");
            lib.Bind(t.AllocateChannels, "Mix_AllocateChannels");
            lib.Bind(t.ReserveChannels, "Mix_ReserveChannels");
            lib.Bind(t.PlayChannelTimed, "Mix_PlayChannelTimed");
            lib.Bind(t.HaltChannel, "Mix_HaltChannel");
            lib.Bind(t.Volume, "Mix_Volume");
            lib.Bind(t.Playing, "Mix_Playing");
            lib.Bind(t.Paused, "Mix_Paused");
            lib.Bind(t.Pause, "Mix_Pause");
            lib.Bind(t.Resume, "Mix_Resume");
        });
    return opened.Get(error);
}
