#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

// An object of a scene: a name, a tag, a layer, its own active flag, a transform and the
// components it owns. It is active in the hierarchy when it and every ancestor are active.
// Game objects are made with Create (or from a template) and owned by the engine's world.
class GameObject : public Object {
  public:
    // A new empty object, active, under `parent` (or at the root of the scene). Inside a
    // template or scene build its components' creation hooks wait until the build is placed.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and every object below it.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; the enabling or disabling hooks of everything that
    // changes run inside the call.
    void SetActive(bool active);
    // Marks the whole hierarchy below as kept across scene loads (see Object::DontDestroyOnLoad).
    bool persistent() const { return persistent_; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    // Adds a component. On an object that is active in the hierarchy its Awake and OnEnable
    // run inside this call (unless the object is still being built from a template).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (const auto& c : components_)
                if (!c->destroyed_)
                    if (auto* t = As<T>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    // This object first, then everything below it, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children_)
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* child : transform_.children_)
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every handler named `method` on this object's components (active objects only;
    // no receiver is not an error).
    void SendMessage(std::string_view method, const MessageArg& arg = {});
    // SendMessage on this object and every active object below it.
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {});

    // Lookups over every live object of every loaded scene (active objects only).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out);

    ~GameObject() override;

  private:
    friend class World;
    friend class Object;
    GameObject();
    void Attach(std::unique_ptr<Component> component);
    // The component as a T, or none, as dynamic_cast gives it. The lookups ask the same few
    // kinds of component the same question frame after frame, and a dynamic_cast that fails
    // walks the whole class tree, so the answer is kept per kind of component.
    template <class T>
    static T* As(Component* c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructed_ = false;
    bool persistent_ = false;
    size_t worldSlot_ = 0;  // its place in the world's list of objects
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

#include "platform/core/World.h"

template <class T>
T* GameObject::As(Component* c) {
    struct Answer {
        const std::type_info* kind;
        bool isT;
    };
    thread_local std::vector<Answer> answers;
    const std::type_info* kind = &typeid(*c);
    for (const Answer& a : answers) {
        if (a.kind != kind) continue;
        if (!a.isT) return nullptr;
        // A component has one Component part (it could not be owned as one otherwise), so the
        // cast down from it is the dynamic_cast's answer.
        if constexpr (requires { static_cast<T*>(c); })
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    T* t = dynamic_cast<T*>(c);
    answers.push_back({kind, t != nullptr});
    return t;
}

template <class T>
T* GameObject::FindObjectOfType() {
    for (GameObject* go : World::Instance().Objects())
        if (go->activeInHierarchy_)
            if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::FindObjectsOfType(std::vector<T*>& out) {
    for (GameObject* go : World::Instance().Objects())
        if (go->activeInHierarchy_) go->GetComponents<T>(out);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
