#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

enum class Space { Self, World };

// Position, rotation and scale of a game object, relative to its parent. World values are
// computed from the parent chain when asked for.
class Transform : public Component {
  public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p) { Place(localPosition_, p); }
    void SetLocalRotation(Quaternion q) { Place(localRotation_, q.normalized()); }
    void SetLocalScale(Vector3 s) { Place(localScale_, s); }
    void SetLocalEulerAngles(Vector3 e) { Place(localRotation_, Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns the object so its forward points along `direction`.
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names such as "Camera/Anchor/Label"; inactive
    // children included. None when nothing matches.
    Transform* Find(std::string_view path) const;
    // Depth-first search of everything below for an object of that name.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Names from the root down, joined by "/".
    std::string path() const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
        Translate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) {
        Rotate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) {
        if (target) LookAt(target->position(), worldUp);
    }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    Vector3 TransformVector(Vector3 v) const;

    // A stamp that changes whenever the placement of this transform or of one of its ancestors
    // is set to another value, or one of them gets another parent: a world pose worked out while
    // the stamp read S still holds while it reads S. (Setting a placement to exactly the value
    // it had leaves the stamp as it is, so that what is laid out anew each frame in the same
    // place costs nothing to what follows it.)
    uint64_t poseStamp() const {
        uint64_t latest = changedAt_;
        for (const Transform* t = parent_; t; t = t->parent_)
            latest = t->changedAt_ > latest ? t->changedAt_ : latest;
        return latest;
    }

  private:
    friend class GameObject;
    friend class World;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // Marks this transform's own placement or parent as changed.
    void Touch() { changedAt_ = ++changes_; }
    // Sets one part of the placement, marking it changed unless it had exactly that value.
    template <typename Value>
    void Place(Value& part, Value value) {
        if (part.Exactly(value)) return;
        part = value;
        Touch();
    }
    // Every change of any transform counts one up (the frame loop runs on one thread).
    static inline uint64_t changes_ = 0;
    uint64_t changedAt_ = ++changes_;
};
