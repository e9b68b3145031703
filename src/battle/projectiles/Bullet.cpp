/*
 * A shot's life runs from OnEnable, which stamps its expiry time, through the steering and flight
 * in Update, to an end in Expire or in OnTriggerEnter. Both ends return the object to ObjectBuffer
 * instead of destroying it, so state that must be fresh for each shot belongs in OnEnable; Start
 * only caches what stays valid across reuses.
 */
#include "battle/projectiles/Bullet.h"

#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/effects/HitSparks.h"
#include "battle/player/PlayerManager.h"
#include "battle/player/PropRatio.h"
#include "battle/projectiles/ProjectileSheet.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"

namespace {
// Turns `self` toward `target` about the vertical axis only, by 2 x the frame's step.
void TurnToward(Transform* self, const Transform* target) {
    const Quaternion look = Quaternion::LookRotation(target->position() - self->position());
    // Only the yaw is kept, so a target above or below the shot does not tilt its flight.
    const Quaternion wanted = Quaternion::Euler(0.0f, look.eulerAngles().y, 0.0f);
    // The step is a share of the remaining angle: at 0.02 s a frame it is 0.04, so a shot 90
    // degrees off turns 3.6 degrees, then less each frame.
    self->SetRotation(Quaternion::Slerp(self->rotation(), wanted, 2.0f * Time::deltaTime()));
}
}  // namespace

void Bullet::Start() {
    cachedTransform = transform();
    bulletRender = ProjectileSheet::ShowCell(gameObject(), Index);
}

void Bullet::OnEnable() {
    destroyAt = Time::time() + destroyTime;
}

void Bullet::Expire() {
    if (selfDestruction)
        HitSparks::Burst(selfDestruction, transform()->position(), transform()->rotation());
    ObjectBuffer::DestroyBufferObject(gameObject());
}

void Bullet::Update() {
    // Tested before the game state so that clearing also works outside run; the return keeps a
    // shot already handed back from moving.
    if (!isPlayer && NPCManager::destroyNPCBullet) {
        Expire();
        return;
    }
    if (UIManager::gameState != UIManager::GameState::run) return;
    Transform* self = cachedTransform;
    if (way == MoveWay::lookAtPlayer) {
        if (Transform* tank = PlayerManager::playerTransform.get()) TurnToward(self, tank);
    } else if (way == MoveWay::lookAtEnemy) {
        if (Transform* target = PlayerManager::playerTarget.get()) TurnToward(self, target);
    }
    const Vector3 at = self->position() + self->forward() * (speed * Time::deltaTime());
    self->SetPosition(at);
    if (at.z < -100.0f || at.z > 90.0f || at.x < -130.0f || at.x > 130.0f ||
        Time::time() > destroyAt)
        Expire();
}

void Bullet::OnTriggerEnter(Collider* other) {
    GameObject* hit = other ? other->gameObject() : nullptr;
    if (!hit) return;
    const PlayerAttribute& attribute = UserData::Instance().attribute;
    if (isPlayer && hit->CompareTag("Enemy")) {
        UIManager::PlayMusic(hitTheEnemy);
        HitSparks::Burst(spark, transform()->position(), transform()->rotation());
        // Assigned afresh at each hit, so the fire-power factor cannot build up over reuses of the
        // same object.
        hitDamage = attribute.weaponsValue;
        if (UIManager::firePowerProp > 0.0f) hitDamage *= PropRatio("FirePower");
        if (!UIManager::bossInvincible) hit->SendMessage("ApplyPlayDamage", hitDamage);
        ObjectBuffer::DestroyBufferObject(gameObject());
    } else if (!isPlayer && hit->CompareTag("PC")) {
        ObjectBuffer::DestroyBufferObject(gameObject());
        HitSparks::Burst(spark, transform()->position(), transform()->rotation());
        // Armour is a flat subtraction: a hit of 30 against armour 12 passes on 18.
        PlayerManager::ApplyNPCDamage(hitDamage - attribute.armorValue);
    }
}
