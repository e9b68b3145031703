#pragma once
#include "platform/backend/Backend.h"

// No window and no sound device: a virtual clock of a fixed frame time (1/60 s by default),
// run as fast as the machine allows. Screenshots are drawn off screen when a drawing backend
// is built in; the GL context for them is made by the first screenshot, so a run without
// screenshots makes none. Deterministic given the random seed.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(double frameTime = 1.0 / 60.0) : frameTime_(frameTime) {}

    bool Open(const BackendOptions& options, std::string* error) override;
    void PollEvents() override {}
    double NextFrameTime() override { return frameTime_; }
    void Present() override {}
    bool Screenshot(const std::string& path, std::string* error) override;
    void Close() override {}

    double frameTime() const { return frameTime_; }

  private:
    double frameTime_;
};
