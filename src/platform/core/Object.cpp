/*
 * Gives each engine object an increasing id and a shared life token, and hands destruction over to
 * World.
 */
#include "platform/core/Object.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) {}

Object::~Object() {
    // Token holders can outlive the object and still read this flag.
    life_->alive = false;
}

void Object::Destroy(Object* obj) {
    if (!obj || !obj->alive() || obj->destroyRequested_) return;
    // Set before the request, so repeated calls stop at the check above.
    obj->destroyRequested_ = true;
    World::Instance().RequestDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !obj->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) World::Instance().DestroyNow(go);
}

void Object::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    obj->transform()->root()->gameObject()->persistent_ = true;
}
