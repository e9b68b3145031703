#pragma once
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>

struct SDL_Surface;
class TextWidths;
class TtfLibrary;

// The font that labels and atlas texts are drawn with, through SDL_ttf, one open face per pixel
// size. One library serves the whole process (window and off-screen drawing alike); SDL_ttf is
// loaded when it is first needed: by the first text drawn, or the first measured that was not
// measured with this font before (TextWidths keeps the widths between runs).
//
// Which font: the file given with `--font` when it opens; else
// /usr/share/fonts/truetype/wqy/wqy-microhei.ttc (face 0, from fonts-wqy-microhei) when it has
// Chinese glyphs; else fontconfig's best match for Chinese when that font really has Chinese
// glyphs; else fontconfig's match for any font, so that labels still draw. The first time a text
// needs glyphs that the font lacks, one log line names them.
class FontLibrary {
  public:
    struct Choice {
        std::string path;  // empty: no font at all (labels are not drawn)
        int face = 0;      // the face index inside a collection (.ttc)
        bool chinese = false;
        std::string source;  // how it was found: "--font", "fontconfig", "wqy", "fallback"
    };

    static FontLibrary& Instance();

    // Chooses the font again, trying `preferred` (a file; empty for none) first. Closes the faces
    // opened so far.
    void Configure(const std::string& preferred);
    // The font in use (chosen with no preferred file on first use when Configure was not called).
    const Choice& choice();

    // Where the font would come from for `preferred`, without opening anything for drawing.
    static Choice Locate(const std::string& preferred);
    // The same, but a font file that `known` knows as it is now is taken at its word rather
    // than opened to be looked at.
    static Choice Locate(const std::string& preferred, const TextWidths* known);

    // The face whose em is `pixelSize` pixels high (1 to 512); none without a font.
    TTF_Font* Font(int pixelSize);
    // The SDL_ttf functions, for a face from Font (none when SDL_ttf cannot be loaded).
    const TtfLibrary* ttf() const { return ttf_; }
    // One line of text in white on a transparent ARGB8888 surface (owned by the caller); none for
    // an empty line or without a font. Glyphs the font lacks are logged once per process.
    SDL_Surface* RenderLine(const std::string& utf8, int pixelSize);
    // The width in pixels of one line at `pixelSize` (0 without a font). A line measured before
    // with the same font, in this run or an earlier one (TextWidths), is not measured again.
    int LineWidth(const std::string& utf8, int pixelSize);

    // Keeps the widths measured in this run for the next (also done when the library ends).
    void SaveWidths();
    // Where the widths are kept (TextWidths::DefaultFile() unless set; empty: nowhere). Setting
    // it reads what that file holds; the font is chosen again at its next use.
    void SetWidthsFile(const std::string& file);

    ~FontLibrary();

  private:
    FontLibrary();
    // Opens and starts SDL_ttf the first time (a log line when it cannot be); false without it.
    bool StartTtf();
    void CloseFaces();
    void ReportMissingGlyphs(TTF_Font* font, const std::string& utf8);

    const TtfLibrary* ttf_ = nullptr;
    bool ttfTried_ = false;
    bool configured_ = false;
    bool ttfReady_ = false;
    bool reportedMissing_ = false;
    Choice choice_;
    std::map<int, TTF_Font*> faces_;
    std::unique_ptr<TextWidths> widths_;
};
