/*
 * Aims and fires the tank's guns, picks the visible weapon and armor tier from the upgrade levels,
 * shows the running props and performs the skill strike. Update handles aiming, fire requests and
 * prop looks each frame in run. Firing is split in two: FireControl fills burst_ and clears
 * canShoot, and the Shoot1 coroutine plays that burst over time and sets canShoot again.
 * weaponIndex and armorIndex select entries of attribute, so the change methods set them before
 * they switch renderers. Prop timers are read from UIManager and not counted down here.
 */
#include "battle/player/Weapons.h"

#include <algorithm>

#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/enemies/NPC.h"
#include "battle/player/PlayerManager.h"
#include "battle/player/PropRatio.h"
#include "battle/projectiles/SkillBullet.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/ui/TweenPosition.h"

namespace {
constexpr int32_t kSkillBombKey = 27;
const char* const kIdle = "idle";

void Show(Renderer* r, bool on) {
    if (r && r->enabled() != on) r->SetEnabled(on);
}
void ShowAll(const std::vector<MeshRenderer*>& list, bool on) {
    for (MeshRenderer* r : list) Show(r, on);
}
void PlayIdle(const std::vector<Animation*>& list, bool on) {
    for (Animation* a : list) {
        if (!a) continue;
        if (on)
            a->Play(kIdle);
        else
            a->Stop(kIdle);
    }
}
}  // namespace

Weapons::Weapons() {
    RegisterMethod("WeaponsChange", &Weapons::WeaponsChange);
    RegisterMethod("ArmorsChange", &Weapons::ArmorsChange);
    RegisterMethod("AttackSpeedChange", &Weapons::AttackSpeedChange);
    RegisterMethod("Skill", &Weapons::Skill);
}

// Gives null for an index outside the list, including -1, so callers test the result instead of
// the index.
Attribute* Weapons::Tier(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(attribute.size())) return nullptr;
    return &attribute[static_cast<size_t>(index)];
}

// ---- engine steps ------------------------------------------------------------------------

void Weapons::Start() {
    cachedTransform = transform();
    _flash = GetComponent<MaterialFlash>();
    audio_ = GetComponent<AudioSource>();
    WeaponsChange();
    ArmorsChange();
    AttackSpeedChange();
}

void Weapons::OnEnable() {
    // A burst cut off midway never reaches the line in Shoot1 that allows the next one, so it is
    // allowed again here.
    canShoot = true;
    burst_.pending = false;
    // A burst cut off by deactivation (the tank's death) left its looks on.
    for (int32_t tier = 0; tier < static_cast<int32_t>(attribute.size()); ++tier)
        SetBurstLooks(tier, false);
    // The new number retires an older loop: it sees the mismatch when it next waits for a burst
    // and ends, which leaves one loop to serve requests.
    StartCoroutine(Shoot1(++burstRunner_));
}

void Weapons::Update() {
    if (UIManager::gameState == UIManager::GameState::run) {
        TurretAim();
        FireControl();
        Shield();
        GoldAdsorb();
        FireProp();
        SpeedProp();
    } else if (audio_ && audio_->isPlaying()) {
        audio_->Pause();
    }
}

// ---- aiming and firing -------------------------------------------------------------------

void Weapons::TurretAim() {
    Transform* target = PlayerManager::playerTarget.get();
    if (!target || !weapons) return;
    const Quaternion look = Quaternion::LookRotation(target->position() - weapons->position());
    // Only the yaw of the look direction is used, so the turret stays level when the target is
    // higher or lower.
    const Quaternion wanted = Quaternion::Euler(0.0f, look.eulerAngles().y, 0.0f);
    // The share of the remaining turn made in this frame: a speed value of 5 at 0.02 s gives 0.1,
    // so the turret slows as it nears the target.
    float rate = Time::deltaTime() * UserData::Instance().attribute.turretSpeedValue;
    if (UIManager::speedProp > 0.0f) rate *= PropRatio("Speed");
    weapons->SetRotation(Quaternion::Slerp(weapons->rotation(), wanted, rate));
}

void Weapons::FireControl() {
    if (!PlayerManager::playerTarget) {
        if (audio_) audio_->Stop();
        return;
    }
    const UserData& user = UserData::Instance();
    if (audio_) {
        if (!audio_->isPlaying()) {
            audio_->volume = user.setting.soundVolume * 0.5f;
            audio_->Play();
        }
        const AudioClip* wanted = shootClip;
        // The fire power prop borrows entry 3 of the clips; shootClip keeps the normal sound,
        // which returns once the prop ends.
        if (UIManager::firePowerProp > 0.0f && bulletClip.size() > 3) wanted = bulletClip[3];
        if (audio_->clip != wanted) audio_->clip = wanted;
    }
    // Guided shots keep their own timers and do not wait for canShoot.
    if (user.attribute.weaponsLevel >= 12) SendGuided();
    if (canShoot) {
        canShoot = false;
        float interval = user.attribute.attackSpeedValue;
        if (UIManager::firePowerProp > 0.0f) interval *= PropRatio("FirePower");
        const Attribute* tier = Tier(weaponIndex);
        // The tier and its bullet key are captured together, so a tier change during the burst
        // cannot mix the two. Without a valid tier the key is -1.
        burst_ = {true, interval, tier ? tier->bullet : -1, weaponIndex};
    }
}

void Weapons::SetBurstLooks(int32_t tier, bool on) {
    Attribute* a = Tier(tier);
    if (!a) return;
    for (TweenPosition* tp : a->gunTP) {
        if (!tp) continue;
        // Each burst kicks the guns from the start of their recoil.
        if (on) tp->ResetToBeginning();
        tp->SetEnabled(on);
    }
    for (MuzzleFlashAnimate* m : a->muzzle)
        if (m) Show(m->fireRender, on);
}

Coroutine Weapons::Shoot1(uint32_t runner) {
    for (;;) {
        co_await WaitUntil{[this, runner] { return burst_.pending || runner != burstRunner_; }};
        if (runner != burstRunner_) co_return;
        burst_.pending = false;
        // Copied before the waits below, because burst_ can be filled again after OnEnable while
        // this burst is still going on.
        const float interval = burst_.interval;
        const int32_t bulletKey = burst_.bulletKey;
        const int32_t tier = burst_.tier;

        co_await NextFrame{};
        SetBurstLooks(tier, true);
        for (int volley = 0; volley < 5; ++volley) {
            // After a tier change the remaining volleys are skipped without waiting, and the
            // closing pause is dropped too, so the new tier can fire at once. Otherwise an
            // interval of 0.1 s makes a burst last 5 x 0.1 + 0.2 = 0.7 s plus the frame before it.
            if (weaponIndex != tier) continue;
            if (const Attribute* a = Tier(tier))
                for (Transform* muzzle : a->bulletPos)
                    if (muzzle)
                        ObjectBuffer::InstantiateObject(bulletKey, muzzle->position(),
                                                        muzzle->rotation());
            co_await WaitForSeconds{interval};
        }
        // Uses the captured tier, not weaponIndex, so the looks go off on the guns where they were
        // switched on.
        SetBurstLooks(tier, false);
        if (weaponIndex == tier) co_await WaitForSeconds{0.2f};
        canShoot = true;
    }
}

void Weapons::SendGuided() {
    const float now = Time::time();
    const AudioClip* launch = bulletClip.size() > 4 ? bulletClip[4] : nullptr;
    if (now >= nextGuideTime0) {
        nextGuideTime0 = now + 2.0f;
        // Keeps the two launchers a second apart. From time 10 the first fires at 10, 12 and 14
        // and the second at 11 and 13. After a long break both are overdue, and without this line
        // they would fire in the same frame.
        nextGuideTime1 = now + 1.0f;
        UIManager::PlayMusic(launch);
        if (!bulletPos.empty() && bulletPos[0])
            ObjectBuffer::InstantiateObject(guide, bulletPos[0]->position(),
                                            bulletPos[0]->rotation());
    }
    if (now >= nextGuideTime1) {
        nextGuideTime1 = now + 2.0f;
        UIManager::PlayMusic(launch);
        if (bulletPos.size() > 1 && bulletPos[1])
            ObjectBuffer::InstantiateObject(guide, bulletPos[1]->position(),
                                            bulletPos[1]->rotation());
    }
}

// ---- tiers -------------------------------------------------------------------------------

int32_t Weapons::TierForLevel(int minLevel) {
    // The result is an index into attribute, and 2 is never chosen: a lowest level of 5 gives 0, 6
    // to 11 give 1, and 12 gives 3. A negative level gives -1, on which the callers keep their
    // current index.
    if (minLevel >= 12) return 3;
    if (minLevel >= 6) return 1;
    if (minLevel >= 0) return 0;
    return -1;
}

void Weapons::WeaponsChange() {
    const int32_t tier = TierForLevel(UserData::Instance().attribute.minReachedLevel());
    if (tier >= 0) weaponIndex = tier;
    ChangeFireProp();
    ChangeWeapons();
}

void Weapons::ArmorsChange() {
    const int32_t tier = TierForLevel(UserData::Instance().attribute.minReachedLevel());
    if (tier >= 0) {
        armorIndex = tier;
        // The smaller tiers 0 and 1 are drawn at 0.8 of full size, hull and turret alike.
        const float s = tier == 3 ? 1.0f : 0.8f;
        if (armors) armors->SetLocalScale({s, s, s});
        if (weapons) weapons->SetLocalScale({s, s, s});
    }
    ChangeSpeedProp();
    ChangeFireProp();
    ChangeArmor();
}

void Weapons::AttackSpeedChange() {
    // Follows the attack speed level alone, in bands of four: 7 gives entry 1 and 8 gives entry 2.
    const int a = UserData::Instance().attribute.attackSpeedLevel;
    int entry = -1;
    if (a >= 12)
        entry = 3;
    else if (a >= 8)
        entry = 2;
    else if (a >= 4)
        entry = 1;
    else if (a >= 0)
        entry = 0;
    if (!audio_) return;
    if (entry >= 0 && entry < static_cast<int>(bulletClip.size()))
        audio_->clip = bulletClip[static_cast<size_t>(entry)];
    // Taken from the source, not from the list, so when the list has no such entry the clip
    // already set stays the normal shot sound.
    shootClip = audio_->clip;
}

void Weapons::ChangeWeapons() {
    for (size_t i = 0; i < attribute.size(); ++i)
        if (static_cast<int32_t>(i) != weaponIndex) ShowAll(attribute[i].weapons, false);
    if (Attribute* a = Tier(weaponIndex)) ShowAll(a->weapons, true);
}

void Weapons::ChangeArmor() {
    for (size_t i = 0; i < attribute.size(); ++i)
        if (static_cast<int32_t>(i) != armorIndex) ShowAll(attribute[i].armors, false);
    if (Attribute* a = Tier(armorIndex)) ShowAll(a->armors, true);
}

void Weapons::ChangeFireProp() {
    // FireProp switches the flames only when the prop starts or ends. A tier change while it runs
    // therefore has to move them here, from the old tier's renderers to the new one's.
    if (UIManager::firePowerProp <= 0.0f) return;
    for (size_t i = 0; i < attribute.size(); ++i) {
        if (static_cast<int32_t>(i) != armorIndex) Show(attribute[i].armorsFireRender, false);
        if (static_cast<int32_t>(i) != weaponIndex) Show(attribute[i].weaponsFireRender, false);
    }
    if (Attribute* a = Tier(armorIndex)) Show(a->armorsFireRender, true);
    if (Attribute* w = Tier(weaponIndex)) Show(w->weaponsFireRender, true);
}

void Weapons::ChangeSpeedProp() {
    // Does the same for the speed effect, which depends on the armor tier only; SpeedProp covers
    // the start and end of the prop.
    if (UIManager::speedProp <= 0.0f) return;
    for (size_t i = 0; i < attribute.size(); ++i) {
        if (static_cast<int32_t>(i) == armorIndex) continue;
        PlayIdle(attribute[i].speedEffectAnima, false);
        ShowAll(attribute[i].speedEffectRender, false);
    }
    if (Attribute* a = Tier(armorIndex)) {
        PlayIdle(a->speedEffectAnima, true);
        ShowAll(a->speedEffectRender, true);
    }
}

// ---- prop effects ------------------------------------------------------------------------

void Weapons::Shield() {
    Show(shield, UIManager::shieldProp > 0.0f || UIManager::currentLevelInvincible);
}

void Weapons::GoldAdsorb() {
    if (magnetRender.empty() || !magnetRender[0]) return;
    // The first renderer's state serves as the memory of whether the effect is on, so the
    // animation is started and stopped once per change and not every frame.
    const bool shown = magnetRender[0]->enabled();
    if (UIManager::magnetProp > 0.0f && !shown) {
        if (magnetAnima) magnetAnima->Play(kIdle);
        ShowAll(magnetRender, true);
    } else if (UIManager::magnetProp <= 0.0f && shown) {
        if (magnetAnima) magnetAnima->Stop(kIdle);
        ShowAll(magnetRender, false);
    }
}

void Weapons::FireProp() {
    Attribute* a = Tier(armorIndex);
    Attribute* w = Tier(weaponIndex);
    if (UIManager::firePowerProp > 0.0f) {
        // Scrolls the flame texture by one full width per second.
        if (fireMat) fireMat->SetMainTextureOffset({-Time::time(), 0.0f});
        // fireEffectHidden remembers what was last applied, so the renderers are touched only in
        // the frame where the prop starts or ends.
        if (fireEffectHidden) {
            fireEffectHidden = false;
            if (a) Show(a->armorsFireRender, true);
            if (w) Show(w->weaponsFireRender, true);
        }
    } else if (!fireEffectHidden) {
        fireEffectHidden = true;
        if (a) Show(a->armorsFireRender, false);
        if (w) Show(w->weaponsFireRender, false);
    }
}

void Weapons::SpeedProp() {
    Attribute* a = Tier(armorIndex);
    if (UIManager::speedProp > 0.0f && speedEffectHidden) {
        speedEffectHidden = false;
        if (a) {
            PlayIdle(a->speedEffectAnima, true);
            ShowAll(a->speedEffectRender, true);
        }
    } else if (UIManager::speedProp <= 0.0f && !speedEffectHidden) {
        speedEffectHidden = true;
        if (a) {
            PlayIdle(a->speedEffectAnima, false);
            ShowAll(a->speedEffectRender, false);
        }
    }
}

// ---- the skill strike --------------------------------------------------------------------

void Weapons::Skill() {
    StartCoroutine(SendSkill());
}

Coroutine Weapons::SendSkill() {
    // Stays set for the whole strike, across all its waits, and is cleared on the last line.
    NPCManager::destroyNPCBullet = true;
    // The positions are stored before the first wait, so the bombs fall around the place where the
    // tank stood when the strike began. An entry without a transform keeps its stored position.
    for (size_t i = 0; i < skillPositions.size() && i < skillPos.size(); ++i)
        if (skillPos[i]) skillPositions[i] = skillPos[i]->position();
    co_await NextFrame{};
    for (const Vector3& at : skillPositions) {
        ObjectBuffer::InstantiateObject(kSkillBombKey, at, Quaternion::identity());
        co_await WaitForSeconds{0.15f};
    }
    // Bounds the loop by the slot array even when npcUpperLimit is larger.
    const int slots = std::min<int>(NPCManager::npcUpperLimit, NPCManager::kSlots);
    for (int npcIndex = 0; npcIndex < slots; ++npcIndex) {
        // Each slot is read when its turn comes, after the earlier waits, so an enemy that has
        // left the slot or the screen by then gets no bomb.
        NPC* npc = NPCManager::SceneNpc[static_cast<size_t>(npcIndex)].get();
        if (!npc || !npc->inScreen) continue;
        GameObject* bomb = ObjectBuffer::InstantiateObject(
            kSkillBombKey, npc->transform()->position() + Vector3(0.0f, 50.0f, 0.0f),
            Quaternion::identity());
        if (bomb)
            if (auto* skillBullet = bomb->GetComponent<SkillBullet>())
                skillBullet->target = npc->transform();
        // Ordinary enemies are struck 0.2 s apart; after one with a nonzero boss value the loop
        // goes on in the same frame.
        if (npc->boss == 0) co_await WaitForSeconds{0.2f};
    }
    NPCManager::destroyNPCBullet = false;
}
