#pragma once
#include <string>

// An OpenGL ES 3 context without any display or window: EGL's surfaceless platform (Mesa's
// llvmpipe on a machine without a GPU). Everything is drawn into framebuffer objects.
class EglContext {
  public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context; false with a one-line `error` naming what is missing when it cannot.
    bool Open(std::string* error);
    // Makes it the calling thread's current context.
    bool MakeCurrent();
    void Close();
    bool isOpen() const { return context_ != nullptr; }

  private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};
