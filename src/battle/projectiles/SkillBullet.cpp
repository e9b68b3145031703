/*
 * Flies a pooled bomb along its forward axis until it touches an enemy or drops below the ground;
 * either end returns it to the pool and creates the explosion from a pose copied beforehand.
 */
#include "battle/projectiles/SkillBullet.h"

#include "battle/ObjectBuffer.h"
#include "flow/UIManager.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"

void SkillBullet::OnEnable() {
    if (!cachedTransform) cachedTransform = transform();
    // Overwrites the heading left by an earlier homing flight; a pitch of 90 degrees points
    // forward straight down.
    cachedTransform->SetEulerAngles({90.0f, 0.0f, 0.0f});
}

void SkillBullet::OnDisable() {
    target.reset();
}

void SkillBullet::Update() {
    if (UIManager::gameState != UIManager::GameState::run) return;
    // If the target is gone, the bomb keeps its last heading.
    if (Transform* t = target.get()) cachedTransform->LookAt(t->position());
    cachedTransform->SetPosition(cachedTransform->position() +
                                 cachedTransform->forward() * (100.0f * Time::deltaTime()));
    const Vector3 at = cachedTransform->position();
    // At 0.02 s a frame the bomb moves 2 units, so from y 1 it reaches -1 and explodes at 7.
    if (at.y < 0.0f) {
        const Quaternion rotation = cachedTransform->rotation();
        ObjectBuffer::DestroyBufferObject(gameObject());
        if (Explosion) Instantiate(Explosion, at + Vector3(0.0f, 8.0f, 0.0f), rotation);
    }
}

void SkillBullet::OnTriggerEnter(Collider* other) {
    GameObject* hit = other ? other->gameObject() : nullptr;
    if (!hit || !hit->CompareTag("Enemy")) return;
    const Vector3 at = cachedTransform ? cachedTransform->position() : transform()->position();
    const Quaternion rotation = transform()->rotation();
    ObjectBuffer::DestroyBufferObject(gameObject());
    if (Explosion) Instantiate(Explosion, at, rotation);
    hit->SendMessage("ApplyPlayDamage", 200.0f);
}
