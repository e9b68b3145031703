/*
 * One component runs ordinary units and bosses: `boss` picks the frame step, and npc_id adds the
 * special behaviour of kinds 4 and 5. A check every half second stores the distance to the tank
 * and gives the movement order or boss state, which the frame steps then use. A unit dies either
 * by hits or by its own detonation; both paths lower the wave counts while the object is still
 * active and only then return it to the pool. OnDisable undoes what a period of play changed, so
 * that the next one starts fresh.
 */
#include "battle/enemies/NPC.h"

#include <algorithm>
#include <cmath>

#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/effects/SpecialEffect.h"
#include "battle/enemies/BulletFlower.h"
#include "battle/enemies/NPCAI.h"
#include "battle/player/PlayerManager.h"
#include "battle/projectiles/Bullet.h"
#include "data/NpcPropConfig.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIKit.h"

namespace {
// The pools this unit takes from.
constexpr int kBombPool = 11;
constexpr int kDeathPool = 12;
constexpr int kDeathPoolA = 28;  // the second death effect: 28 or 29
constexpr int kMainGunPool = 26;
constexpr int kSecondGunPool = 24;
constexpr int kThirdGunPool = 25;

// The turret patterns switch on, and kind 4 lays bombs, within this distance of the tank.
constexpr float kWeaponsRange = 50.0f;
// A unit of kind 5 hurts the tank when it blows up within this distance.
constexpr float kBlastRange = 20.0f;

bool Running() {
    return UIManager::gameState == UIManager::GameState::run;
}

float SoundVolume() {
    return UserData::Instance().setting.soundVolume;
}

}  // namespace

NPC::NPC() {
    RegisterMethod("ApplyPlayDamage", &NPC::ApplyPlayDamage);
    RegisterMethod("DistanceAndPlayer", &NPC::DistanceAndPlayer);
    RegisterMethod("TNTExplodeWait", &NPC::TNTExplodeWait);
    RegisterMethod("TNTExplode", &NPC::TNTExplode);
}

// ---- life in and out of the pool -------------------------------------------------------------

void NPC::OnEnable() {
    if (!cachedTransform) cachedTransform = transform();
    if (!flash) flash = GetComponent<MaterialFlash>();
    currentBlood = maxHealth;
    // A unit taken again has not measured its distance yet: the one from its last period of
    // play would switch its turret on before the first check.
    npcDis = 1000.0f;
    InvokeRepeating("DistanceAndPlayer", 0.0f, 0.5f);
    Init();
    // Index 0 takes back the colour that ChangeAttribute may have given in an earlier period of
    // play.
    if (flash) flash->ChangeColor(0);
}

void NPC::Init() {
    // Flag 0 must be down here, or a reused unit of kind 5 would count as armed already and never
    // start its detonation.
    animFlags.fill(false);
    // The first bomb waits at least 10 s after enabling; WeaponsStep then spaces the later ones by
    // 30 s.
    if (npc_id == 4) nextBombTime = Time::time() + 10.0f;
    if (npc_id == 5 && mAnima) mAnima->Play("walk");
}

void NPC::InitData(int index_, int npcId, float blood, float damage_, int boss_) {
    index = index_;
    npc_id = npcId;
    maxHealth = blood;
    damage = damage_;
    // Set together with the full health, because OnEnable copies maxHealth as it stands at that
    // moment and does not see values given afterwards.
    currentBlood = blood;
    boss = boss_;
}

void NPC::OnDisable() {
    CancelInvoke("DistanceAndPlayer");
    // A detonation still counting down must not outlive this period of play, or the reused unit
    // would blow up on the old timer.
    CancelInvoke("TNTExplodeWait");
    CancelInvoke("TNTExplode");
    if (npc_id != 0) {
        // Only this unit's own registration: a slot taken over by another unit stays as it is.
        if (index >= 0 && index < NPCManager::kSlots &&
            NPCManager::SceneNpc[static_cast<size_t>(index)].get() == this)
            NPCManager::RemoveSceneNpc(index);
        if (npc_id == 5)
            if (AudioSource* source = audio()) source->loop = false;
    }
    DestroyBarAndMarker();
    bloodBarShown = false;
    bloodBarTimer = 0.0f;
    Reset();
    // The next period of play starts with the turret off, as a new unit does: it goes on
    // again only within range.
    if (bulletFlower) bulletFlower->SetEnabled(false);
}

void NPC::OnDestroy() {
    DestroyBarAndMarker();
}

void NPC::DestroyBarAndMarker() {
    // Both references are emptied after the destruction, so a second call, as when OnDestroy
    // follows OnDisable, finds nothing to do.
    if (Transform* bar = bloodBar.get()) Object::Destroy(bar->gameObject());
    bloodBar.reset();
    if (Transform* mark = directionMark.get()) Object::Destroy(mark->gameObject());
    directionMark.reset();
}

AudioSource* NPC::audio() const {
    return GetComponent<AudioSource>();
}

// ---- the frame step ----------------------------------------------------------------------------

void NPC::Update() {
    if (!Running()) {
        if (npc_id == 5)
            if (AudioSource* source = audio(); source && source->isPlaying()) source->Pause();
        if (bulletFlower) bulletFlower->SetEnabled(false);
        return;
    }
    if (bloodBarShown) {
        bloodBarTimer += Time::deltaTime();
        // The bar stays for 3 s after the last hit, since each hit sets the timer back to 0. It is
        // then hidden and kept for the next hit.
        if (bloodBarTimer > 3.0f) {
            CloseBloodBar();
            bloodBarShown = false;
        } else {
            ShowBloodBar();
        }
    }
    ShowDirection();
    // Exactly one step runs for the values 0 and 1; a unit with another value only keeps its bar
    // and marker up to date.
    if (boss == 0) WeaponsStep();
    if (boss == 1) BossStep();
}

void NPC::DistanceAndPlayer() {
    Transform* tank = PlayerManager::playerTransform.get();
    if (!tank) return;
    npcDis = Vector3::Distance(cachedTransform->position(), tank->position());
    // For a boss stopDistance is the range at which it stands and shoots, and for kind 5 the range
    // at which it arms. Other units get no new order here.
    if (npcDis <= stopDistance) {
        if (boss == 1) {
            animFlags[1] = false;
            animFlags[0] = false;
            bossState = BossState::Shoot;
        } else if (npc_id == 5 && !animFlags[0]) {
            ArmDetonation();
        }
        return;
    }
    if (boss == 1) {
        // Raised even while the attack clip runs, so that BossStep goes on firing after the clip
        // ends and does not restart it before the next check.
        animFlags[1] = true;
        if (!(mAnima && mAnima->IsPlaying("attack"))) {
            if (npcDis <= 40.0f) {
                animFlags[0] = false;
                bossState = BossState::Move;
            } else {
                bossState = BossState::Fly;
            }
        }
    } else if (npc_id == 5) {
        // An armed unit gets no more orders to move, even if the tank drives out of range: the
        // detonation is not called off.
        if (!animFlags[0] && npcAI) npcAI->npcMovement = "FM";
        if (SoundVolume() > 0.0f)
            if (AudioSource* source = audio()) source->Play();
    } else if (npcAI) {
        npcAI->npcMovement = "FM";
    }
}

// ---- the boss states ---------------------------------------------------------------------------

void NPC::BossStep() {
    const float dt = Time::deltaTime();
    switch (bossState) {
        case BossState::Fly:
            SetMuzzles(false);
            if (mAnima && !mAnima->IsPlaying("fly") && !animFlags[0]) {
                animFlags[0] = true;
                mAnima->Play("fly");
            }
            // Beyond 40 units the boss flies, so this covers fire from there out to 100.
            if (npcDis <= 100.0f) Shoot3();
            TurnTowardTank(10.0f);
            cachedTransform->Translate(Vector3::forward() * (40.0f * dt), Space::Self);
            break;
        case BossState::Move:
            SetMuzzles(false);
            if (mAnima && !mAnima->IsPlaying("walk")) mAnima->Play("walk");
            Shoot3();
            TurnTowardTank(4.0f);
            cachedTransform->Translate(Vector3::forward() * (10.0f * dt), Space::Self);
            break;
        case BossState::Shoot:
            // Either condition keeps the guns going: the clip is still playing, or the tank has
            // left stopDistance and the next check has not yet changed the state.
            if ((mAnima && mAnima->IsPlaying("attack")) || animFlags[1]) {
                SetMuzzles(true);
                Shoot1();
                Shoot2();
            } else if (mAnima) {
                mAnima->Play("attack");
            }
            TurnTowardTank(10.0f);
            break;
        case BossState::Dead:
            break;
    }
}

void NPC::TurnTowardTank(float k) {
    Transform* tank = PlayerManager::playerTransform.get();
    if (!tank) return;
    const Vector3 look = tank->position() - cachedTransform->position();
    // Keeping only the yaw holds the unit upright whatever the difference in height to the tank.
    const float yaw = Quaternion::LookRotation(look).eulerAngles().y;
    cachedTransform->SetRotation(Quaternion::Slerp(
        cachedTransform->rotation(), Quaternion::Euler(0.0f, yaw, 0.0f), k * Time::deltaTime()));
}

void NPC::SetMuzzles(bool on) {
    for (size_t i = 0; i < 2 && i < muzzle.size(); ++i)
        if (muzzle[i] && muzzle[i]->fireRender) muzzle[i]->fireRender->SetEnabled(on);
}

// ---- health bar and direction marker -----------------------------------------------------------

void NPC::ShowBloodBar() {
    // A unit without full health (maxHealth 0) shows an empty bar.
    const float fraction = maxHealth > 0.0f ? currentBlood / maxHealth : 0.0f;
    Transform* bar =
        SpecialEffect::PlaceHealthBar(bloodBar, bloodBarPrefab, cachedTransform->position(), 50.0f,
                                      fraction, boss == 1 ? 10.0f : 5.0f);
    // The bar may have been hidden by CloseBloodBar after an earlier hit, so placing it is not
    // enough to make it visible.
    if (bar) bar->gameObject()->SetActive(true);
}

void NPC::CloseBloodBar() {
    if (Transform* bar = bloodBar.get()) bar->gameObject()->SetActive(false);
}

void NPC::ShowDirection() {
    Camera* cam = Camera::main();
    if (!cam) return;
    screenPos = cam->WorldToScreenPoint(cachedTransform->position());
    float x = screenPos.x;
    float y = screenPos.y;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const bool behind = screenPos.z <= 0.0f;
    if (behind) {
        // A point behind the camera projects mirrored through the middle of the screen: turn it
        // back to the side the unit is on, and out past the edge, for it is never on screen.
        const float dx = w * 0.5f - x;
        float dy = h * 0.5f - y;
        if (dx == 0.0f && dy == 0.0f) dy = -1.0f;  // straight behind: below the screen
        // The share of the way from the middle to the nearest edge line, 1 on the border. It
        // cannot be 0, because dy was set to -1 for a point in the exact middle.
        const float reach = std::max(std::fabs(dx) / (w * 0.5f), std::fabs(dy) / (h * 0.5f));
        // Pushes a point inside the border just past it and leaves one already outside alone. On a
        // 1000 by 500 screen, a unit behind at (600, 250) has dx -100 and reach 0.2, so out is
        // 5.05 and the point becomes (-5, 250), beyond the left edge.
        const float out = reach < 1.01f ? 1.01f / reach : 1.0f;
        x = w * 0.5f + dx * out;
        y = h * 0.5f + dy * out;
    }
    if (!behind && x > 0.0f && x < w && y > 0.0f && y < h) {
        inScreen = true;
        // The marker is only hidden, so the next time the unit leaves the screen the same one is
        // shown again.
        if (Transform* mark = directionMark.get(); mark && mark->gameObject()->activeSelf())
            mark->gameObject()->SetActive(false);
        return;
    }
    inScreen = false;
    if (!directionMark) {
        GameObject* mark = UIKit::AddChild(UIManager::SpecialEffect.get(), npcDirePrefab, 0.0f);
        if (!mark) return;
        directionMark = mark->transform();
    }
    Transform* mark = directionMark.get();
    if (!mark->gameObject()->activeSelf()) mark->gameObject()->SetActive(true);

    // The edge point toward the unit and the marker's angle; a later test overrides.
    bool placed = false;
    Vector3 edge;
    float angle = 0.0f;
    const auto place = [&](float ex, float ey, float a) {
        placed = true;
        edge = Vector3(ex, ey, screenPos.z);
        angle = a;
    };
    const bool yInside = y > 0.0f && y < h;
    const bool xInside = x > 0.0f && x < w;
    // Angle 0 belongs to the bottom edge, 90 to the right and 180 to the top. On a 1000 by 500
    // screen a unit at (-50, 300) gets the edge point (0, 300) and -90.
    if (x < 0.0f && yInside) place(0.0f, y, -90.0f);
    if (x > w && yInside) place(w, y, 90.0f);
    if (y < 0.0f && xInside) place(x, 0.0f, 0.0f);
    if (y > h && xInside) place(x, h, 180.0f);
    // The corner tests include the border values, which the inside tests leave out: (-5, 0) is not
    // inside in y and so goes to the corner (0, 0).
    if (x <= 0.0f && y <= 0.0f) place(0.0f, 0.0f, -45.0f);
    if (x >= w && y <= 0.0f) place(w, 0.0f, 45.0f);
    if (x <= 0.0f && y >= h) place(0.0f, h, -135.0f);
    if (x >= w && y >= h) place(w, h, 135.0f);
    // A point exactly on one edge, such as x = 0 with y between 0 and h, matches no test, and the
    // marker keeps its last place and angle.
    if (!placed) return;
    mark->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle));
    Vector3 onUi;
    if (SpecialEffect::ScreenToUI(edge, onUi)) mark->SetPosition(onUi);
}

// ---- the elite look ----------------------------------------------------------------------------

void NPC::ChangeAttribute(Vector3 scale) {
    attributeChanged = true;
    // Picks a colour from 1 to 4, as the upper bound is excluded; 0 is the plain look that
    // OnEnable restores.
    if (flash) flash->ChangeColor(Random::Range(1, 5));
    cachedTransform->SetLocalScale(scale);
    if (npc_id != 5 && bulletFlower) bulletFlower->paraIndex = 1;
}

void NPC::Reset() {
    // Called at each disabling. The flag keeps units that were never changed from having their own
    // scale overwritten with one.
    if (!attributeChanged) return;
    attributeChanged = false;
    transform()->SetLocalScale(Vector3::one());
    if (npc_id != 5 && bulletFlower) bulletFlower->paraIndex = 0;
}

// ---- weapons -----------------------------------------------------------------------------------

void NPC::WeaponsStep() {
    // Leaving the range does not switch the turret off again: once on, it stays on until the game
    // leaves run or the unit is disabled.
    if (npcDis > kWeaponsRange) return;
    if (bulletFlower && !bulletFlower->enabled()) bulletFlower->SetEnabled(true);
    // A bomb that falls due out of range is not lost; it is laid in the first frame back within
    // range, and the 30 s count from there.
    if (npc_id == 4 && Time::time() > nextBombTime) {
        nextBombTime = Time::time() + 30.0f;
        ObjectBuffer::InstantiateObject(kBombPool, cachedTransform->position(),
                                        cachedTransform->rotation());
    }
}

void NPC::Shoot1() {
    if (Time::time() < nextShootTimes[0]) return;
    // Counted from the present time, so shots are at least 0.2 s apart and a slow frame brings no
    // burst to make up for it.
    nextShootTimes[0] = Time::time() + 0.2f;
    FirePair(kMainGunPool, bulletPosL, bulletPosR, bulletPosIndex);
}

void NPC::Shoot2() {
    if (Time::time() < nextShootTimes[1]) return;
    nextShootTimes[1] = Time::time() + 1.5f;
    FirePair(kSecondGunPool, guidePosL, guidePosR, guidePosIndex);
}

void NPC::Shoot3() {
    if (Time::time() < nextShootTimes[2]) return;
    nextShootTimes[2] = Time::time() + 1.5f;
    // Shares guidePosIndex with Shoot2 but has its own timer, so the launchers keep taking turns
    // when the boss changes between flying, walking and standing.
    FirePair(kThirdGunPool, guidePosL, guidePosR, guidePosIndex);
}

void NPC::FirePair(int poolKey, const std::vector<Transform*>& left,
                   const std::vector<Transform*>& right, int32_t& pairIndex) {
    // A gun without launch points has nothing to fire from.
    if (left.empty()) return;
    // Brings an index outside the list back to the first pair before it is used.
    if (pairIndex < 0 || pairIndex >= static_cast<int32_t>(left.size())) pairIndex = 0;
    const size_t i = static_cast<size_t>(pairIndex);
    // Adds 1 for the pair, whether one or two bullets leave.
    ++shotsFired_;
    const auto fire = [&](Transform* point) {
        if (!point) return;
        GameObject* shot =
            ObjectBuffer::InstantiateObject(poolKey, point->position(), point->rotation());
        // Given on each launch, since a bullet from the pool may last have been fired by a unit
        // with other damage.
        if (Bullet* bullet = shot ? shot->GetComponent<Bullet>() : nullptr)
            bullet->setDamage(damage);
    };
    fire(left[i]);
    if (i < right.size()) fire(right[i]);
    pairIndex = pairIndex < static_cast<int32_t>(left.size()) - 1 ? pairIndex + 1 : 0;
}

// ---- kind 5: the detonation --------------------------------------------------------------------

void NPC::ArmDetonation() {
    // Raised first, because DistanceAndPlayer reads it to arm once only and to stop giving
    // movement orders.
    animFlags[0] = true;
    if (mAnima) mAnima->Play("stop");
    if (SoundVolume() > 0.0f) {
        if (AudioSource* source = audio()) {
            source->loop = true;
            source->Play();
        }
    }
    // Two delays of 0.5 s follow each other, so the blast comes about 1 s after arming, with
    // "explode" started halfway.
    Invoke("TNTExplodeWait", 0.5f);
}

void NPC::TNTExplodeWait() {
    if (mAnima) mAnima->Play("explode");
    if (gameObject()->activeInHierarchy()) Invoke("TNTExplode", 0.5f);
}

void NPC::TNTExplode() {
    const Vector3 pos = cachedTransform->position();
    // Uses the distance of the last check, so a tank that got beyond 20 units by then is unhurt.
    // Damage 50 against an armorValue of 12 passes on 38.
    if (npcDis <= kBlastRange)
        PlayerManager::ApplyNPCDamage(damage - UserData::Instance().attribute.armorValue);
    // The explosion templates are built upright, so their own rotation is the identity.
    if (tntExplode)
        Instantiate(tntExplode, pos + Vector3(0.0f, 5.0f, 0.0f), Quaternion::identity());
    // Has to come before the return to the pool, because the counts are left alone for an inactive
    // unit. Unlike a death by hits, this path gives no score and no drop.
    ChangeUnitsNum();
    ObjectBuffer::DestroyBufferObject(gameObject());
    ObjectBuffer::InstantiateObject(kDeathPool, pos, Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    ObjectBuffer::InstantiateObject(kDeathPoolA, pos, Quaternion::identity());
}

// ---- hits, death and drops ---------------------------------------------------------------------

void NPC::ApplyPlayDamage(int amount) {
    // A hit arriving once the object is inactive is dropped, so it cannot run the death again and
    // lower the counts twice.
    if (!gameObject()->activeInHierarchy()) return;
    // A hit costs at least 1 health: an amount of 0 or -5 still takes 1.
    currentBlood -= amount <= 0 ? 1.0f : static_cast<float>(amount);
    if (flash) flash->Flash();
    bloodBarShown = true;
    bloodBarTimer = 0.0f;
    if (currentBlood > 0.0f) return;

    const Vector3 pos = cachedTransform->position();
    // Shooting a unit of kind 5 at close range sets off the same damage to the tank as its own
    // detonation.
    if (npc_id == 5 && npcDis <= kBlastRange)
        PlayerManager::ApplyNPCDamage(damage - UserData::Instance().attribute.armorValue);
    // This call, the effect and the drop need the unit still active and in its place, so they run
    // before it goes back to the pool. What follows uses the saved position.
    ChangeUnitsNum();
    DeadSpecialEffect();
    if (explosions)
        Instantiate(explosions, pos + Vector3(0.0f, 5.0f, 0.0f), Quaternion::identity());
    InitProp();
    ObjectBuffer::DestroyBufferObject(gameObject());
    const Quaternion flat = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    ObjectBuffer::InstantiateObject(kDeathPool, pos, flat);
    ObjectBuffer::InstantiateObject(Random::Range(kDeathPoolA, kDeathPoolA + 2), pos, flat);
    PlayerManager::AddScore(10);
}

void NPC::ChangeUnitsNum() {
    if (!gameObject()->activeInHierarchy()) return;
    --NPCManager::currentSceneNpcSum;
    --NPCManager::leftNpcNum[npc_id];
}

void NPC::DeadSpecialEffect() {
    // Draws 0 or 1, so both entries have an even chance.
    const Template* chosen = deadlySpecialEffect[static_cast<size_t>(Random::Range(0, 2))];
    GameObject* effect = UIKit::AddChild(UIManager::SpecialEffect.get(), chosen, 0.0f);
    if (!effect) return;
    if (SpecialEffect* follow = effect->GetComponent<SpecialEffect>())
        follow->createPos = cachedTransform->position();
}

void NPC::InitProp() {
    const Prop* drop = NpcPropConfig::Instance().RandomNpcProp(npc_id);
    if (!drop) return;
    const int key = PropIdToObjectBufferId(drop->propId);
    // A prop id without a pool drops nothing.
    if (key < 0) return;
    const Vector3 pos = cachedTransform->position();
    // A single drop lies exactly where the unit died; several are scattered so that they do not
    // cover each other.
    if (drop->num == 1) {
        ObjectBuffer::InstantiateObject(key, pos, Quaternion::identity());
        return;
    }
    for (int n = 0; n < drop->num; ++n) {
        // Whole offsets from -5 to 4 on each axis, as the upper bound is excluded; two drops may
        // still land on the same spot. A num of 0 skips the loop and drops nothing.
        const int a = Random::Range(-5, 5);
        const int b = Random::Range(-5, 5);
        ObjectBuffer::InstantiateObject(
            key, pos + Vector3(static_cast<float>(a), 0.0f, static_cast<float>(b)),
            Quaternion::identity());
    }
}

// The pools are not in one run: ids 1 and 2 map to 8 and 9, while 3 to 6 map to 20 to 23. A new
// prop id needs its own case here, or InitProp gets -1 and drops nothing.
int NPC::PropIdToObjectBufferId(int propId) {
    switch (propId) {
        case 1:
            return 8;
        case 2:
            return 9;
        case 3:
            return 20;
        case 4:
            return 21;
        case 5:
            return 22;
        case 6:
            return 23;
        default:
            return -1;
    }
}
