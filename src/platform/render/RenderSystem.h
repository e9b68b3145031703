#pragma once
#include "platform/runtime/Engine.h"

// Advances animations and particle emitters once a frame, after the per-frame steps, and puts
// the render settings back when a scene is loaded and when the engine is reset.
class RenderSystem : public EngineSystem {
  public:
    static RenderSystem& Instance();

    void AfterUpdate() override;
    void SceneLoading() override;
    void Reset() override;

  private:
    RenderSystem();
};
