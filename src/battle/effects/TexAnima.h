#pragma once
#include <cstdint>

#include "platform/runtime/SteppedBehaviour.h"

class Material;

// A pooled flat decal: shows one random cell of a 3 x 3 texture atlas on its renderer's
// material and fades out over 10 s of game time, in every game state, then goes back to its
// pool. The cell is drawn once per object, so a reused decal shows the same cell again.
class TexAnima : public SteppedBehaviour {
  public:
    TexAnima();

    int32_t cellIndex = 0;  // 0 to 8: left to right, then downward from the top-left cell
    float alpha = 1.0f;     // the decal's opacity, 1 at every activation

    // Hands the decal back to its pool; for the decal's own animations.
    void DestroyThis();

  protected:
    // First activation: draws the cell and points "_MainTex" at it.
    void Start() override;
    void OnEnable() override;
    // Each frame: fades by 0.1 a second; at 0 the decal goes back to its pool.
    void Update() override;

  private:
    Material* DecalMaterial() const;
};
