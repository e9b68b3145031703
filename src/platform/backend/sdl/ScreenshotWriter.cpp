/*
 * Writes an SDL surface to a PNG file, and reads a renderer's pixels back into a temporary surface
 * that is then saved the same way. Both paths report failure by returning false and filling the
 * optional error string.
 */
#include "platform/backend/sdl/ScreenshotWriter.h"

#include <SDL_image.h>

bool ScreenshotWriter::SavePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error) *error = "no file name";
        return false;
    }
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    if (!out) {
        if (error) *error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    // Closed here, not by the encoder, so that a write that fails only when the last bytes
    // are flushed (a full disk) counts as a failure too.
    const bool encoded = IMG_SavePNG_RW(surface, out, 0) == 0;
    // Copied before the close, because SDL_RWclose can set the same SDL error text and replace the
    // encoder's reason.
    const std::string encodeError = encoded ? "" : IMG_GetError();
    const bool closed = SDL_RWclose(out) == 0;
    if (!encoded || !closed) {
        if (error)
            *error = "cannot write " + path +
                     " completely: " + (encoded ? std::string(SDL_GetError()) : encodeError);
        return false;
    }
    return true;
}

bool ScreenshotWriter::SaveRenderer(SDL_Renderer* renderer, int width, int height,
                                    const std::string& path, std::string* error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    bool ok = false;
    // The format asked for matches the surface's, and the surface's own pitch is passed, so rows
    // land where the encoder reads them.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0) {
        if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
    } else {
        ok = SavePng(surface, path, error);
    }
    // Reached after a failed read as well as after a save, so the surface is freed on both paths.
    SDL_FreeSurface(surface);
    return ok;
}
