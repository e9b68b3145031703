#include "platform/backend/sdl/SdlBackend.h"

namespace {
class NoWindowBackend : public Backend {
public:
    bool Open(const BackendOptions&, std::string* error) override {
        *error = "this build has no window backend; run with --headless";
        return false;
    }
    void PollEvents() override {}
    double NextFrameTime() override { return 1.0 / 60.0; }
    void Present() override {}
    bool Screenshot(const std::string&, std::string* error) override {
        *error = "no window";
        return false;
    }
    void Close() override {}
};
}  // namespace

std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<NoWindowBackend>(); }
