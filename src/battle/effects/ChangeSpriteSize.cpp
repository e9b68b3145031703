#include "battle/effects/ChangeSpriteSize.h"

#include "flow/UIManager.h"
#include "platform/ui/UIBoxCollider.h"

void ChangeSpriteSize::OnEnable() {
    Change();
}

void ChangeSpriteSize::Change() {
    const Vector3 size = UIManager::currentLang == "Chinese" ? sizeCN : sizeEN;
    transform()->SetLocalScale(size);
    if (thisCollider) thisCollider->size = Vector3(size.x, size.y, 0.0f);
}
