#pragma once
#include <SDL_ttf.h>

#include <string>

// SDL_ttf, opened when a text is first measured or drawn (see SdlLibrary for why it is not
// linked). Each member is the SDL_ttf function of the same name without its "TTF_" prefix; its
// error texts come from SdlLibrary's GetError, which it opens too.
class TtfLibrary {
  public:
    // The library, opened by the first call; none when it or SDL cannot be (the reason in
    // `error`).
    static const TtfLibrary* Open(std::string* error = nullptr);

    decltype(&::TTF_Init) Init = nullptr;
    decltype(&::TTF_Quit) Quit = nullptr;
    decltype(&::TTF_OpenFontIndex) OpenFontIndex = nullptr;
    decltype(&::TTF_CloseFont) CloseFont = nullptr;
    decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
    decltype(&::TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};
