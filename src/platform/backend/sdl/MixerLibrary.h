#pragma once
#include <SDL_mixer.h>

#include <string>

// SDL_mixer, opened when the window's sound starts (see SdlLibrary for why it is not linked; its
// own chain of decoders and synthesisers is the longest of all). Each member is the SDL_mixer
// function of the same name without its "Mix_" prefix; its error texts come from SdlLibrary's
// GetError, which it opens too.
class MixerLibrary {
  public:
    // The library, opened by the first call; none when it or SDL cannot be (the reason in
    // `error`).
    static const MixerLibrary* Open(std::string* error = nullptr);

    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Paused) Paused = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
};
