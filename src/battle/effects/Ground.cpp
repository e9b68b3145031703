/*
 * Picks one of four ground materials by level number, at creation and again at first activation.
 */
#include "battle/effects/Ground.h"

#include "flow/GameLevel.h"
#include "platform/render/Renderer.h"

void Ground::Awake() {
    ApplyLevelMaterial();
}

void Ground::Start() {
    ApplyLevelMaterial();
}

void Ground::ApplyLevelMaterial() {
    const int level = GameLevel::current_level_id;
    if (level < 1) return;
    // Level 6 gives (6 - 1) % 4 = 1.
    const size_t i = static_cast<size_t>((level - 1) % 4);
    Renderer* r = GetComponent<Renderer>();
    if (r && i < mats.size() && mats[i]) r->SetSharedMaterial(mats[i]);
}
