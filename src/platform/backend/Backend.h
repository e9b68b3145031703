#pragma once
#include <functional>
#include <string>

// What the frame loop needs from a backend: events in, one frame's real time, the finished
// frame out, and screenshots.
struct BackendOptions {
    int width = 1280;
    int height = 720;
    std::string font;  // a font file to use for labels instead of the system's CJK font
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Opens the backend; false (with `error` set) when it cannot run here.
    virtual bool Open(const BackendOptions& options, std::string* error) = 0;
    // Gathers window and input events into the engine's input (a window close quits).
    virtual void PollEvents() = 0;
    // The real time in seconds that the coming frame stands for.
    virtual double NextFrameTime() = 0;
    // Shows (or, headless, finishes) the frame the engine just ran.
    virtual void Present() = 0;
    // Saves the current frame as a PNG file.
    virtual bool Screenshot(const std::string& path, std::string* error) = 0;
    // True once a screenshot failed because no GL context can be made here (the error said
    // what is missing); a run that needs the picture should then stop with exit status 1.
    bool drawingUnavailable() const { return drawingUnavailable_; }
    virtual void Close() = 0;

    // Runs one whole frame: events, the engine's frame, presenting.
    void RunFrame();

    // Makes `backend` the one the game runs on: the engine's screen capture then saves its
    // frames (none: no capture).
    static void SetCurrent(Backend* backend);

    // Draws the current frame off screen and saves it as PNG; filled by the drawing backend so
    // that headless runs can take screenshots too. Empty when no drawing backend is built in.
    // `noContext` is set when the shot failed because no GL context can be made.
    using OffscreenShot =
        std::function<bool(const std::string& path, std::string* error, bool* noContext)>;
    static void SetOffscreenScreenshot(OffscreenShot shot);
    static const OffscreenShot& offscreenScreenshot();

  protected:
    void SetDrawingUnavailable() { drawingUnavailable_ = true; }

  private:
    bool drawingUnavailable_ = false;
};
