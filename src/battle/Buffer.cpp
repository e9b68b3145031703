#include "battle/Buffer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

GameObject* Buffer::MakeInstance() const {
    // Made switched off with everything under it: an instance costs no hook, no collider and
    // no material of its own until it is first taken.
    return InstantiateInactive(prefab, Vector3::zero(), Quaternion::identity());
}

void Buffer::Init() {
    objects.clear();
    const int32_t size = bufferSize > 0 ? bufferSize : 0;
    objects.reserve(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) objects.emplace_back(prefab ? MakeInstance() : nullptr);
    index = 0;
    overflowCount = 0;
}

GameObject* Buffer::GetGameObject() {
    const int32_t size = static_cast<int32_t>(objects.size());
    if (!prefab || size == 0) return nullptr;
    if (index < 0 || index >= size) index = 0;
    // A slot whose instance was destroyed by someone else counts as in use.
    for (int32_t looked = 0; looked < size; ++looked) {
        obj = objects[static_cast<size_t>(index)];
        if (obj && !obj->activeSelf()) break;
        index = (index + 1) % size;
    }
    if (obj && !obj->activeSelf()) {
        index = (index + 1) % size;
        return obj.get();
    }
    // Every slot is in use: one more instance, destroyed instead of kept when handed back.
    GameObject* extra = MakeInstance();
    if (extra) {
        extra->SetName("CanDestroy");
        ++overflowCount;
    }
    obj = extra;
    return extra;
}
