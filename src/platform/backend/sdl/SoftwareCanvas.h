#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend/sdl/FrameDrawer.h"

// A frame drawn off screen: SDL's software renderer over a surface in memory, which needs no
// display. Headless screenshots, the drawing tests and the benchmark use it.
class SoftwareCanvas {
  public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // False when SDL could not make the surface or the renderer (the reason is in `error`).
    bool ok() const { return drawer_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the engine's current frame and finishes it, so its pixels can be read.
    void Draw();
    // A pixel of the last frame, counted from the lower-left corner as the engine counts screen
    // pixels. Outside the canvas: transparent black.
    SDL_Color Pixel(int x, int y) const;
    bool SavePng(const std::string& path, std::string* error) const;

    FrameDrawer& drawer() { return *drawer_; }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameDrawer> drawer_;
    std::string error_;
};
