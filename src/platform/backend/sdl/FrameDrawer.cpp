/*
 * Clears the target to black, draws the scene cameras by depth and lays the interface on top, with
 * one texture cache shared by the scene and interface drawers.
 */
#include "platform/backend/sdl/FrameDrawer.h"

#include <algorithm>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIRoot.h"

namespace {
// Clamps first, then rounds by adding a half: 0.5 gives 128 and 1.7 gives 255.
Uint8 Byte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}
}  // namespace

// textures_ must stay declared before the two drawers, because their constructors are handed it.
FrameDrawer::FrameDrawer(SDL_Renderer* renderer)
    : textures_(renderer), scene_(textures_), ui_(textures_) {}

void FrameDrawer::Draw() {
    SDL_Renderer* r = textures_.renderer();
    const int width = Screen::width(), height = Screen::height();
    const size_t atlases = UIAtlas::All().size();
    if (atlases != paintedAtlases_) {
        textures_.PaintAtlases();
        paintedAtlases_ = atlases;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);

    std::vector<const Camera*> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    // Sorts a copy of the list; cameras of equal depth keep their order from allCameras.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const UIRoot* root = UIRoot::Instance();
    const Camera* uiCamera = root ? root->uiCamera.get() : nullptr;
    for (const Camera* camera : cameras) {
        if (camera != uiCamera) {
            scene_.Draw(*camera, width, height);
        } else if (camera->clearColor) {
            // The UI camera draws only widgets, after everything else; it may clear first.
            const Color bg = camera->backgroundColor;
            // This clear wipes the whole target, including scenes of cameras sorted earlier;
            // scenes of later cameras land on top of it.
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
            SDL_RenderClear(r);
        }
    }
    ui_.DrawScreenImages(width, height);
    ui_.DrawWidgets(width, height);
    ui_.DrawBanner(width, height);
    textures_.EndFrame();
}
