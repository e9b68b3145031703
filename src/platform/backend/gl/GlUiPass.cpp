/*
 * Draws the flat layer of a frame: screen images, then widgets with the 3D models that stand among
 * them, then the ad banner. Draw first collects everything as quads in vertices_ and as runs in
 * batches_, in painting order, and only then uploads the vertices and issues the draws. Runs of
 * quads with one texture share a draw call, and a batch that names a group of models hands over to
 * the scene pass in between. Collecting may also create or update textures. Init must have
 * succeeded before Prepare or Draw, and both need the GL context current.
 */
#include "platform/backend/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/ads/Ads.h"
#include "platform/backend/gl/GlScenePass.h"
#include "platform/backend/sdl/FontLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace {
// Positions are in pixels from the lower-left corner of the screen. On a screen 1280 wide, x = 320
// becomes 320 / 1280 * 2 - 1 = -0.5.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Texture and vertex colour are both premultiplied, so their plain product is premultiplied too,
// as the alpha blending expects.
const char* kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

uint8_t Byte(float v) {
    // Clamped first, because converting a float outside the range of the byte type is undefined.
    // The half added below rounds: 0.5 gives 128.
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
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
    // Joined together the pieces give back the line exactly, spaces included, so WrapLines can
    // build lines by appending them. "go to 你好。" becomes "go ", "to ", "你" and "好。".
    std::vector<std::string> pieces;
    std::string word;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0x80) {
            // The length of a UTF-8 character comes from its first byte. A byte that cannot start
            // one counts as a piece of length 1, so the loop always moves on.
            size_t len = (c & 0xE0) == 0xC0   ? 2
                         : (c & 0xF0) == 0xE0 ? 3
                         : (c & 0xF8) == 0xF0 ? 4
                                              : 1;
            // Keeps a character cut off at the end of the line from reaching past it.
            len = std::min(len, line.size() - i);
            // The word so far is put away first, so that a closing mark right after an ASCII word
            // joins that word.
            if (!word.empty()) pieces.push_back(word), word.clear();
            const std::string ch = line.substr(i, len);
            if (ClosesPhrase(ch) && !pieces.empty())
                pieces.back() += ch;
            else
                pieces.push_back(ch);
            i += len;
            continue;
        }
        // A word takes in the spaces after it and ends at the next character that is not a space.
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

GlUiPass::GlUiPass(GlTextures& textures, GlStateCache& state, GlScenePass& scene)
    : textures_(textures), state_(state), scene_(scene) {}

GlUiPass::~GlUiPass() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

// Returns false before any buffer is made when the program does not build, with the reason left to
// Build's error argument.
bool GlUiPass::Init(std::string* error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    screenSize_ = program_.Uniform("uScreen");
    glUseProgram(program_.id());
    // The sampler's unit is part of the program's own state, so setting it once is enough.
    glUniform1i(program_.Uniform("uTexture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE makes the shader see bytes 0 to 255 as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // The vertex array remembers its index buffer, so this must happen while it is bound. Prepare
    // and Draw then fill the index buffer after binding only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    return true;
}

// The corners run lower-left, upper-left, upper-right, lower-right, matching the texture corners
// below and the index pattern 0 1 2, 0 2 3. The colour comes in with plain alpha and is
// premultiplied here.
void GlUiPass::Quad(GLuint texture, const Vector2 (&c)[4], float u0, float v0, float u1, float v1,
                    Color color) {
    if (!texture) return;
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    const uint8_t rgba[4] = {Byte(color.r * a), Byte(color.g * a), Byte(color.b * a), Byte(a)};
    auto vertex = [&](Vector2 p, float u, float v) {
        Vertex out{p.x, p.y, u, v, {rgba[0], rgba[1], rgba[2], rgba[3]}};
        vertices_.push_back(out);
    };
    vertex(c[0], u0, v0);
    vertex(c[1], u0, v1);
    vertex(c[2], u1, v1);
    vertex(c[3], u1, v0);
    // The four vertices are already in the list, so with 8 of them this is quad 1.
    const int quad = static_cast<int>(vertices_.size() / 4) - 1;
    // Only the last batch may grow: joining an earlier one would paint the quad beneath whatever
    // came between. Model batches carry texture 0, which was turned away above, so no quad joins
    // them.
    if (!batches_.empty() && batches_.back().texture == texture)
        ++batches_.back().quads;
    else
        batches_.push_back({texture, quad, 1});
}

void GlUiPass::Rectangle(float x, float y, float w, float h, Color color) {
    const Vector2 c[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    // All four corners sample the middle of the texture, so the rectangle gets one even colour.
    Quad(textures_.Named("white").id, c, 0.5f, 0.5f, 0.5f, 0.5f, color);
}

void GlUiPass::DrawScreenImages() {
    std::vector<const ScreenImage*> images(ScreenImage::all().begin(), ScreenImage::all().end());
    // Images of equal depth keep the order in which ScreenImage lists them.
    std::stable_sort(images.begin(), images.end(), [](const ScreenImage* a, const ScreenImage* b) {
        return a->depth < b->depth;
    });
    for (const ScreenImage* image : images) {
        if (!image->hasTexture() || image->color.a <= 0.0f) continue;
        const Rect r = image->screenRect();
        const Vector2 c[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        Quad(textures_.Named(image->texture).id, c, 0, 0, 1, 1, image->color);
    }
}

void GlUiPass::GatherModels() {
    // The groups outlive the frame and only their lists are emptied; a group still empty after the
    // loop is removed. DrawWidgets stores indices into models_, so the list must not change again
    // until Draw is done.
    for (Models& m : models_) m.renderers.clear();
    const UIRoot* root = UIRoot::Instance();
    const Camera* camera = root ? root->uiCamera.get() : nullptr;
    const Transform* parent = root ? root->uiParent.get() : nullptr;
    if (!camera || !parent) {
        models_.clear();
        return;
    }
    for (const Renderer* r : Renderer::all()) {
        if (!r || !r->mesh() || !r->sharedMaterial()) continue;
        const int layer = r->gameObject()->layer();
        // The range test comes first because shifting a 32-bit mask by a negative count or by 32
        // and more is undefined.
        if (layer < 0 || layer > 31 || !((camera->cullingMask >> layer) & 1u)) continue;
        const Transform* screen = UIRoot::ScreenOf(r->transform());
        // Only models on a screen directly below the UI's parent are taken.
        if (screen->parent() != parent) continue;
        auto m = std::find_if(models_.begin(), models_.end(),
                              [screen](const Models& e) { return e.screen == screen; });
        if (m == models_.end()) m = models_.insert(models_.end(), Models{screen, {}, {}});
        m->renderers.push_back(r);
    }
    // Screens that have no models left drop out; the others go after the last widget of their
    // screen.
    std::erase_if(models_, [](const Models& m) { return m.renderers.empty(); });
    for (Models& m : models_)
        m.key = UIWidget::KeyFor(m.screen, std::numeric_limits<int>::max(),
                                 std::numeric_limits<uint64_t>::max());
    std::stable_sort(models_.begin(), models_.end(), [](const Models& a, const Models& b) {
        return UIWidget::DrawsBefore(a.key, b.key);
    });
}

// Merges two sorted lists, the widgets and the model groups, so both have to be in the order of
// UIWidget::DrawsBefore. Groups whose key comes after the last widget are added at the end.
void GlUiPass::DrawWidgets() {
    size_t next = 0;  // the next screen whose models are due
    auto addModels = [this, &next] {
        // A model batch has no quads, only the index of its group. It also closes the current run,
        // so widgets drawn after the models get a batch of their own.
        const int quads = static_cast<int>(vertices_.size() / 4);
        batches_.push_back({0, quads, 0, static_cast<int>(next++)});
    };
    for (const UIWidget* w : UIWidget::DrawList()) {
        if (next < models_.size()) {
            const UIWidget::DrawKey key = w->drawKey();
            while (next < models_.size() && UIWidget::DrawsBefore(models_[next].key, key))
                addModels();
        }
        if (const auto* sprite = dynamic_cast<const UISprite*>(w))
            DrawSprite(*sprite);
        else if (const auto* label = dynamic_cast<const UILabel*>(w))
            DrawLabel(*label);
    }
    while (next < models_.size()) addModels();
}

void GlUiPass::DrawSprite(const UISprite& sprite) {
    const UIAtlas::Sprite* picture = sprite.drawnSprite();
    if (!picture) return;
    const Color color = sprite.finalColor();
    if (color.a <= 0.0f) return;
    Vector2 c[4];  // bottom-left, top-left, top-right, bottom-right
    if (!sprite.ScreenCorners(c)) return;
    // The visible part in fractions of the widget: s across from the left, t up from the bottom.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    // A fill of 0.25 across shows s from 0 to 0.25, or from 0.75 to 1 when inverted.
    const float fill = sprite.visibleFill();
    if (fill <= 0.0f) return;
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
    // Only the part of the picture that shows anything is drawn.
    const GlTextures::SpriteImage& image = textures_.Sprite(*picture);
    // Positions and texture coordinates are both worked out from the trimmed range, so the picture
    // is cut and not squeezed. With a fill of 0.5 and a visible part from 0.1 to 0.9, s runs from
    // 0.1 to 0.5; on a picture with u from 0.2 to 0.4 that is u 0.22 to 0.30.
    s0 = std::max(s0, image.s0), s1 = std::min(s1, image.s1);
    t0 = std::max(t0, image.t0), t1 = std::min(t1, image.t1);
    if (s0 >= s1 || t0 >= t1) return;
    // Blends the four screen corners, so the cut also follows a turned widget.
    auto at = [&](float s, float t) {
        return c[0] * ((1 - s) * (1 - t)) + c[3] * (s * (1 - t)) + c[1] * ((1 - s) * t) +
               c[2] * (s * t);
    };
    const Vector2 corners[4] = {at(s0, t0), at(s0, t1), at(s1, t1), at(s1, t0)};
    auto u = [&](float s) { return image.u0 + (image.u1 - image.u0) * s; };
    auto v = [&](float t) { return image.v0 + (image.v1 - image.v0) * t; };
    Quad(image.page, corners, u(s0), v(t0), u(s1), v(t1), color);
}

// Fills each line with as many pieces as fit. A limit of 0 or less means no wrapping.
std::vector<std::string> GlUiPass::WrapLines(const std::vector<std::string>& lines, int pixelSize,
                                             float maxPixels) {
    if (maxPixels <= 0.0f) return lines;
    FontLibrary& fonts = FontLibrary::Instance();
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string current;
        for (const std::string& piece : WrapPieces(line)) {
            const std::string candidate = current + piece;
            // Spaces at the end do not count towards the width. A piece wider than the limit still
            // gets a line of its own, because an empty line takes whatever comes first.
            if (!current.empty() &&
                static_cast<float>(fonts.LineWidth(TrimRight(candidate), pixelSize)) > maxPixels) {
                out.push_back(TrimRight(current));
                current = piece;
            } else {
                current = candidate;
            }
        }
        // Also runs for an empty line, which has no pieces, so blank lines keep their place in the
        // label.
        out.push_back(TrimRight(current));
    }
    return out;
}

void GlUiPass::DrawLabel(const UILabel& label) {
    if (label.text.empty()) return;
    const Color color = label.finalColor();
    if (color.a <= 0.0f) return;
    const float lineHeight = label.screenFontSize();
    // Glyphs are rendered at a whole size, while the spacing of the lines keeps the exact height.
    const int em = static_cast<int>(std::lround(lineHeight));
    if (em < 1) return;
    Vector2 c[4];
    if (!label.ScreenCorners(c)) return;
    // The box's axes on the screen: across from its top-left corner, and down.
    const Vector2 across = c[2] - c[1];
    const Vector2 down = c[0] - c[1];
    const float boxWidth = across.magnitude();
    if (boxWidth <= 0.0f || down.magnitude() <= 0.0f) return;
    const Vector2 ex = across / boxWidth;
    const Vector2 ey = down.normalized();
    // Turns the label's units into pixels: a font size of 40 shown 20 pixels high gives 0.5, so a
    // maximum width of 300 wraps at 150 pixels. A font size of 0 gives 0, which turns wrapping
    // off.
    const float pixelsPerUnit = label.fontSize > 0.0f ? lineHeight / label.fontSize : 0.0f;
    const std::vector<std::string> lines =
        WrapLines(label.lines(), em, label.maxWidth * pixelsPerUnit);
    // An upright line is snapped to whole pixels so that its glyphs stay crisp.
    const bool upright = std::fabs(ex.y) < 1e-4f && ex.x > 0.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const GlTextures::SpriteImage* text = textures_.Text(lines[i], em);
        // A line without a picture is skipped but still uses up its slot, since the height below
        // comes from the line's index.
        if (!text) continue;
        const float tw = static_cast<float>(text->width), th = static_cast<float>(text->height);
        float x = 0.0f;
        // A line wider than its box gives a negative x here and sticks out equally on both sides.
        if (label.alignment == UILabel::Alignment::Center) x = (boxWidth - tw) * 0.5f;
        if (label.alignment == UILabel::Alignment::Right) x = boxWidth - tw;
        // Each line sits in a slot of the line height, centred in it.
        const float y = static_cast<float>(i) * lineHeight + (lineHeight - th) * 0.5f;
        Vector2 tl = c[1] + ex * x + ey * y;
        Vector2 corners[4];
        if (upright) {
            // Text pages use nearest filtering, so corners on whole pixels show each texel as one
            // screen pixel. The screen's y axis points up, which is why the lower corners subtract
            // the height.
            tl = Vector2(std::round(tl.x), std::round(tl.y));
            corners[0] = tl + Vector2(0, -th);
            corners[1] = tl;
            corners[2] = tl + Vector2(tw, 0);
            corners[3] = tl + Vector2(tw, -th);
        } else {
            corners[0] = tl + ey * th;
            corners[1] = tl;
            corners[2] = tl + ex * tw;
            corners[3] = tl + ex * tw + ey * th;
        }
        Quad(text->page, corners, text->u0, text->v0, text->u1, text->v1, color);
    }
}

void GlUiPass::DrawBanner(int width, int height) {
    const AdBanner* banner = AdBanner::Visible();
    if (!banner) return;
    // A banner larger than the screen is cut to it, and one with no area left is not drawn.
    const int w = std::min(banner->size().width, width);
    const int h = std::min(banner->size().height, height);
    if (w <= 0 || h <= 0) return;
    // The division is done in integers so that the strip starts on a whole pixel.
    const float x = static_cast<float>((width - w) / 2);
    const bool top = banner->position() == BannerEdge::Top;
    const float y = top ? static_cast<float>(height - h) : 0.0f;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Rectangle(x, y, fw, fh, Color::Hex(0x1F618D));
    // A light line along the strip's inner edge.
    Rectangle(x, top ? y : y + fh - 2.0f, fw, 2.0f, Color::Hex(0x85C1E9));
    // The text is 45 hundredths of the strip's height, rounded down, and at least 8: a strip of 50
    // gives 22.
    const int em = std::max(8, h * 45 / 100);
    if (const GlTextures::SpriteImage* text = textures_.Text(AdService::houseText(), em)) {
        const float tw = static_cast<float>(text->width), th = static_cast<float>(text->height);
        const float tx = std::round(x + (fw - tw) * 0.5f);
        const float ty = std::round(y + (fh - th) * 0.5f);
        const Vector2 c[4] = {{tx, ty}, {tx, ty + th}, {tx + tw, ty + th}, {tx + tw, ty}};
        Quad(text->page, c, text->u0, text->v0, text->u1, text->v1, Color::white());
    }
}

// Runs the program once with each given texture, under the same pipeline as Draw, without changing
// a pixel. Init must come first.
void GlUiPass::Prepare(const std::vector<GLuint>& textures) {
    // A quad with all its corners at one point covers no pixel.
    const Vertex point[4] = {};
    const GLuint indices[6] = {0, 1, 2, 0, 2, 3};
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof point, point, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    // The upload above replaced the whole index buffer, so the count has to say that it holds one
    // quad. Draw then builds a larger one when it needs it.
    indexQuads_ = 1;
    GlPipeline p;
    p.depthTest = false;
    p.depthWrite = false;
    p.blend = GlPipeline::Blend::Alpha;
    p.cull = GlPipeline::Cull::None;
    state_.Apply(p);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    for (GLuint texture : textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

void GlUiPass::Draw(int width, int height, GlFrameStats& stats) {
    vertices_.clear();
    batches_.clear();
    // Must come before DrawWidgets, which places these groups among the widgets.
    GatherModels();
    DrawScreenImages();
    DrawWidgets();
    DrawBanner(width, height);
    if (batches_.empty()) return;

    const int quads = static_cast<int>(vertices_.size() / 4);
    glBindVertexArray(vertexArray_);
    if (quads > indexQuads_) {
        // At least doubles, so a slowly growing screen does not rebuild the buffer each frame:
        // with room for 100 quads, 101 lead to 200. The indices do not depend on what is drawn, so
        // they stay as they are until more are needed.
        indexQuads_ = std::max(quads, indexQuads_ * 2);
        std::vector<GLuint> indices;
        indices.reserve(static_cast<size_t>(indexQuads_) * 6);
        // Each quad uses its own four vertices; quad 1 gets 4, 5, 6, 4, 6, 7.
        for (GLuint q = 0; q < static_cast<GLuint>(indexQuads_); ++q)
            for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    }
    // The binding for vertex data is not part of the vertex array, so it is set here for the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    GlPipeline p;
    p.depthTest = false;
    p.depthWrite = false;
    p.blend = GlPipeline::Blend::Alpha;
    p.cull = GlPipeline::Cull::None;
    // Sets up everything the quads need apart from the texture, and runs again after each group of
    // models because the scene pass may leave other state behind.
    auto begin = [&] {
        state_.Apply(p);
        glUseProgram(program_.id());
        glBindVertexArray(vertexArray_);
        glActiveTexture(GL_TEXTURE0);
    };
    begin();
    // Set once per frame: a uniform belongs to its program and keeps its value while another
    // program is in use.
    glUniform2f(screenSize_, static_cast<float>(width), static_cast<float>(height));
    for (const Batch& b : batches_) {
        if (b.models >= 0) {
            // A screen's models on a depth buffer of their own.
            glDepthMask(GL_TRUE);
            // A depth clear obeys the depth mask, which the quads' pipeline has off; without the
            // call above it, nothing would be cleared.
            glClear(GL_DEPTH_BUFFER_BIT);
            // The depth mask was just changed without the cache's knowledge, so it must not skip
            // any state on what it remembers.
            state_.Invalidate();
            // The camera exists here, because GatherModels leaves no groups when there is none.
            scene_.DrawModels(*UIRoot::Instance()->uiCamera,
                              models_[static_cast<size_t>(b.models)].renderers, stats);
            state_.Invalidate();
            begin();
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // The last argument is an offset in bytes into the index buffer: a batch that starts at
        // quad 3 begins at 3 * 6 * 4 = 72.
        glDrawElements(
            GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(GLuint)));
        ++stats.drawCalls;
        stats.triangles += b.quads * 2;
    }
    glBindVertexArray(0);
    glUseProgram(0);
}
