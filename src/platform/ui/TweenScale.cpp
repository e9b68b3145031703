/*
 * Overwrites the local scale at each update, discarding changes made between.
 */
#include "platform/ui/TweenScale.h"

#include "platform/core/GameObject.h"

void TweenScale::OnUpdate(float factor) {
    transform()->SetLocalScale(Vector3::Lerp(from, to, factor));
}
