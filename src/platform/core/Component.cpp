/*
 * Forwards queries and messages to the owning game object through gameObject_, which is still null
 * while a component's constructor runs, so these methods must wait until it is attached.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabledInternal(bool enabled) {
    // World hears only of real changes, and the flag is written first so that the callback already
    // sees the new state.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Instance().OnComponentEnabledChanged(this);
}

void Component::SendMessage(std::string_view method, const MessageArg& arg) const {
    gameObject_->SendMessage(method, arg);
}

void Component::BroadcastMessage(std::string_view method, const MessageArg& arg) const {
    gameObject_->BroadcastMessage(method, arg);
}
