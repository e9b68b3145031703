/*
 * Works out world placement from the chain of parents and turns world values back into the local
 * ones that are stored. Setters go through Place or Touch, which move the stamp that poseStamp
 * reads. Re-parenting keeps the parent pointer and the parent's child list in step, then tells the
 * World, which may run hooks.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales axis by axis and leaves rotation out, so under a turned parent with uneven
// scale it is only an approximation.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    // Under a parent at (10, 0, 0) with scale 2 and no rotation, world (14, 0, 0) is stored as
    // local (2, 0, 0).
    Place(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    const Quaternion local = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Place(localRotation_, local.normalized());
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

// Undoes the ancestors from the root down, and within each one the move, then the rotation, then
// the scale: the reverse of TransformPoint.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    if (parent_) p = parent_->InverseTransformPoint(p);
    p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    // An axis scaled to zero has no inverse; it gives 0 rather than infinity.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

// Like TransformPoint without the moves; unlike TransformDirection, scale counts.
Vector3 Transform::TransformVector(Vector3 v) const {
    for (const Transform* t = this; t; t = t->parent_)
        v = t->localRotation_ * Vector3::Scale(t->localScale_, v);
    return v;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a loop
    // World values and the active state must be read before the parent pointer changes, since they
    // describe the old chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    GameObject* go = gameObject();
    const bool wasActive = go->activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    // Marks the change even when the local values stay the same, because the world pose now
    // follows another chain.
    Touch();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
    }
    // Comes last because it may run hooks, which then see the finished links and placement.
    World::Instance().OnParentChanged(go, wasActive);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        // Without this stop, npos + 1 would wrap to 0 and the last name would be looked up again
        // below its own match.
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    // An empty path never leaves the start, and gives none rather than this transform.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a second child of that name.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* t = child->FindDeep(name)) return t;
    }
    return nullptr;
}

// A transform counts as a child of itself, which SetParent's loop check allows for by testing that
// case too.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: among three siblings two remain, so any index above 2 means the
    // end.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

std::string Transform::path() const {
    if (!parent_) return gameObject()->name();
    return parent_->path() + "/" + gameObject()->name();
}

void Transform::Translate(Vector3 t, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetPosition(position() + TransformDirection(t));
    else
        SetPosition(position() + t);
}

void Transform::Rotate(Vector3 euler, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(euler);
    // A turn about the object's own axes multiplies on the right, one about the world axes on the
    // left.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 dir = worldPosition - position();
    // Within about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}
