#pragma once
#include <algorithm>
#include <vector>

#include "platform/runtime/Engine.h"

// Advances animations and particle emitters once a frame, after the per-frame steps, and puts
// the render settings back when the engine is reset.
class RenderSystem : public EngineSystem {
  public:
    static RenderSystem& Instance();

    void AfterUpdate() override;
    void Reset() override;

    // Takes an entry out of one of the lists above; while they are being stepped it is only
    // blanked, and the list is tidied after the step.
    template <class T>
    void Forget(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        if (stepping_) {
            *it = nullptr;
            dirty_ = true;
        } else {
            list.erase(it);
        }
    }

  private:
    RenderSystem();
    bool stepping_ = false;
    bool dirty_ = false;
};
