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

void Clear(Color color, bool clearColor) {
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
}
}  // namespace

GlFrameRenderer::GlFrameRenderer()
    : scene_(textures_, meshes_, state_), ui_(textures_, state_, scene_) {}

GlFrameRenderer::~GlFrameRenderer() = default;

bool GlFrameRenderer::Init(std::string* error) {
    return scene_.Init(error) && ui_.Init(error);
}

void GlFrameRenderer::Draw(int width, int height) {
    stats_ = {};
    const size_t atlases = UIAtlas::All().size();
    if (atlases != paintedAtlases_) {
        textures_.PaintAtlases();
        paintedAtlases_ = atlases;
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    Clear(Color::black(), true);
    state_.Invalidate();

    std::vector<const Camera*> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const UIRoot* root = UIRoot::Instance();
    const Camera* uiCamera = root ? root->uiCamera.get() : nullptr;
    for (const Camera* camera : cameras) {
        if (camera == uiCamera) {
            // The UI camera draws the UI after everything else; it may clear first.
            if (camera->clearColor) {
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
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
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
    if (++frames_ % kSweepFrames == 0) meshes_.Sweep();
}
