#pragma once
#include <SDL.h>

#include <string>

// Saves frames as PNG files through SDL_image.
class ScreenshotWriter {
  public:
    // Saves a surface; false with `error` set when the file cannot be written.
    static bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error);
    // Reads `width` x `height` pixels of the renderer's current target and saves them.
    static bool SaveRenderer(SDL_Renderer* renderer, int width, int height, const std::string& path,
                             std::string* error);
};
