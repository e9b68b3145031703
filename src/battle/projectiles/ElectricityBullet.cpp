/*
 * The enabled flag of bulletMesh doubles as the shot's live state: OnEnable sets it, a hit clears
 * it, and both Update and OnTriggerEnter return early without it. The chain is separate:
 * AddHitEnemy records and hurts an enemy and gathers its neighbours in aroundEnemy, from which
 * GetEnemy picks the next with the help of CheckEnemy.
 */
#include "battle/projectiles/ElectricityBullet.h"

#include "battle/Layers.h"
#include "battle/ObjectBuffer.h"
#include "battle/effects/HitSparks.h"
#include "battle/effects/Line.h"
#include "battle/player/PropRatio.h"
#include "battle/projectiles/ProjectileSheet.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"

void ElectricityBullet::Start() {
    cachedTransform = transform();
    bulletRender = ProjectileSheet::ShowCell(gameObject(), Index);
}

void ElectricityBullet::OnEnable() {
    destroyAt = Time::time() + 5.0f;
    // The last hit of a reused shot left the mesh disabled; without this the shot would neither
    // fly nor hit.
    if (bulletMesh) bulletMesh->SetEnabled(true);
    // This alone empties the hit list, because CheckEnemy reads only the first hitCount entries
    // and ignores older ones.
    hitCount = 0;
}

void ElectricityBullet::Update() {
    if (!bulletMesh || !bulletMesh->enabled()) return;
    Transform* self = cachedTransform;
    const Vector3 at = self->position() + self->forward() * (100.0f * Time::deltaTime());
    self->SetPosition(at);
    // A level shot crosses the 322-unit diagonal of this box in about 3.2 s, so the bounds
    // normally end it before the 5 s limit does.
    if (at.z < -100.0f || at.z > 90.0f || at.x < -130.0f || at.x > 130.0f ||
        Time::time() > destroyAt) {
        HitSparks::Burst(selfDestruction, at, self->rotation());
        ObjectBuffer::DestroyBufferObject(gameObject());
    }
}

float ElectricityBullet::ShotDamage() const {
    float amount = UserData::Instance().attribute.weaponsValue;
    if (UIManager::firePowerProp > 0.0f) amount *= PropRatio("FirePower");
    return amount;
}

void ElectricityBullet::OnTriggerEnter(Collider* other) {
    GameObject* hit = other ? other->gameObject() : nullptr;
    if (!hit || !hit->CompareTag("Enemy") || !bulletMesh || !bulletMesh->enabled()) return;
    // Cleared before the message goes out, so a further contact fails the test above.
    bulletMesh->SetEnabled(false);
    hitDamage = ShotDamage();
    if (!UIManager::bossInvincible) hit->SendMessage("ApplyPlayDamage", hitDamage);
    ObjectBuffer::DestroyBufferObject(gameObject());
}

// ---- the chain (nothing in the game reaches it) ------------------------------------------

void ElectricityBullet::AddHitEnemy(GameObject* enemy) {
    if (!enemy) return;
    if (hitCount >= 0 && hitCount < static_cast<int32_t>(hitEnemies.size()))
        hitEnemies[static_cast<size_t>(hitCount)] = enemy;
    lastHitEnemy = enemy;
    // The mask has one bit per layer, so layer 15 gives 1 << 15 and colliders on other layers are
    // left out.
    Physics::OverlapSphere(enemy->transform()->position(), chainRadius, aroundEnemy,
                           1 << Layers::Enemy);
    Debug::Log("electricityBullet AddHitEnemy ");
    // With damage 3 and weaponsValue 10 this is 3 + 30 = 33 before fire power.
    float amount = damage + damage * UserData::Instance().attribute.weaponsValue;
    if (UIManager::firePowerProp > 0.0f) amount *= PropRatio("FirePower");
    // hitCount still holds the number of earlier hits here, so the first hit deals the full 33 and
    // the second 33 x 0.8 = 26.4.
    hitDamage = amount * (1.0f - 0.2f * static_cast<float>(hitCount));
    enemy->SendMessage("ApplyPlayDamage", hitDamage);
    // Counted before GetEnemy searches: the enemy just hit lies within its own sphere, and
    // CheckEnemy rejects it only once it is counted.
    ++hitCount;
    if (hitCount >= 4) ObjectBuffer::DestroyBufferObject(gameObject());
    GetEnemy();
}

bool ElectricityBullet::CheckEnemy(GameObject* enemy) const {
    for (int32_t i = 0; i < hitCount && i < static_cast<int32_t>(hitEnemies.size()); ++i)
        if (hitEnemies[static_cast<size_t>(i)].get() == enemy) return false;
    return true;
}

void ElectricityBullet::GetEnemy() {
    // Takes the first match in the order the overlap query returned, with no comparison of
    // distances.
    for (Collider* c : aroundEnemy) {
        GameObject* candidate = c ? c->gameObject() : nullptr;
        if (!candidate || !CheckEnemy(candidate)) continue;
        nextEnemy = candidate;
        if (GameObject* beam =
                linePrefab ? Instantiate(linePrefab, Vector3::zero(), Quaternion::identity())
                           : nullptr) {
            chainLine = beam->GetComponent<Line>();
            if (Line* line = chainLine.get(); line && lastHitEnemy) {
                line->point[0] = lastHitEnemy->transform();
                line->point[1] = candidate->transform();
            }
        }
        return;
    }
    ObjectBuffer::DestroyBufferObject(gameObject());
}
