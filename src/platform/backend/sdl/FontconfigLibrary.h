#pragma once
#include <fontconfig/fontconfig.h>

#include <string>

// fontconfig, opened when a font is first looked for through it (only when the installed CJK
// font is missing; see SdlLibrary for why it is not linked). Each member is the fontconfig
// function of the same name without its "Fc" prefix.
class FontconfigLibrary {
  public:
    // The library, opened by the first call; none when it cannot be (the reason in `error`).
    static const FontconfigLibrary* Open(std::string* error = nullptr);

    decltype(&::FcInit) Init = nullptr;
    decltype(&::FcNameParse) NameParse = nullptr;
    decltype(&::FcConfigSubstitute) ConfigSubstitute = nullptr;
    decltype(&::FcDefaultSubstitute) DefaultSubstitute = nullptr;
    decltype(&::FcFontMatch) FontMatch = nullptr;
    decltype(&::FcPatternGetString) PatternGetString = nullptr;
    decltype(&::FcPatternGetInteger) PatternGetInteger = nullptr;
    decltype(&::FcPatternDestroy) PatternDestroy = nullptr;
};
