/*
 * Update starts one timed sequence whenever canFire is set and clears the flag; the sequence sets
 * it again at its end, which makes a closed loop of fire and pause. The sequences look up the
 * active pattern again after each wait, so a change of paraIndex also reaches one already under
 * way. Turning the turret is independent of this and happens in each enabled frame.
 */
#include "battle/enemies/BulletFlower.h"

#include "battle/ObjectBuffer.h"
#include "battle/enemies/NPC.h"
#include "battle/player/PlayerManager.h"
#include "battle/projectiles/Bullet.h"
#include "platform/runtime/Time.h"

BulletFlower::BulletFlower() = default;

void BulletFlower::Start() {
    target = PlayerManager::playerTransform.get();
    ownerObject = gameObject();
}

void BulletFlower::OnEnable() {
    // A sequence still waiting sets canFire itself when it ends, so a unit whose turret is
    // switched off and on again (a pause) keeps one chain of sequences and its fire rate.
    if (sequencesUnderWay_ == 0) canFire = true;
}

void BulletFlower::OnDisable() {
    // Deactivation ends the sequences under way with the object.
    if (!gameObject()->activeInHierarchy()) sequencesUnderWay_ = 0;
}

const Parameter* BulletFlower::Active() const {
    if (paraIndex < 0 || paraIndex >= static_cast<int32_t>(parameter.size())) return nullptr;
    return &parameter[static_cast<size_t>(paraIndex)];
}

void BulletFlower::Update() {
    const Parameter* p = Active();
    if (!p) return;
    if (p->fireType == 0 && canFire) {
        canFire = false;
        StartCoroutine(Shoot1());
    } else if (p->fireType == 1 && canFire) {
        canFire = false;
        StartCoroutine(Shoot2());
    }
    p = Active();
    if (!p) return;
    if (p->rotateType == 0)
        GunCarriageRotate1();
    else if (p->rotateType == 1)
        GunCarriageRotate2();
}

Coroutine BulletFlower::Shoot1() {
    ++sequencesUnderWay_;
    if (const Parameter* p = Active()) co_await WaitForSeconds{p->fireTime};
    Volley();
    if (const Parameter* p = Active()) co_await WaitForSeconds{p->intervalTime};
    --sequencesUnderWay_;
    canFire = true;
}

Coroutine BulletFlower::Shoot2() {
    ++sequencesUnderWay_;
    if (const Parameter* p = Active()) co_await WaitForSeconds{p->fireTime};
    // With shootNum 3, singleIntervalTime 0.2 and intervalTime 2, volleys come at 0, 0.2 and 0.4 s
    // after fireTime, and canFire returns at 2.6 s.
    for (int count = 0;; ++count) {
        const Parameter* p = Active();
        if (!p || count >= p->shootNum) break;
        Volley();
        if (const Parameter* q = Active()) co_await WaitForSeconds{q->singleIntervalTime};
    }
    if (const Parameter* p = Active()) co_await WaitForSeconds{p->intervalTime};
    --sequencesUnderWay_;
    canFire = true;
}

void BulletFlower::Volley() {
    const Parameter* p = Active();
    if (!p) return;
    GameObject* owner = ownerObject.get();
    const NPC* unit = owner ? owner->GetComponent<NPC>() : nullptr;
    // Read for each volley, so a changed unit damage counts from the next volley on. An owner
    // without an NPC fires bullets of damage 0.
    const float damage = unit ? unit->damage : 0.0f;
    // Counts volleys and not bullets: a pattern with four muzzles adds 1.
    if (owner && owner->activeInHierarchy() && !p->bulletPos.empty()) ++volleysFired_;
    for (Transform* muzzle : p->bulletPos) {
        // Tested before each bullet, so a volley breaks off if the unit goes inactive partway
        // through.
        if (!owner || !owner->activeInHierarchy()) return;
        if (!muzzle) continue;
        GameObject* shot = ObjectBuffer::InstantiateObject(p->bulletPrefab, muzzle->position(),
                                                           muzzle->rotation());
        if (Bullet* bullet = shot ? shot->GetComponent<Bullet>() : nullptr)
            bullet->setDamage(damage);
    }
}

void BulletFlower::GunCarriageRotate1() {
    const Parameter* p = Active();
    Transform* tank = target.get();
    if (!p || !p->gunCarriage || !tank) return;
    const Vector3 look = tank->position() - p->gunCarriage->position();
    // Pitch is dropped, so the turret stays level when the tank is above or below it.
    const float yaw = Quaternion::LookRotation(look).eulerAngles().y;
    p->gunCarriage->SetRotation(Quaternion::Slerp(
        p->gunCarriage->rotation(), Quaternion::Euler(0.0f, yaw, 0.0f), 2.0f * Time::deltaTime()));
}

void BulletFlower::GunCarriageRotate2() {
    const Parameter* p = Active();
    if (!p || !p->gunCarriage) return;
    p->gunCarriage->Rotate(Vector3::up() * (p->gunRotateSpeed * Time::deltaTime()), Space::Self);
}
