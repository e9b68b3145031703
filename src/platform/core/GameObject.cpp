/*
 * Keeps a game object's own state and leaves its life cycle to World: activation and attachment
 * update local fields first, then notify World. Messages go down the transform tree to component
 * handlers, while the static lookups scan World's object list and consider active objects only.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

GameObject::GameObject() {
    transform_.gameObject_ = this;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Instance().NewObject(std::move(name), parent);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (Transform* child : transform_.children_) child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the change and passed on, since this method does not update activeInHierarchy_
    // itself.
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    World::Instance().OnActiveChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set before World is told, because hooks run from that call may use gameObject_.
    // Moving the unique_ptr leaves c valid.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Instance().OnComponentAttached(c);
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    if (!activeInHierarchy_ || !alive()) return;
    // Handlers may add components; index so the loop survives that.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed_) c->HandleMessage(method, arg);
        if (!alive()) return;
    }
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg) {
    if (!activeInHierarchy_) return;
    // The copied token outlives this object, so its flag stays readable if a handler destroys it.
    auto token = life_;
    SendMessage(method, arg);
    if (!token->alive) return;
    // Iterates over a copy, so handlers that add or reparent children do not invalidate the loop.
    std::vector<Transform*> children = transform_.children_;
    for (Transform* child : children) {
        child->gameObject()->BroadcastMessage(method, arg);
        if (!token->alive) return;
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (GameObject* go : World::Instance().Objects()) {
        if (!go->activeInHierarchy_) continue;
        if (!isPath) {
            if (go->name_ == nameOrPath) return go;
        } else {
            const std::string path = go->transform_.path();
            // A leading slash is optional: "/Root/Arm" is compared as "Root/Arm".
            const std::string_view p = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
            if (path == p) return go;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : World::Instance().Objects())
        if (go->activeInHierarchy_ && go->tag_ == tag) return go;
    return nullptr;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    for (GameObject* go : World::Instance().Objects())
        if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
}
