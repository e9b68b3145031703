/*
 * Overwrites the local position at each update, discarding moves made between.
 */
#include "platform/ui/TweenPosition.h"

#include "platform/core/GameObject.h"

void TweenPosition::OnUpdate(float factor) {
    transform()->SetLocalPosition(Vector3::Lerp(from, to, factor));
}
