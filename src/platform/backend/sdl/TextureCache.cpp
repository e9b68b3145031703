/*
 * Builds the SDL textures of one renderer on demand: a getter looks its key up in its map and, on
 * a miss, makes a PixelImage, hands it to Upload and stores the result. Tinted copies start from
 * the pixels that NamedImage keeps beside its texture. Texts and tinted copies are stamped with
 * frame_ on every use, and EndFrame, called once a frame, destroys those whose stamp is too old.
 * Named textures and sprites stay until the destructor, which needs the renderer to be still
 * alive.
 */
#include "platform/backend/sdl/TextureCache.h"

#include <cstring>

#include "platform/backend/sdl/AtlasPainter.h"
#include "platform/backend/sdl/FontLibrary.h"
#include "platform/backend/sdl/ProceduralTextures.h"

namespace {
// Frames a text or tinted copy may go unused before it is let go.
constexpr uint64_t kTextLife = 120;
constexpr uint64_t kTintLife = 30;

// A hash of everything a sprite's picture depends on.
uint64_t Signature(const UIAtlas::Sprite& s) {
    // Members are mixed one by one because the raw bytes of a whole Shape would include its
    // string's internals, which differ between equal recipes. A new member that affects the
    // picture must be mixed here too, or Sprite keeps showing the old texture.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    auto mixValue = [&mix](const auto& v) { mix(&v, sizeof v); };
    mix(s.name.data(), s.name.size());
    mixValue(s.width);
    mixValue(s.height);
    for (const UIAtlas::Shape& sh : s.shapes) {
        mixValue(sh.kind);
        for (float f : {sh.x,       sh.y,         sh.w,         sh.h,         sh.outlineWidth,
                        sh.radius,  sh.inner,     sh.size,      sh.fill.r,    sh.fill.g,
                        sh.fill.b,  sh.fill.a,    sh.fill2.r,   sh.fill2.g,   sh.fill2.b,
                        sh.fill2.a, sh.outline.r, sh.outline.g, sh.outline.b, sh.outline.a})
            mixValue(f);
        mixValue(sh.filled);
        mixValue(sh.gradient);
        mixValue(sh.direction);
        mixValue(sh.points);
        mix(sh.text.data(), sh.text.size());
    }
    return h;
}

void Destroy(TextureCache::Texture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    for (auto& e : named_) Destroy(e.second.texture);
    for (auto& e : tinted_) Destroy(e.second.texture);
    for (auto& e : sprites_) Destroy(e.second.texture);
    for (auto& e : texts_) Destroy(e.second.texture);
}

// When SDL cannot create the texture, the size and opacity are still filled in, so only the null
// pointer tells a caller of the failure. The pixels are tightly packed, four bytes each, hence the
// pitch of width * 4.
TextureCache::Texture TextureCache::Upload(const PixelImage& image, bool smooth) {
    Texture t;
    t.width = image.width;
    t.height = image.height;
    t.opaque = image.opaque();
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  image.width, image.height);
    if (!t.texture) return t;
    SDL_UpdateTexture(t.texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t.texture, t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

// The reference stays good while other names are added, since an unordered_map does not move its
// elements on a rehash.
TextureCache::NamedEntry& TextureCache::NamedImage(const std::string& name) {
    auto it = named_.find(name);
    if (it != named_.end()) return it->second;
    NamedEntry e;
    e.image = ProceduralTextures::Make(name);
    e.texture = Upload(e.image, true);
    return named_.emplace(name, std::move(e)).first->second;
}

const TextureCache::Texture& TextureCache::Named(const std::string& name) {
    return NamedImage(name).texture;
}

const TextureCache::Texture& TextureCache::Tinted(const std::string& name, SDL_Color tint) {
    // The tint's alpha is left out of the key because the copy does not depend on it.
    const uint32_t key =
        (static_cast<uint32_t>(tint.r) << 16) | (static_cast<uint32_t>(tint.g) << 8) | tint.b;
    auto it = tinted_.find({name, key});
    if (it != tinted_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    PixelImage image = NamedImage(name).image;
    for (uint32_t& p : image.pixels) {
        // A tint of 255 leaves a channel as it was; a channel of 200 under a tint of 128 becomes
        // 25600 / 255 = 100.
        const uint32_t r = ((p >> 16) & 0xFF) * tint.r / 255;
        const uint32_t g = ((p >> 8) & 0xFF) * tint.g / 255;
        const uint32_t b = (p & 0xFF) * tint.b / 255;
        p = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
    Timed t{Upload(image, true), frame_};
    return tinted_.emplace(std::make_pair(name, key), t).first->second.texture;
}

const TextureCache::Texture& TextureCache::Sprite(const UIAtlas::Sprite& sprite) {
    const uint64_t signature = Signature(sprite);
    SpriteEntry& e = sprites_[&sprite];
    // Sprites are found by address, so the signature is what notices a changed recipe. A failed
    // upload leaves a null texture and is tried again on the next call.
    if (e.texture.texture && e.signature == signature) return e.texture;
    Destroy(e.texture);
    e.signature = signature;
    e.texture = Upload(AtlasPainter::Paint(sprite), true);
    return e.texture;
}

void TextureCache::PaintAtlases() {
    for (const UIAtlas* atlas : UIAtlas::All())
        for (const UIAtlas::Sprite& s : atlas->sprites()) Sprite(s);
    Sprite(UIAtlas::Placeholder());
}

const TextureCache::Texture* TextureCache::Text(const std::string& line, int pixelSize) {
    auto key = std::make_pair(pixelSize, line);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    Timed entry;
    entry.lastUsed = frame_;
    if (SDL_Surface* s = FontLibrary::Instance().RenderLine(line, pixelSize)) {
        PixelImage image(s->w, s->h);
        SDL_LockSurface(s);
        // Copied row by row, since a surface's pitch may be larger than its width times 4.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&image.at(0, y), static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w) * 4);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        entry.texture = Upload(image, false);
    }
    // A line that could not be drawn is stored as well, so asking for it every frame does not
    // render it again each time.
    auto& stored = texts_.emplace(std::move(key), entry).first->second;
    return stored.texture.texture ? &stored.texture : nullptr;
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used in frame 0 is kept while frame_ is 120 and goes when it reaches 121.
        if (frame_ - it->second.lastUsed > kTextLife) {
            Destroy(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = tinted_.begin(); it != tinted_.end();) {
        if (frame_ - it->second.lastUsed > kTintLife) {
            Destroy(it->second.texture);
            it = tinted_.erase(it);
        } else {
            ++it;
        }
    }
}
