/*
 * Lends out pooled objects and takes them back by switching them on and off. A pooled object is
 * not moved to any list on return; being inactive is what marks it as free.
 */
#include "battle/ObjectBuffer.h"

#include "platform/core/GameObject.h"

namespace {
void SetChildrenActive(Transform* t, bool active) {
    for (Transform* child : t->children()) {
        // Goes to the deepest objects first in both directions; only the turn of the root differs,
        // and SetActiveRecursively decides that.
        SetChildrenActive(child, active);
        child->gameObject()->SetActive(active);
    }
}
}  // namespace

void ObjectBuffer::Awake() {
    instance = this;
    for (Buffer& pool : buffer) pool.Init();
}

GameObject* ObjectBuffer::InstantiateObject(int key, Vector3 position, Quaternion rotation) {
    ObjectBuffer* registry = instance.get();
    // Tests the key before the cast, since a negative one would turn into a huge index.
    if (!registry || key < 0 || key >= static_cast<int>(registry->buffer.size())) return nullptr;
    GameObject* go = registry->buffer[static_cast<size_t>(key)].GetGameObject();
    if (!go) return nullptr;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    SetActiveRecursively(go, true);
    return go;
}

void ObjectBuffer::DestroyBufferObject(GameObject* obj) {
    if (!obj) return;
    if (obj->name() == "CanDestroy") {
        // Off first, so an overflow instance stops taking part for the rest of the frame
        // exactly as a pooled one does.
        obj->SetActive(false);
        Object::Destroy(obj);
        return;
    }
    SetActiveRecursively(obj, false);
}

void ObjectBuffer::SetActiveRecursively(GameObject* obj, bool active) {
    if (!obj) return;
    if (active) {
        SetChildrenActive(obj->transform(), true);
        obj->SetActive(true);
    } else {
        obj->SetActive(false);
        SetChildrenActive(obj->transform(), false);
    }
}
