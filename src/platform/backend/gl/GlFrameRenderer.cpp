/*
 * Composes a frame by clearing the target, running the scene pass for the cameras in depth order,
 * and laying the UI pass over the whole target. Both passes share one texture store and one state
 * cache. The clears change GL state directly, so the cache is invalidated after them and before a
 * scene draws. Init has to succeed before Prepare or Draw.
 */
#include "platform/backend/gl/GlFrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIRoot.h"

namespace {
// Frames between sweeps for the buffers of meshes that are gone.
constexpr int kSweepFrames = 300;

// glClear obeys the depth mask, which an earlier blended draw may have left off, so the mask is
// turned on first. This bypasses the state cache; the callers invalidate it afterwards.
void Clear(Color color, bool clearColor) {
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
}
}  // namespace

// The passes are handed references to members declared ahead of them, so the declaration order in
// the class has to stay: those members are built first and destroyed last.
GlFrameRenderer::GlFrameRenderer()
    : scene_(textures_, meshes_, state_), ui_(textures_, state_, scene_) {}

GlFrameRenderer::~GlFrameRenderer() = default;

bool GlFrameRenderer::Init(std::string* error) {
    return scene_.Init(error) && ui_.Init(error);
}

void GlFrameRenderer::Prepare() {
    // The driver's variants also depend on how a texture is sampled and whether its sides are
    // powers of two: the kinds of textures the passes use, the odd-sized ones as throwaways.
    auto throwaway = [](int w, int h, GLint minFilter, GLint wrap, bool levels) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        const std::vector<uint8_t> clear(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        // With levels, 3 x 3 is followed by 1 x 1 and the loop ends. A mipmapping filter needs the
        // whole chain, or GL treats the texture as incomplete.
        for (int level = 0; level == 0 || (levels && (w > 1 || h > 1)); ++level) {
            if (level > 0) w = std::max(1, w / 2), h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         clear.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return id;
    };
    const GLuint white = textures_.Named("white").id;
    const GLuint oddRepeating = throwaway(3, 3, GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT, true);
    const GLuint oddPage = throwaway(3, 3, GL_LINEAR, GL_CLAMP_TO_EDGE, false);
    std::vector<GLuint> ui = {white, oddPage, textures_.Sprite(UIAtlas::Placeholder()).page};
    if (const GlTextures::SpriteImage* text = textures_.Text("0", 24)) ui.push_back(text->page);
    textures_.TakeKeptSprites();
    state_.Invalidate();
    for (GLuint texture : {white, oddRepeating}) scene_.Prepare(texture);
    ui_.Prepare(ui);
    state_.Invalidate();
    // Waits until GL has finished the draws above, so that their cost falls here and not in the
    // first frame.
    glFinish();
    glDeleteTextures(1, &oddRepeating);
    glDeleteTextures(1, &oddPage);
}

void GlFrameRenderer::Draw(int width, int height) {
    stats_ = {};
    // The scissor also limits glClear, so it has to be off for the clear to reach the whole
    // target.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    Clear(Color::black(), true);
    state_.Invalidate();

    // Sorts a copy, leaving the engine's own list in its order; the stable sort keeps that order
    // for cameras of equal depth.
    std::vector<const Camera*> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const UIRoot* root = UIRoot::Instance();
    const Camera* uiCamera = root ? root->uiCamera.get() : nullptr;
    for (const Camera* camera : cameras) {
        if (camera == uiCamera) {
            // The UI camera draws the UI after everything else; it may clear first.
            if (camera->clearColor) {
                // This clear happens at the UI camera's place in the depth order, so it covers the
                // cameras before it, while those after it draw on top.
                glDisable(GL_SCISSOR_TEST);
                glViewport(0, 0, width, height);
                Clear(camera->backgroundColor, true);
                state_.Invalidate();
            }
            continue;
        }
        const Rect r = camera->rect;
        const int x = static_cast<int>(std::lround(r.x * static_cast<float>(width)));
        const int y = static_cast<int>(std::lround(r.y * static_cast<float>(height)));
        const int w = static_cast<int>(std::lround(camera->pixelWidth()));
        const int h = static_cast<int>(std::lround(camera->pixelHeight()));
        // A rectangle that rounds to no pixels is skipped; a negative size would be a GL error.
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
        // The viewport does not confine glClear, so the scissor keeps the camera's clear inside
        // its own rectangle.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        Clear(camera->backgroundColor, camera->clearColor);
        state_.Invalidate();
        scene_.Draw(*camera, stats_);
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(0, 0, width, height);
    ui_.Draw(width, height, stats_);
    textures_.EndFrame();
    // With a period of 300, sweeps fall on frames 300, 600 and so on.
    if (++frames_ % kSweepFrames == 0) meshes_.Sweep();
}
