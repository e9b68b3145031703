/*
 * Turns sprite recipes, texture names and lines of text into GL textures and reports where each
 * one lies. A request looks in an in-memory map first; on a miss, sprites and procedural textures
 * come from the picture cache or are painted, while text is rendered through the font library.
 * Pictures become premultiplied bytes with the bottom row first before they are uploaded. Sprites
 * and text share one shelf packer but use separate pages, and hashes of the recipes decide whether
 * a sprite is still current. Uploads and deletions need the GL context current, and an upload
 * leaves its texture bound. EndFrame advances the frame count by which unused text is dropped.
 */
#include "platform/backend/gl/GlTextures.h"

#include <algorithm>
#include <filesystem>

#include "platform/backend/sdl/AtlasPainter.h"
#include "platform/backend/sdl/FontLibrary.h"
#include "platform/backend/sdl/ProceduralTextures.h"
#include "platform/backend/sdl/SdlLibrary.h"

namespace {
// Frames a line of text may go unused before its texture is let go.
constexpr uint64_t kTextLife = 120;
// The size of a sprite page; a larger sprite gets a page of its own size.
constexpr int kPageSize = 1024;
// Pixels around each sprite in its page, filled with the sprite's own edge pixels, so that
// filtering at the sprite's edge never reaches into its neighbour.
constexpr int kGutter = 2;
// The size of a text page, and the clear pixels around each line in it.
constexpr int kTextPageSize = 1024;
constexpr int kTextGutter = 1;

// The hash of nothing, and bytes mixed into a hash (64-bit FNV-1a).
constexpr uint64_t kHashStart = 1469598103934665603ull;
// Takes the hash so far and returns the new one, so calls chain and their order matters. With a
// size of 0 the hash comes back unchanged.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
uint64_t Mix(uint64_t h, const std::string& text) {
    return Mix(h, text.data(), text.size());
}

// A hash of everything a sprite's picture depends on.
uint64_t Signature(const UIAtlas::Sprite& s) {
    uint64_t h = kHashStart;
    // Fields are hashed one at a time by their bytes, while the name and text go in by their
    // characters. Hashing a whole shape at once would take in padding bytes, and equal recipes
    // could then get different hashes. A field that affects the painted picture has to be mixed in
    // here, or a change to it would not cause a repaint.
    auto mixValue = [&h](const auto& v) { h = Mix(h, &v, sizeof v); };
    h = Mix(h, s.name);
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
        h = Mix(h, sh.text);
    }
    return h;
}

// An ARGB pixel as premultiplied RGBA bytes.
void Premultiplied(uint32_t p, uint8_t* out) {
    const uint32_t a = p >> 24;
    // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 =
    // 100. Alpha 255 leaves a colour as it is and alpha 0 turns it to 0.
    auto scale = [a](uint32_t c) { return static_cast<uint8_t>((c * a + 127) / 255); };
    out[0] = scale((p >> 16) & 0xFF);
    out[1] = scale((p >> 8) & 0xFF);
    out[2] = scale(p & 0xFF);
    out[3] = static_cast<uint8_t>(a);
}

// The picture as premultiplied RGBA bytes with its bottom row first, widened by `gutter` pixels
// on every side that repeat its edge pixels.
std::vector<uint8_t> Upright(const PixelImage& image, int gutter = 0) {
    // The image needs at least one pixel each way, because the clamps below take their upper bound
    // from its size.
    const int w = image.width + gutter * 2, h = image.height + gutter * 2;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        // Flips the rows and repeats the edge in one step. With height 4 and gutter 2, output rows
        // 0 to 2 read source row 3 (the bottom), rows 3 and 4 read rows 2 and 1, and rows 5 to 7
        // read row 0.
        const int sy = std::clamp(image.height - 1 - (y - gutter), 0, image.height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - gutter, 0, image.width - 1);
            Premultiplied(image.at(sx, sy), &out[(static_cast<size_t>(y) * w + x) * 4]);
        }
    }
    return out;
}

// What a painted text depends on beyond its recipe: the font file, its size and its time.
uint64_t FontIdentity() {
    const FontLibrary::Choice& font = FontLibrary::Instance().choice();
    uint64_t h = Mix(kHashStart, font.path);
    h = Mix(h, &font.face, sizeof font.face);
    // The overloads that take an error code do not throw for a file that cannot be read. Its size
    // or time is then left out, and the hash rests on the path and face.
    std::error_code error;
    const auto size = static_cast<uint64_t>(std::filesystem::file_size(font.path, error));
    if (!error) h = Mix(h, &size, sizeof size);
    const auto time = std::filesystem::last_write_time(font.path, error);
    if (!error) {
        const auto ticks = time.time_since_epoch().count();
        h = Mix(h, &ticks, sizeof ticks);
    }
    return h;
}

// The levels below the first of a repeating texture, each the average of 2 x 2 pixels of the
// one above (premultiplied RGBA bytes, bottom row first), uploaded into the bound texture.
void UploadSmallerLevels(std::vector<uint8_t> level, int w, int h) {
    // Goes on down to 1 x 1, since a texture with a mipmap filter is incomplete in GL while a
    // level is missing. A picture of 8 x 2 gets levels of 4 x 1, 2 x 1 and 1 x 1.
    for (int n = 1; w > 1 || h > 1; ++n) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<uint8_t> next(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                // A side that is already 1 pixel long reads that pixel twice, so the sum below
                // still has four terms. The 2 added there rounds the average to the nearest value.
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                auto at = [&](int px, int py, int c) {
                    return static_cast<int>(level[(static_cast<size_t>(py) * w + px) * 4 + c]);
                };
                for (int c = 0; c < 4; ++c)
                    next[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>(
                        (at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
            }
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        level = std::move(next);
        w = nw, h = nh;
    }
}

// Leaves the new texture bound, which UploadSmallerLevels relies on when it follows. Null pixels
// reserve the storage without filling it. The caller owns the returned id.
GLuint MakeTexture(int w, int h, const void* pixels, GLint minFilter, GLint magFilter, GLint wrap) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}
}  // namespace

// A static inside a function is set up on the first call, so the default folder is there whichever
// static function or constructor asks first.
static std::string& PictureFolder() {
    static std::string folder = PictureCache::DefaultFolder();
    return folder;
}

GlTextures::GlTextures() : cache_(PictureFolder()) {}

void GlTextures::SetPictureFolder(const std::string& folder) {
    PictureFolder() = folder;
}

const std::string& GlTextures::pictureFolder() {
    return PictureFolder();
}

// Pages own the GL textures; sprite and text entries only repeat a page's id, so they have nothing
// to delete. The context the textures were made in must still be current.
GlTextures::~GlTextures() {
    for (auto& e : named_) glDeleteTextures(1, &e.second.id);
    for (Page& p : pages_) glDeleteTextures(1, &p.id);
    for (Page& p : textPages_) glDeleteTextures(1, &p.id);
}

// The returned reference stays valid as more names are added: an unordered_map does not move its
// elements when it grows, and nothing removes them from named_. A name without a texture is
// remembered too, so its checker is uploaded once.
const GlTextures::Texture& GlTextures::Named(const std::string& name) {
    auto it = named_.find(name);
    if (it != named_.end()) return it->second;
    const PixelImage image = TexturePicture(name);
    Texture t;
    t.width = image.width;
    t.height = image.height;
    // Taken from the picture before Upright turns it into bytes; callers can read it without
    // touching the pixels again.
    t.opaque = image.opaque();
    std::vector<uint8_t> pixels = Upright(image);
    if (ProceduralTextures::Has(name)) {
        t.id = MakeTexture(t.width, t.height, pixels.data(), GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR,
                           GL_REPEAT);
        // (GL's own mipmap making runs the rasteriser, whose shaders would be compiled first.)
        UploadSmallerLevels(std::move(pixels), t.width, t.height);
    } else {
        // The checker of a name that has no texture stays crisp, so that it shows at once.
        t.id = MakeTexture(t.width, t.height, pixels.data(), GL_NEAREST, GL_NEAREST, GL_REPEAT);
    }
    return named_.emplace(name, t).first->second;
}

// Packs pictures on shelves: left to right along a shelf, then upwards, with a shelf as high as
// its tallest picture. On a 1024 page, pictures of 104 x 104 fit nine to a shelf; the tenth would
// end at 1040, so it starts a new shelf at y = 104. The position returned is the lower-left corner
// of the whole rectangle, gutters included.
bool GlTextures::Place(std::vector<Page>& pages, int pageSize, GLint filter, bool reuse, int w,
                       int h, int* page, int* x, int* y) {
    for (size_t i = 0; i < pages.size(); ++i) {
        Page& p = pages[i];
        if (w > p.width || h > p.height) continue;
        // A text page whose lines have all been dropped starts again from its lower-left corner.
        // Its old pixels stay until they are overwritten, which does no harm because each new line
        // brings its own clear border.
        if (reuse && p.lines == 0) p.shelfY = p.shelfHeight = p.cursorX = 0;
        if (p.cursorX + w > p.width) {  // the shelf is full: open the next one above it
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + h > p.height) continue;
        *page = static_cast<int>(i);
        *x = p.cursorX;
        *y = p.shelfY;
        p.cursorX += w;
        p.shelfHeight = std::max(p.shelfHeight, h);
        return true;
    }
    // The new page is empty and at least w x h, so the call at the end finds room on it and the
    // recursion goes one level deep.
    Page p;
    p.width = std::max(pageSize, w);
    p.height = std::max(pageSize, h);
    // Left unfilled: only the pictures placed on it (gutters and all) are ever sampled, and a
    // page's untouched memory costs nothing.
    p.id = MakeTexture(p.width, p.height, nullptr, filter, filter, GL_CLAMP_TO_EDGE);
    pages.push_back(p);
    return Place(pages, pageSize, filter, reuse, w, h, page, x, y);
}

const GlTextures::SpriteImage& GlTextures::Sprite(const UIAtlas::Sprite& sprite) {
    // Hashed on every call, because entries are keyed by the sprite's address and a recipe can
    // change in place. A different sprite at a reused address is noticed in the same way.
    const uint64_t signature = Signature(sprite);
    SpriteEntry& e = sprites_[&sprite];
    // The page is tested as well as the signature, since a fresh entry has page -1 and an image
    // that points nowhere.
    if (e.page >= 0 && e.signature == signature) return e.image;
    return Upload(e, SpritePicture(sprite, signature, false), signature);
}

void GlTextures::TakeKeptSprites() {
    for (const UIAtlas* atlas : UIAtlas::All())
        for (const UIAtlas::Sprite& sprite : atlas->sprites()) {
            const uint64_t signature = Signature(sprite);
            auto it = sprites_.find(&sprite);
            if (it != sprites_.end() && it->second.page >= 0 && it->second.signature == signature)
                continue;
            const PixelImage image = SpritePicture(sprite, signature, true);
            // The entry is made only once a picture has been found. After a miss the map is left
            // alone, and Sprite paints the picture when it is first drawn.
            if (!image.pixels.empty()) Upload(sprites_[&sprite], image, signature);
        }
}

const GlTextures::SpriteImage& GlTextures::Upload(SpriteEntry& e, const PixelImage& image,
                                                  uint64_t signature) {
    // The rectangle in the page includes the gutters: a 60 x 40 sprite takes 64 x 44.
    const int w = image.width + kGutter * 2, h = image.height + kGutter * 2;
    // A repainted sprite of the same size keeps its place; otherwise it gets a new one.
    if (e.page < 0 || e.width != image.width || e.height != image.height) {
        int page = 0, x = 0, y = 0;
        if (!Place(pages_, kPageSize, GL_LINEAR, false, w, h, &page, &x, &y)) return e.image;
        // The entry keeps the position of the picture itself, inside the gutter. The upload below
        // steps back by the gutter, while the texture coordinates leave it out.
        e.page = page, e.x = x + kGutter, e.y = y + kGutter;
    }
    e.signature = signature;
    e.width = image.width;
    e.height = image.height;
    const Page& p = pages_[static_cast<size_t>(e.page)];
    const std::vector<uint8_t> pixels = Upright(image, kGutter);
    glBindTexture(GL_TEXTURE_2D, p.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, e.x - kGutter, e.y - kGutter, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
    e.image.page = p.id;
    e.image.u0 = static_cast<float>(e.x) / pw;
    e.image.v0 = static_cast<float>(e.y) / ph;
    e.image.u1 = static_cast<float>(e.x + e.width) / pw;
    e.image.v1 = static_cast<float>(e.y + e.height) / ph;
    e.image.width = e.width;
    e.image.height = e.height;
    // The box round the pixels that are not clear.
    int x0 = image.width, y0 = image.height, x1 = 0, y1 = 0;
    // The box starts inside out, with its low ends at the picture's size and its high ends at 0,
    // so an all-clear picture can be told by x0 >= x1. The high ends are exclusive.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    const float fw = static_cast<float>(image.width), fh = static_cast<float>(image.height);
    if (x0 >= x1) {
        // An inverted range stays empty when DrawSprite intersects it with the filled part, so
        // nothing is drawn.
        e.image.s0 = e.image.t0 = 1.0f;
        e.image.s1 = e.image.t1 = 0.0f;
    } else {
        e.image.s0 = static_cast<float>(std::max(x0 - 1, 0)) / fw;
        e.image.s1 = static_cast<float>(std::min(x1 + 1, image.width)) / fw;
        // Row 0 is the top.
        e.image.t0 = static_cast<float>(image.height - std::min(y1 + 1, image.height)) / fh;
        // With height 10 and visible rows 2 to 4, y0 is 2 and y1 is 5; the spare pixel widens that
        // to rows 1 to 5, giving t0 = (10 - 6) / 10 = 0.4 and t1 = (10 - 1) / 10 = 0.9.
        e.image.t1 = static_cast<float>(image.height - std::max(y0 - 1, 0)) / fh;
    }
    return e.image;
}

PixelImage GlTextures::SpritePicture(const UIAtlas::Sprite& sprite, uint64_t signature,
                                     bool keptOnly) const {
    const int w = std::max(1, sprite.width), h = std::max(1, sprite.height);
    // The key also takes in a tag that keeps sprites apart from textures in the same cache, and
    // the painter's version, so that pictures kept from another version are not found under it.
    uint64_t key = Mix(signature, "sprite");
    const int version = AtlasPainter::kVersion;
    key = Mix(key, &version, sizeof version);
    const bool text = std::any_of(sprite.shapes.begin(), sprite.shapes.end(), [](const auto& s) {
        return s.kind == UIAtlas::Shape::Kind::Text;
    });
    // Only a sprite with text depends on the font, so the font file is looked at for those alone.
    // A changed font then leads to a new key.
    if (text) {
        const uint64_t font = FontIdentity();
        key = Mix(key, &font, sizeof font);
    }
    PixelImage picture;
    // With keptOnly a miss ends here, before anything is painted or stored.
    if (cache_.Load(key, w, h, picture) || keptOnly) return picture;
    picture = AtlasPainter::Paint(sprite);
    cache_.Store(key, picture);
    return picture;
}

PixelImage GlTextures::TexturePicture(const std::string& name) const {
    if (!ProceduralTextures::Has(name)) return ProceduralTextures::Make(name);
    uint64_t key = Mix(Mix(kHashStart, "texture"), name);
    const int version = ProceduralTextures::kVersion;
    key = Mix(key, &version, sizeof version);
    PixelImage picture;
    if (cache_.Load(key, 0, 0, picture)) return picture;
    picture = ProceduralTextures::Make(name);
    cache_.Store(key, picture);
    return picture;
}

// The pointer is good until EndFrame drops the line; adding other lines does not move entries of a
// std::map. A line that cannot be drawn is stored as well, with page -1, so it is not rendered
// again on each frame it is asked for.
const GlTextures::SpriteImage* GlTextures::Text(const std::string& line, int pixelSize) {
    auto key = std::make_pair(pixelSize, line);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.page >= 0 ? &it->second.image : nullptr;
    }
    TextEntry entry;
    entry.lastUsed = frame_;
    if (SDL_Surface* s = FontLibrary::Instance().RenderLine(line, pixelSize)) {
        // The image starts out all clear and the line is copied into its middle, which makes the
        // gutter. A line of 80 x 20 pixels takes 82 x 22.
        PixelImage image(s->w + kTextGutter * 2, s->h + kTextGutter * 2, 0);
        const SdlLibrary& sdl = SdlLibrary::Loaded();
        sdl.LockSurface(s);
        // Copied row by row because a surface's pitch can be larger than its width in bytes.
        for (int y = 0; y < s->h; ++y)
            std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                          y * s->pitch),
                        s->w, &image.at(kTextGutter, y + kTextGutter));
        sdl.UnlockSurface(s);
        // The size is kept because the surface is freed before the texture coordinates are worked
        // out.
        const int w = s->w, h = s->h;
        sdl.FreeSurface(s);
        int page = 0, x = 0, y = 0;
        if (Place(textPages_, kTextPageSize, GL_NEAREST, true, image.width, image.height, &page, &x,
                  &y)) {
            Page& p = textPages_[static_cast<size_t>(page)];
            const std::vector<uint8_t> pixels = Upright(image);
            glBindTexture(GL_TEXTURE_2D, p.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, pixels.data());
            // Counted as soon as the line is placed. While the count is 0, the next Place would
            // rewind the page and put another line on top of this one.
            ++p.lines;
            const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
            entry.page = page;
            entry.image.page = p.id;
            entry.image.u0 = static_cast<float>(x + kTextGutter) / pw;
            entry.image.v0 = static_cast<float>(y + kTextGutter) / ph;
            entry.image.u1 = static_cast<float>(x + kTextGutter + w) / pw;
            entry.image.v1 = static_cast<float>(y + kTextGutter + h) / ph;
            entry.image.width = w;
            entry.image.height = h;
        }
    }
    auto& stored = texts_.emplace(std::move(key), entry).first->second;
    return stored.page >= 0 ? &stored.image : nullptr;
}

void GlTextures::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A line last used in frame 10 goes when the counter reaches 131, after 120 whole frames
        // without use.
        if (frame_ - it->second.lastUsed > kTextLife) {
            // Must come before the erase, which ends the entry's life. When the count gets to 0,
            // Place can fill the page again.
            if (it->second.page >= 0) --textPages_[static_cast<size_t>(it->second.page)].lines;
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}
