#include "battle/effects/ChangeSpriteSize.h"

#include "platform/ui/Localization.h"
#include "platform/ui/UIBoxCollider.h"

void ChangeSpriteSize::OnEnable() {
    Change();
}

void ChangeSpriteSize::Change() {
    // The game's one language switch: Chinese for every Chinese system language.
    const Vector3 size = Localization::isChinese() ? sizeCN : sizeEN;
    transform()->SetLocalScale(size);
    if (thisCollider) thisCollider->size = Vector3(size.x, size.y, 0.0f);
}
