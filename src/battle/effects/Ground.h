#pragma once
#include <memory>
#include <vector>

#include "platform/runtime/SteppedBehaviour.h"

class Material;

// Gives the battlefield's ground the material of the current level: levels 1, 5, 9, ... the
// first of `mats`, levels 2, 6, ... the second, and so on.
class Ground : public SteppedBehaviour {
  public:
    // One material per level in turn, set on the template; at least four.
    std::vector<std::shared_ptr<Material>> mats;

  protected:
    // Creation and first activation both apply the level's material. A level below 1 (no
    // stage entered) or a missing material leaves the ground as it is.
    void Awake() override;
    void Start() override;

  private:
    void ApplyLevelMaterial();
};
