#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

// Widths of lines of text as a font measures them, kept between runs in a file of the game's
// cache (CacheFolder("text-widths")), so that a later run that measures the same lines with the
// same font needs no font library at all: a headless run that only measures its labels then
// never loads SDL_ttf. The file names the one font its widths were measured with, by its path,
// face, size and time, and whether it has Chinese glyphs; widths of another font, or of the same
// file changed since, are not used. A file that is not whole is ignored and replaced; one that
// cannot be written is no fault (nothing is kept). The file is replaced whole (written beside
// it and renamed over it), so that runs side by side never read half of one.
class TextWidths {
  public:
    // The file of the game's cache; empty (nothing kept) when there is no cache folder.
    static std::string DefaultFile();

    // Reads `file` (empty: a store that keeps nothing).
    explicit TextWidths(std::string file);

    // True when the widths are of the font file `path` (face `face`) as it is now; `chinese`
    // then says whether it has Chinese glyphs.
    bool Knows(const std::string& path, int face, bool* chinese) const;
    // The font the widths are of from now on; the widths of another font, or of an older state
    // of its file, are forgotten.
    void SetFont(const std::string& path, int face, bool chinese);

    // The width in pixels of `line` at `pixelSize`, when it was measured with the font.
    bool Find(int pixelSize, const std::string& line, int* width) const;
    // Keeps a measured width (lines holding a line break, and more than kMostLines lines, are
    // not kept).
    void Add(int pixelSize, const std::string& line, int width);
    static constexpr size_t kMostLines = 20000;

    // Writes the file when something changed since it was read.
    void Save();

    const std::string& file() const { return file_; }

  private:
    struct Font {
        std::string path;
        int face = 0;
        uint64_t size = 0;
        int64_t time = 0;
        bool chinese = false;
    };
    // The font file as it is now; false when it cannot be looked at.
    static bool Stat(const std::string& path, int face, Font* font);
    void Read();

    std::string file_;
    bool hasFont_ = false;
    Font font_;
    std::map<std::pair<int, std::string>, int> widths_;
    bool changed_ = false;
};
