#pragma once

// The size of the game's screen (window or virtual screen) in pixels.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() {
        return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    }
    // Set by the backend (the --screen option, window resizes).
    static void SetResolution(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

  private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};
