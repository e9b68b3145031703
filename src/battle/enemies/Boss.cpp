/*
 * A repeating check measures the distance to the tank and picks the state, and Update acts on that
 * state in each frame of run, so movement and fire follow a distance up to half a second old. The
 * animFlags carry what the check learned into the frames between two checks. The shots of the
 * three fire patterns go through FirePair, which holds one time gate per pattern. Hits come in
 * separately, and the last one sends the object back to its pool before the death effects are
 * placed.
 */
#include "battle/enemies/Boss.h"

#include <algorithm>

#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/effects/SpecialEffect.h"
#include "battle/enemies/NPCAttribute.h"
#include "battle/player/PlayerManager.h"
#include "flow/UIManager.h"
#include "platform/core/Template.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIKit.h"

namespace {
// Distances of the state plan, in units.
constexpr float kShootDistance = 30.0f;
constexpr float kWalkDistance = 40.0f;
constexpr float kFireWhileFlying = 100.0f;
}  // namespace

Boss::Boss() {
    RegisterMethod("ApplyPlayDamage", &Boss::ApplyPlayDamage);
    RegisterMethod("DistanceAndPlayer", &Boss::DistanceAndPlayer);
}

void Boss::OnEnable() {
    // Full health by wave; the table ends at wave 9, and later waves keep its last entry.
    const auto& table = NPCAttribute::bossMaxBlood;
    // Five waves share an entry by integer division: waves 0 to 4 give index 0 and 5 to 9 give
    // index 1. Wave 12 would give 2, which the clamp brings back to the last entry.
    const int index =
        std::clamp(NPCManager::currentWaveNum / 5, 0, static_cast<int>(table.size()) - 1);
    // A mode other than 0 or 1 leaves maxBlood as it was, and currentBlood is then filled from
    // that value.
    if (UIManager::gameModeVal == 0)
        maxBlood = table[static_cast<size_t>(index)];
    else if (UIManager::gameModeVal == 1)
        maxBlood = table[static_cast<size_t>(index)] * 1.5f;
    if (!cachedTransform) cachedTransform = transform();
    if (!materialFlash)
        materialFlash = cachedTransform->gameObject()->GetComponent<MaterialFlash>();
    currentBlood = maxBlood;
    InvokeRepeating("DistanceAndPlayer", 0.0f, 0.5f);
}

void Boss::OnDisable() {
    CancelInvoke("DistanceAndPlayer");
    // A new bar is made on the next frame in run.
    if (bloodBar) Object::Destroy(bloodBar->gameObject());
    bloodBar.reset();
}

void Boss::OnDestroy() {
    if (bloodBar) Object::Destroy(bloodBar->gameObject());
}

bool Boss::IsPlaying(const char* clip) const {
    return mAnima && mAnima->IsPlaying(clip);
}

void Boss::Play(const char* clip) {
    if (mAnima) mAnima->Play(clip);
}

void Boss::DistanceAndPlayer() {
    const Transform* player = PlayerManager::playerTransform.get();
    if (!player) return;
    distanceToPlayer = Vector3::Distance(transform()->position(), player->position());
    if (distanceToPlayer <= kShootDistance) {
        // Clearing flag 1 lets the Shoot state start the attack clip; clearing flag 0 lets a later
        // Fly phase start its own clip again.
        animFlags[1] = false;
        animFlags[0] = false;
        bossState = BossState::Shoot;
        return;
    }
    // Set before the early return below. When the attack clip ends between two checks, Update then
    // keeps firing instead of starting the clip once more, until the next check changes the state.
    animFlags[1] = true;
    // The attack clip is played to its end before the boss moves on.
    if (IsPlaying("attack")) return;
    if (distanceToPlayer > kWalkDistance) {
        bossState = BossState::Fly;
    } else {
        animFlags[0] = false;
        bossState = BossState::Move;
    }
}

void Boss::Update() {
    if (UIManager::gameState != UIManager::GameState::run) return;
    const Transform* player = PlayerManager::playerTransform.get();
    if (!player) return;

    ShowBloodBar();
    switch (bossState) {
        case BossState::Fly:
            SetMuzzles(false);
            // The flag limits the clip to one start per Fly phase, even if it ends while the boss
            // is still flying.
            if (!IsPlaying("fly") && !animFlags[0]) {
                animFlags[0] = true;
                Play("fly");
            }
            if (distanceToPlayer <= kFireWhileFlying) Shoot3();
            TurnTowardPlayer(player, 10.0f);
            MoveForward(40.0f);
            break;
        case BossState::Move:
            SetMuzzles(false);
            if (!IsPlaying("walk")) Play("walk");
            Shoot3();
            TurnTowardPlayer(player, 4.0f);
            MoveForward(10.0f);
            break;
        case BossState::Shoot:
            // The first frame in range only starts the clip. The guns open up in a later frame,
            // once the clip is found playing.
            if (IsPlaying("attack") || animFlags[1]) {
                SetMuzzles(true);
                Shoot1();
                Shoot2();
            } else {
                Play("attack");
            }
            TurnTowardPlayer(player, 10.0f);
            break;
        case BossState::Dead:
            break;
    }
}

void Boss::SetMuzzles(bool on) {
    // Shorter lists and empty entries are passed over, so a template may have fewer than two
    // muzzles.
    for (size_t i = 0; i < 2 && i < muzzle.size(); ++i)
        if (muzzle[i] && muzzle[i]->fireRender) muzzle[i]->fireRender->SetEnabled(on);
}

void Boss::TurnTowardPlayer(const Transform* player, float factor) {
    Transform* self = transform();
    const Quaternion look = Quaternion::LookRotation(player->position() - self->position());
    // Only the yaw is kept, so a tank standing higher or lower does not tilt the boss. With factor
    // 10 and a frame of 0.02 s the turn covers a fifth of the remaining angle, which slows it as
    // the boss lines up.
    const Quaternion yaw = Quaternion::Euler(0.0f, look.eulerAngles().y, 0.0f);
    self->SetRotation(Quaternion::Slerp(self->rotation(), yaw, factor * Time::deltaTime()));
}

void Boss::MoveForward(float speed) {
    transform()->Translate(Vector3::forward() * (speed * Time::deltaTime()), Space::Self);
}

void Boss::FirePair(int poolKey, float interval, int slot, const std::vector<Transform*>& left,
                    const std::vector<Transform*>& right, int32_t& pairIndex) {
    float& next = nextShootTimes[static_cast<size_t>(slot)];
    if (Time::time() < next) return;
    // The next time counts from now and not from the time that was due, so a long frame is not
    // followed by catch-up shots. It is set before the test for launch points, so a pattern
    // without any also waits out its interval.
    next = Time::time() + interval;
    if (left.empty()) return;
    if (pairIndex < 0 || pairIndex >= static_cast<int32_t>(left.size())) pairIndex = 0;
    const size_t i = static_cast<size_t>(pairIndex);
    if (const Transform* l = left[i])
        ObjectBuffer::InstantiateObject(poolKey, l->position(), l->rotation());
    // The right list may be shorter than the left; the left side then fires alone.
    if (i < right.size() && right[i])
        ObjectBuffer::InstantiateObject(poolKey, right[i]->position(), right[i]->rotation());
    // With three pairs the index runs 0, 1, 2, 0. Shoot2 and Shoot3 pass the same index, so a
    // change of state goes on with the next launcher pair.
    pairIndex = pairIndex + 1 < static_cast<int32_t>(left.size()) ? pairIndex + 1 : 0;
}

void Boss::Shoot1() {
    FirePair(26, 0.2f, 0, bulletPosL, bulletPosR, bulletPosIndex);
}

void Boss::Shoot2() {
    FirePair(24, 1.5f, 1, guidePosL, guidePosR, guidePosIndex);
}

void Boss::Shoot3() {
    FirePair(25, 1.5f, 2, guidePosL, guidePosR, guidePosIndex);
}

void Boss::ShowBloodBar() {
    // A boss without health (waves 1 to 4) shows an empty bar.
    const float fraction = maxBlood > 0.0f ? currentBlood / maxBlood : 0.0f;
    SpecialEffect::PlaceHealthBar(bloodBar, bloodBarPrefab, transform()->position(), 50.0f,
                                  fraction, 10.0f);
}

void Boss::ApplyPlayDamage(int damage) {
    currentBlood -= static_cast<float>(damage);
    if (materialFlash) materialFlash->Flash();
    if (currentBlood > 0.0f) return;

    // Read before the object goes back to its pool, because the effects below are placed after
    // that.
    const Vector3 position = transform()->position();
    const Quaternion flat = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    ObjectBuffer::DestroyBufferObject(gameObject());
    ObjectBuffer::InstantiateObject(12, position, flat);
    if (explosions) {
        // The explosion keeps its template's own rotation.
        if (GameObject* explosion = Instantiate(explosions))
            explosion->transform()->SetPosition(position + Vector3(0.0f, 5.0f, 0.0f));
    }
    // The upper bound is excluded, so this takes pool 28 or 29.
    ObjectBuffer::InstantiateObject(Random::Range(28, 30), position, flat);
    PlayerManager::AddScore(100);
}
