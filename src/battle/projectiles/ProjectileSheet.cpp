/*
 * Shows one sheet cell by scaling and shifting the main texture of a renderer's material.
 */
#include "battle/projectiles/ProjectileSheet.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace ProjectileSheet {
Vector2 CellOffset(int32_t index) {
    // Texture v runs upward, so row 0 starts at 0.875; index 6 is column 2, row 1, giving (0.5,
    // 0.75).
    return {0.25f * static_cast<float>(index % 4),
            1.0f - 0.125f - 0.125f * static_cast<float>(index / 4)};
}

MeshRenderer* ShowCell(GameObject* obj, int32_t index) {
    MeshRenderer* r = obj ? obj->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    if (!r) return nullptr;
    if (Material* m = r->material()) {
        m->SetMainTextureScale({0.25f, 0.125f});
        m->SetMainTextureOffset(CellOffset(index));
    }
    return r;
}
}  // namespace ProjectileSheet
