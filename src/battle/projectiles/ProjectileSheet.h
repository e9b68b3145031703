#pragma once
#include <cstdint>

#include "platform/core/Vector2.h"

class GameObject;
class MeshRenderer;

// The projectiles' texture: a sheet of 4 columns and 8 rows, cell 0 at the top left, cells
// running left to right and then downward.
namespace ProjectileSheet {
// The first mesh renderer on the object or below it, given cell `index` of the sheet on its
// own material ("_MainTex" scale (0.25, 0.125)); none when there is no renderer.
MeshRenderer* ShowCell(GameObject* obj, int32_t index);
// The texture offset of a cell.
Vector2 CellOffset(int32_t index);
}  // namespace ProjectileSheet
