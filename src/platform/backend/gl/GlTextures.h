#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/gl/Gl.h"
#include "platform/backend/gl/PictureCache.h"
#include "platform/backend/sdl/PixelImage.h"
#include "platform/ui/UIAtlas.h"

// The textures the renderer draws with, in the current GL context, each made once on first use:
// the procedural textures by name (repeating, with mipmaps), the atlas sprites (packed into a
// few large pages so that neighbouring sprites draw in one go) and lines of text (packed into
// text pages likewise; a line is drawn into its page when it is first shown and kept until it
// has gone unused for a while, so a label's text is drawn again only when it changes; a page
// whose lines have all gone is filled anew). Every texture holds premultiplied alpha and has its
// bottom row first, so texture coordinate (0, 0) is the picture's lower-left corner.
//
// Painted sprites and procedural textures are kept in a picture cache (PictureCache, by default
// in the user's cache folder) and taken from there by later runs instead of being painted again.
class GlTextures {
  public:
    struct Texture {
        GLuint id = 0;
        int width = 0;
        int height = 0;
        bool opaque = true;  // no pixel with alpha below 1
    };
    // Where a sprite's picture or a line of text lies: its page and its rectangle there in
    // texture coordinates, and its size in pixels.
    struct SpriteImage {
        GLuint page = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // lower-left and upper-right corners
        int width = 0, height = 0;
        // The part of the picture that shows anything, with a pixel to spare all round (what a
        // filtered sample of a visible pixel can reach), in fractions of the picture: s across
        // from the left, t up from the bottom. Empty (s0 >= s1) for a picture that is all clear.
        float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    };

    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // A procedural texture by name (see ProceduralTextures.h).
    const Texture& Named(const std::string& name);
    // An atlas sprite, painted once (again only when its recipe changes).
    const SpriteImage& Sprite(const UIAtlas::Sprite& sprite);
    // Takes every sprite of the loaded atlases whose picture the picture cache holds (paints
    // none): a window does it while it waits for its first screen.
    void TakeKeptSprites();
    // One line of white text at an em size in pixels; none when it cannot be drawn.
    const SpriteImage* Text(const std::string& line, int pixelSize);
    // Ends a frame: lets go of texts not used for a while.
    void EndFrame();

    // Where painted pictures are kept (PictureCache::DefaultFolder() unless set; empty: nowhere).
    // Applies to the textures made from then on.
    static void SetPictureFolder(const std::string& folder);
    static const std::string& pictureFolder();

    size_t textCount() const { return texts_.size(); }
    size_t pageCount() const { return pages_.size(); }
    size_t textPageCount() const { return textPages_.size(); }

  private:
    struct Page {
        GLuint id = 0;
        int width = 0, height = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;  // the open shelf, filled left to right
        int lines = 0;                                 // text pages: the lines held
    };
    struct SpriteEntry {
        uint64_t signature = 0;
        int width = 0, height = 0;
        int page = -1, x = 0, y = 0;  // the picture's lower-left pixel in its page
        SpriteImage image;
    };
    struct TextEntry {
        SpriteImage image;
        int page = -1;  // none: the line shows nothing
        uint64_t lastUsed = 0;
    };

    // Finds room for a picture of w x h pixels (gutters included) in one of `pages`, adding a
    // page of `pageSize` (or larger, for a larger picture) when none has room; `reuse` lets a
    // text page without lines be filled anew.
    static bool Place(std::vector<Page>& pages, int pageSize, GLint filter, bool reuse, int w,
                      int h, int* page, int* x, int* y);

    // Places and uploads a sprite's picture.
    const SpriteImage& Upload(SpriteEntry& entry, const PixelImage& image, uint64_t signature);
    // The picture of a sprite or a procedural texture: from the picture cache, else painted (and
    // kept there); `keptOnly`: none (empty) unless the cache has it.
    PixelImage SpritePicture(const UIAtlas::Sprite& sprite, uint64_t signature,
                             bool keptOnly) const;
    PixelImage TexturePicture(const std::string& name) const;

    PictureCache cache_;
    uint64_t frame_ = 0;
    std::unordered_map<std::string, Texture> named_;
    std::vector<Page> pages_;
    std::vector<Page> textPages_;
    std::unordered_map<const UIAtlas::Sprite*, SpriteEntry> sprites_;
    std::map<std::pair<int, std::string>, TextEntry> texts_;
};
