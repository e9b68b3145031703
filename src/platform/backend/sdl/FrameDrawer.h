#pragma once
#include <SDL.h>

#include <cstddef>

#include "platform/backend/sdl/SceneDrawer.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/UIDrawer.h"

// Draws one whole frame of the engine into an SDL renderer (a window or an off-screen surface),
// at the screen's size (Screen::width x Screen::height):
//   1. black, then every enabled camera in rising depth, each clearing its rectangle when it
//      clears; each camera other than the UI camera draws the 3D scene it sees (SceneDrawer);
//   2. the screen images, then the UI widgets (UIDrawer), then the house banner.
// 3D renderers on the UI camera's layers are not drawn: the UI camera shows widgets only.
// The atlas sprites are painted when the first frame is drawn (and whenever more atlases have
// been loaded since).
class FrameDrawer {
  public:
    explicit FrameDrawer(SDL_Renderer* renderer);

    void Draw();

    TextureCache& textures() { return textures_; }
    const SceneDrawer& scene() const { return scene_; }

  private:
    TextureCache textures_;
    SceneDrawer scene_;
    UIDrawer ui_;
    size_t paintedAtlases_ = 0;
};
