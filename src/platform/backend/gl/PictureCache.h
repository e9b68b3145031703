#pragma once
#include <cstdint>
#include <string>

#include "platform/backend/sdl/PixelImage.h"

// A folder of painted pictures (atlas sprites, procedural textures), so that a later run of the
// game shows them without painting them again. Each picture is one file named by its key, a
// hash of everything the picture depends on (its recipe, the painter's version, the font), so a
// picture whose recipe or painter changed is simply not found and is painted anew.
//
// A file is trusted only when it is whole: its header names the key and the size asked for and
// a checksum of its pixels matches; anything else is a miss (and the painted picture then takes
// its place). A picture is written to a temporary file beside its place and renamed over it, so
// that runs side by side never read half a file. A folder that cannot be made or written is no
// fault: the pictures are painted every time.
class PictureCache {
  public:
    // $XDG_CACHE_HOME/tankgame/pictures, else ~/.cache/tankgame/pictures; empty (no cache)
    // when neither is known.
    static std::string DefaultFolder();

    // `folder` empty: a cache that never finds or keeps anything.
    explicit PictureCache(std::string folder);

    // The picture kept under `key`, when there is a whole one of `width` x `height` pixels (of
    // any size up to kLargest a side for 0 x 0).
    bool Load(uint64_t key, int width, int height, PixelImage& picture) const;
    static constexpr int kLargest = 8192;
    // Keeps the picture under `key` (quietly nothing when the folder cannot be written).
    void Store(uint64_t key, const PixelImage& picture) const;

    const std::string& folder() const { return folder_; }
    // The file that holds the picture of `key`.
    std::string PathOf(uint64_t key) const;

  private:
    std::string folder_;
};
