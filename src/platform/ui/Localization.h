#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/SteppedBehaviour.h"

// Localised texts by key, in English and Chinese, from the packaged "ui/Localization":
//   <localization>
//     <text key="Menu.Start" English="Start" Chinese="开始游戏"/>
//   </localization>
// The component can sit on an object that screens look texts up through; the texts and the
// language are shared by the whole kit.
//
// The language hook: the game sets the language once it knows it (from AdControl.Language:
// "Chinese" for "CN", else "English"). Until then, and for any other name, texts are English.
// Localize labels read it when they are first activated.
class Localization : public SteppedBehaviour {
  public:
    static void SetLanguage(std::string language);
    // The language set by the game; empty until it is set.
    static const std::string& language();
    // True when the language is Chinese.
    static bool isChinese();

    // The text of `key` in the current language (English when the Chinese text is missing).
    // A key without a text gives the key itself and is logged once.
    static std::string Get(std::string_view key);
    // The text of `key` in Chinese or in English, whatever the current language (English when
    // the Chinese text is missing); templates fill both texts of a Localize label with it.
    static std::string Get(std::string_view key, bool chinese);
    static bool Has(std::string_view key);

    // Loads the packaged texts once (Get does so when needed); false, with log lines naming
    // the file and the fault, when they are missing or faulty.
    static bool LoadPackaged();
    // Replaces the texts by those of an XML document; faults go to `errors`.
    static bool LoadText(std::string_view xml, const std::string& source, std::string* errors);
};
