#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/backend/sdl/PixelImage.h"
#include "platform/ui/UIAtlas.h"

// The textures one SDL renderer draws with: the procedural textures by name, tinted copies of
// them, the atlas sprites and lines of text. Everything is made on first use and kept; texts and
// tinted copies that go unused for a while are let go at the end of a frame. All textures are
// ARGB8888 with straight alpha.
class TextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = true;  // no pixel with alpha below 1
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // A procedural texture by name (see ProceduralTextures.h).
    const Texture& Named(const std::string& name);
    // The named texture with every pixel's colour multiplied by `tint` (alpha kept), so that a
    // large surface can be drawn without per-pixel colour modulation.
    const Texture& Tinted(const std::string& name, SDL_Color tint);
    // An atlas sprite, painted once (again only when its recipe changes).
    const Texture& Sprite(const UIAtlas::Sprite& sprite);
    // Paints every sprite of every loaded atlas that has no texture yet.
    void PaintAtlases();
    // One line of white text at an em size in pixels; none when it cannot be drawn.
    const Texture* Text(const std::string& line, int pixelSize);

    // Ends a frame: lets go of texts and tinted copies not used for a while.
    void EndFrame();

    // How many textures of each kind are held (for tests and the benchmark).
    size_t textCount() const { return texts_.size(); }
    size_t tintedCount() const { return tinted_.size(); }

  private:
    struct NamedEntry {
        PixelImage image;
        Texture texture;
    };
    struct SpriteEntry {
        uint64_t signature = 0;
        Texture texture;
    };
    struct Timed {
        Texture texture;
        uint64_t lastUsed = 0;
    };

    Texture Upload(const PixelImage& image, bool smooth);
    NamedEntry& NamedImage(const std::string& name);

    SDL_Renderer* renderer_;
    uint64_t frame_ = 0;
    std::unordered_map<std::string, NamedEntry> named_;
    std::map<std::pair<std::string, uint32_t>, Timed> tinted_;
    std::unordered_map<const UIAtlas::Sprite*, SpriteEntry> sprites_;
    std::map<std::pair<int, std::string>, Timed> texts_;
};
