#include "battle/effects/MarkerLift.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

void MarkerLift::LateUpdate() {
    if (!visual) return;
    const Transform* unit = transform()->parent();
    const BoxCollider* body = unit ? unit->gameObject()->GetComponent<BoxCollider>() : nullptr;
    if (!body) {
        visual->SetLocalPosition(Vector3::zero());
        return;
    }
    // Heights in world units: the units and the marker keep unit scale and turn about the
    // vertical axis only.
    const float top = unit->position().y + body->center().y + body->size().y * 0.5f;
    const float lift = top + gap - transform()->position().y;
    visual->SetLocalPosition(Vector3(0.0f, lift, 0.0f));
}
