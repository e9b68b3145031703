#include "platform/backend/sdl/FontLibrary.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/backend/sdl/FontconfigLibrary.h"
#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/backend/sdl/TextWidths.h"
#include "platform/backend/sdl/TtfLibrary.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr const char* kWqyPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Labels measure their lines with the font they are drawn with, wherever this library is part
// of the program: at a large size, so that one measure serves every size they are drawn at.
[[maybe_unused]] const bool labelsMeasured = [] {
    UILabel::SetLineMeasurer([](const std::string& line) {
        constexpr int kMeasureSize = 64;
        const int w = FontLibrary::Instance().LineWidth(line, kMeasureSize);
        return w > 0 ? static_cast<float>(w) / kMeasureSize : -1.0f;
    });
    return true;
}();

// The code points of a UTF-8 string; a malformed byte reads as U+FFFD.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short at the end
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::string Utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Opens the face briefly to see whether it can be used and whether it has Chinese glyphs.
bool Probe(const TtfLibrary& ttf, const std::string& path, int face, bool* chinese) {
    if (path.empty()) return false;
    TTF_Font* font = ttf.OpenFontIndex(path.c_str(), 16, face);
    if (!font) return false;
    *chinese = ttf.GlyphIsProvided32(font, 0x4E2D) && ttf.GlyphIsProvided32(font, 0x6587);
    ttf.CloseFont(font);
    return true;
}

// fontconfig's best match for a pattern such as ":lang=zh-cn"; false when it has none.
bool FontconfigMatch(const char* pattern, std::string* path, int* face) {
    std::string error;
    const FontconfigLibrary* fc = FontconfigLibrary::Open(&error);
    if (!fc) {
        Debug::LogOnce("Text: " + error);
        return false;
    }
    if (!fc->Init()) return false;
    FcPattern* pat = fc->NameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return false;
    fc->ConfigSubstitute(nullptr, pat, FcMatchPattern);
    fc->DefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc->FontMatch(nullptr, pat, &result);
    bool found = false;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (fc->PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            *path = reinterpret_cast<const char*>(file);
            if (fc->PatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            *face = index;
            found = true;
        }
        fc->PatternDestroy(match);
    }
    fc->PatternDestroy(pat);
    return found;
}
}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : widths_(std::make_unique<TextWidths>(TextWidths::DefaultFile())) {}

bool FontLibrary::StartTtf() {
    if (ttfTried_) return ttfReady_;
    ttfTried_ = true;
    std::string error;
    ttf_ = TtfLibrary::Open(&error);
    if (!ttf_) {
        Debug::LogError("Text: SDL_ttf did not start: " + error);
        return false;
    }
    ttfReady_ = ttf_->Init() == 0;
    if (!ttfReady_)
        Debug::LogError(std::string("Text: SDL_ttf did not start: ") +
                        SdlLibrary::Loaded().GetError());
    return ttfReady_;
}

FontLibrary::~FontLibrary() {
    SaveWidths();
    CloseFaces();
    if (ttfReady_) ttf_->Quit();
}

void FontLibrary::SaveWidths() {
    widths_->Save();
}

void FontLibrary::SetWidthsFile(const std::string& file) {
    SaveWidths();
    widths_ = std::make_unique<TextWidths>(file);
    configured_ = false;
}

void FontLibrary::CloseFaces() {
    for (auto& f : faces_) ttf_->CloseFont(f.second);
    faces_.clear();
}

FontLibrary::Choice FontLibrary::Locate(const std::string& preferred) {
    return Locate(preferred, nullptr);
}

FontLibrary::Choice FontLibrary::Locate(const std::string& preferred, const TextWidths* known) {
    // SDL_ttf starts for the first font that must be opened to be looked at.
    const TtfLibrary* ttf = nullptr;
    enum class Ttf { NotYet, Started, Failed } state = Ttf::NotYet;
    auto usable = [&](const std::string& path, int face, bool* chinese) {
        if (known && known->Knows(path, face, chinese)) return true;
        if (state == Ttf::NotYet) {
            ttf = TtfLibrary::Open();
            state = ttf && ttf->Init() == 0 ? Ttf::Started : Ttf::Failed;
        }
        return state == Ttf::Started && Probe(*ttf, path, face, chinese);
    };
    const Choice c = [&]() -> Choice {
        bool chinese = false;
        if (!preferred.empty()) {
            if (usable(preferred, 0, &chinese)) return {preferred, 0, chinese, "--font"};
            if (state == Ttf::Failed) return {};
            Debug::LogWarning("Text: the font file " + preferred +
                              " given with --font cannot be opened; looking for another");
        }
        // The CJK font the game installs comes first: asking fontconfig costs the start of
        // every process that draws or measures a label several milliseconds.
        if (usable(kWqyPath, 0, &chinese) && chinese) return {kWqyPath, 0, true, "wqy"};
        if (state == Ttf::Failed) return {};
        std::string path;
        int face = 0;
        if (FontconfigMatch(":lang=zh-cn", &path, &face) && usable(path, face, &chinese) && chinese)
            return {path, face, true, "fontconfig"};
        if (FontconfigMatch("sans", &path, &face) && usable(path, face, &chinese))
            return {path, face, chinese, "fallback"};
        return {};
    }();
    if (state == Ttf::Started) ttf->Quit();
    return c;
}

void FontLibrary::Configure(const std::string& preferred) {
    CloseFaces();
    configured_ = true;
    reportedMissing_ = false;
    choice_ = Locate(preferred, widths_.get());
    if (!choice_.path.empty()) widths_->SetFont(choice_.path, choice_.face, choice_.chinese);
    if (choice_.path.empty())
        Debug::LogWarning(
            "Text: no font found (install fonts-wqy-microhei or pass --font FILE); labels are "
            "not drawn");
    else
        Debug::Log("Text: labels use " + choice_.path + " (" + choice_.source + ")");
}

const FontLibrary::Choice& FontLibrary::choice() {
    if (!configured_) Configure("");
    return choice_;
}

TTF_Font* FontLibrary::Font(int pixelSize) {
    if (choice().path.empty() || !StartTtf()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = faces_.find(pixelSize);
    if (it != faces_.end()) return it->second;
    TTF_Font* font = ttf_->OpenFontIndex(choice_.path.c_str(), pixelSize, choice_.face);
    if (!font) {
        Debug::LogOnce("Text: cannot open " + choice_.path + ": " +
                       SdlLibrary::Loaded().GetError());
        return nullptr;
    }
    faces_[pixelSize] = font;
    return font;
}

void FontLibrary::ReportMissingGlyphs(TTF_Font* font, const std::string& utf8) {
    if (reportedMissing_) return;
    std::string missing;
    int count = 0;
    for (uint32_t cp : CodePoints(utf8)) {
        if (cp < 0x20 || ttf_->GlyphIsProvided32(font, cp)) continue;
        if (missing.find(Utf8(cp)) != std::string::npos) continue;
        if (count < 12) missing += Utf8(cp);
        ++count;
    }
    if (count == 0) return;
    reportedMissing_ = true;
    char codes[32];
    std::snprintf(codes, sizeof codes, "%d", count);
    Debug::LogWarning("Text: the font " + choice_.path + " has no glyphs for \"" + missing +
                      "\" (" + codes +
                      " characters); they show blank. Install fonts-wqy-microhei or pass --font "
                      "FILE with a Chinese font");
}

SDL_Surface* FontLibrary::RenderLine(const std::string& utf8, int pixelSize) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    ReportMissingGlyphs(font, utf8);
    SDL_Surface* text = ttf_->RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!text) return nullptr;
    const SdlLibrary& sdl = SdlLibrary::Loaded();
    SDL_Surface* out = sdl.ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
    sdl.FreeSurface(text);
    return out;
}

int FontLibrary::LineWidth(const std::string& utf8, int pixelSize) {
    if (utf8.empty() || choice().path.empty()) return 0;
    pixelSize = std::clamp(pixelSize, 1, 512);
    int w = 0, h = 0;
    if (widths_->Find(pixelSize, utf8, &w)) return w;
    TTF_Font* font = Font(pixelSize);
    if (!font || ttf_->SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    widths_->Add(pixelSize, utf8, w);
    return w;
}
