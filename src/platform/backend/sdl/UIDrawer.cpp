/*
 * Turns screen images, widgets and the banner into quads for the SDL renderer, taking every
 * texture from the shared TextureCache. The Draw methods work out corners and colour, skip what is
 * fully transparent, and pass the rest to Quad. The kit's positions count rows upward and SDL's
 * downward, so each path flips y with the window height before it draws. Labels are first broken
 * by WrapLines, which measures with FontLibrary, and then drawn one texture per line.
 */
#include "platform/backend/sdl/UIDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/Ads.h"
#include "platform/backend/sdl/FontLibrary.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/ScreenImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace {
// Clamps first, because converting an out-of-range float to Uint8 is undefined, then rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 Byte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// True for the full-width marks that close a Chinese phrase; a line never starts with one.
bool ClosesPhrase(const std::string& ch) {
    static const char* const marks[] = {"。", "，", "、", "；", "：", "！", "？",
                                        "）", "」", "』", "》", "〉", "】", "…"};
    for (const char* m : marks)
        if (ch == m) return true;
    return false;
}

// Splits a line into the pieces a wrap may break between: a word with the spaces after it, or
// one character outside ASCII (Chinese text breaks between any two characters), with a closing
// mark kept on the piece before it.
std::vector<std::string> WrapPieces(const std::string& line) {
    // Joined together, the pieces give the line back unchanged: "ab  cd" becomes "ab  " and "cd",
    // and "你好，" becomes "你" and "好，". Spaces at the start of a line form a piece of their own.
    std::vector<std::string> pieces;
    std::string word;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0x80) {
            // The high bits of a UTF-8 lead byte give the length of the character: 0xE4 matches
            // 0xE0, so three bytes. A stray byte counts as one, which keeps the loop moving, and
            // the min below stops a cut-off character at the end of the line.
            size_t len = (c & 0xE0) == 0xC0   ? 2
                         : (c & 0xF0) == 0xE0 ? 3
                         : (c & 0xF8) == 0xF0 ? 4
                                              : 1;
            len = std::min(len, line.size() - i);
            if (!word.empty()) pieces.push_back(word), word.clear();
            const std::string ch = line.substr(i, len);
            // The pending word has already been pushed, so a mark also joins an ASCII word before
            // it. A mark that opens the line has nothing to join and stands alone.
            if (ClosesPhrase(ch) && !pieces.empty())
                pieces.back() += ch;
            else
                pieces.push_back(ch);
            i += len;
            continue;
        }
        if (c == ' ' || word.empty() || word.back() != ' ') {
            word += static_cast<char>(c);
        } else {
            pieces.push_back(word);
            word = static_cast<char>(c);
        }
        ++i;
    }
    if (!word.empty()) pieces.push_back(word);
    return pieces;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

UIDrawer::UIDrawer(TextureCache& textures) : textures_(textures), renderer_(textures.renderer()) {}

void UIDrawer::Quad(SDL_Texture* texture, const Point (&c)[4], float u0, float v0, float u1,
                    float v1, SDL_Color color) {
    // SDL refuses the whole call when a texture coordinate lies outside 0 to 1, so without the
    // clamp a small rounding error would lose the quad.
    auto vertex = [&](const Point& p, float u, float v) {
        return SDL_Vertex{
            {p.x, p.y}, color, {std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f)}};
    };
    // Top-left, top-right, bottom-right, then top-left, bottom-right, bottom-left: an upright
    // quad in this order is copied as a rectangle.
    const SDL_Vertex v[6] = {vertex(c[0], u0, v0), vertex(c[1], u1, v0), vertex(c[2], u1, v1),
                             vertex(c[0], u0, v0), vertex(c[2], u1, v1), vertex(c[3], u0, v1)};
    // Upload gives opaque textures no blending, which would ignore the alpha in `color`. The
    // renderer's own blend mode counts when there is no texture; the quad is then filled with the
    // plain colour.
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, v, 6, nullptr, 0);
}

void UIDrawer::DrawScreenImages(int, int height) {
    // Sorts a copy, so the list of images keeps its order; the stable sort leaves images of equal
    // depth in that order.
    std::vector<const ScreenImage*> images(ScreenImage::all().begin(), ScreenImage::all().end());
    std::stable_sort(images.begin(), images.end(), [](const ScreenImage* a, const ScreenImage* b) {
        return a->depth < b->depth;
    });
    for (const ScreenImage* image : images) {
        if (!image->hasTexture()) continue;
        const SDL_Color color = ToSdl(image->color);
        if (color.a == 0) continue;
        const Rect r = image->screenRect();
        // The top edge on the screen comes from the larger y: with a height of 600 and yMax 580 it
        // lies at row 20.
        const float top = static_cast<float>(height) - r.yMax();
        const float bottom = static_cast<float>(height) - r.yMin();
        const Point corners[4] = {
            {r.xMin(), top}, {r.xMax(), top}, {r.xMax(), bottom}, {r.xMin(), bottom}};
        Quad(textures_.Named(image->texture).texture, corners, 0, 0, 1, 1, color);
    }
}

void UIDrawer::DrawWidgets(int, int height) {
    for (const UIWidget* w : UIWidget::DrawList()) {
        if (const auto* sprite = dynamic_cast<const UISprite*>(w))
            DrawSprite(*sprite, height);
        else if (const auto* label = dynamic_cast<const UILabel*>(w))
            DrawLabel(*label, height);
    }
}

void UIDrawer::DrawSprite(const UISprite& sprite, int height) {
    const UIAtlas::Sprite* picture = sprite.drawnSprite();
    if (!picture) return;
    const SDL_Color color = ToSdl(sprite.finalColor());
    if (color.a == 0) return;
    Vector2 c[4];  // bottom-left, top-left, top-right, bottom-right; rows upward
    if (!sprite.ScreenCorners(c)) return;
    // The visible part in fractions of the widget: s across from the left, t up from the bottom.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    const float fill = sprite.visibleFill();
    if (fill <= 0.0f) return;
    // A vertical fill of 0.25 shows the bottom quarter (t 0 to 0.25), or the top quarter (t 0.75
    // to 1) when inverted.
    if (sprite.type == UISprite::Type::Filled) {
        if (sprite.fillDirection == UISprite::FillDirection::Horizontal) {
            if (sprite.invert)
                s0 = 1.0f - fill;
            else
                s1 = fill;
        } else {
            if (sprite.invert)
                t0 = 1.0f - fill;
            else
                t1 = fill;
        }
    }
    const float h = static_cast<float>(height);
    // Weights the four corners so that (0, 0) gives c[0] and (1, 1) gives c[2]; this also places
    // the cut edge of a part-filled sprite on a tilted widget.
    auto at = [&](float s, float t) {
        const Vector2 p = c[0] * ((1 - s) * (1 - t)) + c[3] * (s * (1 - t)) + c[1] * ((1 - s) * t) +
                          c[2] * (s * t);
        return Point{p.x, h - p.y};
    };
    const Point corners[4] = {at(s0, t1), at(s1, t1), at(s1, t0), at(s0, t0)};
    // Texture rows run down while t runs up, hence 1 - t: the bottom quarter takes v from 0.75 to
    // 1. The picture is cut off by the fill, not squeezed.
    Quad(textures_.Sprite(*picture).texture, corners, s0, 1.0f - t1, s1, 1.0f - t0, color);
}

std::vector<std::string> UIDrawer::WrapLines(const std::vector<std::string>& lines, int pixelSize,
                                             float maxPixels) {
    if (maxPixels <= 0.0f) return lines;
    FontLibrary& fonts = FontLibrary::Instance();
    std::vector<std::string> out;
    // Adds pieces while they fit: at 100 pixels, if "one two" measures 90 and "one two six" 130,
    // the break falls before "six". Trailing spaces are not measured, so they never force a break.
    // A piece wider than the limit is not split, and an empty line stays as one empty line.
    for (const std::string& line : lines) {
        std::string current;
        for (const std::string& piece : WrapPieces(line)) {
            const std::string candidate = current + piece;
            if (!current.empty() &&
                static_cast<float>(fonts.LineWidth(TrimRight(candidate), pixelSize)) > maxPixels) {
                out.push_back(TrimRight(current));
                current = piece;
            } else {
                current = candidate;
            }
        }
        out.push_back(TrimRight(current));
    }
    return out;
}

void UIDrawer::DrawLabel(const UILabel& label, int height) {
    if (label.text.empty()) return;
    const SDL_Color color = ToSdl(label.finalColor());
    if (color.a == 0) return;
    const float lineHeight = label.screenFontSize();
    // Glyphs are drawn at a whole em size, but lines are spaced by the unrounded height: 20.4
    // gives an em of 20 and slots 20.4 apart.
    const int em = static_cast<int>(std::lround(lineHeight));
    if (em < 1) return;
    Vector2 c[4];
    if (!label.ScreenCorners(c)) return;
    // The box's axes on the screen (rows upward here): across from its top-left corner, and down.
    const Vector2 across = c[2] - c[1];
    const Vector2 down = c[0] - c[1];
    const float boxWidth = across.magnitude();
    if (boxWidth <= 0.0f || down.magnitude() <= 0.0f) return;
    // Unit vectors, so that steps along them are counted in screen pixels and the text keeps its
    // texture's size even if the box is tilted.
    const Vector2 ex = across / boxWidth;
    const Vector2 ey = down.normalized();
    // Converts the label's units to screen pixels: a font size of 20 shown at 30 gives 1.5, so a
    // maxWidth of 100 wraps at 150 pixels. A font size of 0 gives 0, which turns wrapping off.
    const float pixelsPerUnit = label.fontSize > 0.0f ? lineHeight / label.fontSize : 0.0f;
    const std::vector<std::string> lines =
        WrapLines(label.lines(), em, label.maxWidth * pixelsPerUnit);
    const float h = static_cast<float>(height);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextureCache::Texture* text = textures_.Text(lines[i], em);
        // A line without a texture still uses up its index, so the lines after it stay in their
        // own slots.
        if (!text) continue;
        const float tw = static_cast<float>(text->width), th = static_cast<float>(text->height);
        float x = 0.0f;
        if (label.alignment == UILabel::Alignment::Center) x = (boxWidth - tw) * 0.5f;
        if (label.alignment == UILabel::Alignment::Right) x = boxWidth - tw;
        // Each line sits in a slot of the line height, centred in it.
        const float y = static_cast<float>(i) * lineHeight + (lineHeight - th) * 0.5f;
        const Vector2 tl = c[1] + ex * x + ey * y;
        const Vector2 tr = tl + ex * tw, bl = tl + ey * th, br = tr + ey * th;
        // Snap an upright line to whole pixels so its glyphs stay crisp.
        const bool upright = std::fabs(ex.y) < 1e-4f;
        auto sdl = [&](Vector2 p) {
            return upright ? Point{std::round(p.x), std::round(h - p.y)} : Point{p.x, h - p.y};
        };
        Point corners[4] = {sdl(tl), sdl(tr), sdl(br), sdl(bl)};
        // Rebuilds the other corners from the snapped top-left one, so the quad is exactly tw by
        // th and each texel falls on one pixel, even when the box leans by less than the limit
        // above.
        if (upright) {
            corners[1].x = corners[0].x + tw, corners[2].x = corners[0].x + tw;
            corners[2].y = corners[0].y + th, corners[3].y = corners[0].y + th;
            corners[3].x = corners[0].x, corners[1].y = corners[0].y;
        }
        Quad(text->texture, corners, 0, 0, 1, 1, color);
    }
}

void UIDrawer::DrawBanner(int width, int height) {
    const AdBanner* banner = AdBanner::Visible();
    if (!banner) return;
    // A banner larger than the window is cut down to it, so the strip never starts at a negative
    // position.
    const int w = std::min(banner->size().width, width);
    const int h = std::min(banner->size().height, height);
    if (w <= 0 || h <= 0) return;
    const int x = (width - w) / 2;
    const int y = banner->position() == BannerEdge::Top ? 0 : height - h;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0x1F, 0x61, 0x8D, 255);
    const SDL_Rect strip{x, y, w, h};
    SDL_RenderFillRect(renderer_, &strip);
    SDL_SetRenderDrawColor(renderer_, 0x85, 0xC1, 0xE9, 255);
    // The two-pixel line runs along the side facing the scene: the strip's last rows for a top
    // banner, its first rows otherwise.
    const SDL_Rect edge{x, banner->position() == BannerEdge::Top ? y + h - 2 : y, w, 2};
    SDL_RenderFillRect(renderer_, &edge);
    // The text takes 45 percent of the strip's height, so a strip of 50 gives an em of 22, with a
    // floor of 8.
    const int em = std::max(8, h * 45 / 100);
    if (const TextureCache::Texture* text = textures_.Text(AdService::houseText(), em)) {
        // Centring can land on half a pixel; rounding keeps the text on whole ones.
        const float tx = std::round(static_cast<float>(x) + (w - text->width) * 0.5f);
        const float ty = std::round(static_cast<float>(y) + (h - text->height) * 0.5f);
        const float tw = static_cast<float>(text->width), th = static_cast<float>(text->height);
        const Point corners[4] = {{tx, ty}, {tx + tw, ty}, {tx + tw, ty + th}, {tx, ty + th}};
        Quad(text->texture, corners, 0, 0, 1, 1, SDL_Color{255, 255, 255, 255});
    }
}
