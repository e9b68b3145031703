/*
 * Loads SDL_ttf at run time and fills in its function pointers. SDL must open first; if it does
 * not, Open returns before the static is built, so a later call can still get there. The static is
 * then built only once.
 */
#include "platform/backend/sdl/TtfLibrary.h"

#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/backend/sdl/SharedLibrary.h"

const TtfLibrary* TtfLibrary::Open(std::string* error) {
    // Its error texts come from SDL.
    if (!SdlLibrary::Open(error)) return nullptr;
    static const SharedLibrary::Functions<TtfLibrary> opened(
        "libSDL2_ttf-2.0.so.0", [](SharedLibrary& lib, TtfLibrary& t) {
            lib.Bind(t.Init, "TTF_Init");
            lib.Bind(t.Quit, "TTF_Quit");
            lib.Bind(t.OpenFontIndex, "TTF_OpenFontIndex");
            lib.Bind(t.CloseFont, "TTF_CloseFont");
            lib.Bind(t.GlyphIsProvided32, "TTF_GlyphIsProvided32");
            lib.Bind(t.SetFontOutline, "TTF_SetFontOutline");
            lib.Bind(t.SizeUTF8, "TTF_SizeUTF8");
            lib.Bind(t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
        });
    return opened.Get(error);
}
