/*
 * Fills a table of fontconfig function pointers from the shared library through one static object,
 * which every call to Open then asks for its result.
 */
#include "platform/backend/sdl/FontconfigLibrary.h"

#include "platform/backend/sdl/SharedLibrary.h"

const FontconfigLibrary* FontconfigLibrary::Open(std::string* error) {
    static const SharedLibrary::Functions<FontconfigLibrary> opened(
        "libfontconfig.so.1", [](SharedLibrary& lib, FontconfigLibrary& t) {
            // Each string has to be the exact exported symbol, since the compiler cannot check it
            // against the member.
            lib.Bind(t.Init, "FcInit");
            lib.Bind(t.NameParse, "FcNameParse");
            lib.Bind(t.ConfigSubstitute, "FcConfigSubstitute");
            lib.Bind(t.DefaultSubstitute, "FcDefaultSubstitute");
            lib.Bind(t.FontMatch, "FcFontMatch");
            lib.Bind(t.PatternGetString, "FcPatternGetString");
            lib.Bind(t.PatternGetInteger, "FcPatternGetInteger");
            lib.Bind(t.PatternDestroy, "FcPatternDestroy");
        });
    return opened.Get(error);
}
