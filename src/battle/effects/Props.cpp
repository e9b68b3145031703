#include "battle/effects/Props.h"

#include <sstream>
#include <string>

#include "battle/ObjectBuffer.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/SpecialEffect.h"
#include "battle/player/PlayerManager.h"
#include "data/GoldPropConfig.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIKit.h"

namespace {
// The upgrade of the pick-up attraction range in the gold upgrade table.
constexpr int kAttractionUpgrade = 11;
// Collectables closer than this to the tank are collected.
constexpr float kCollectDistance = 5.0f;
// Units a second at which a collectable flies to the tank.
constexpr float kFlySpeed = 30.0f;
// Seconds of game time after which nobody's collectable goes back to its pool.
constexpr float kLifetime = 20.0f;
// Seconds the enemy bomb's bar stays up after its latest hit.
constexpr float kBarTime = 3.0f;

// The attraction range while the magnet runs: the top level of the attraction upgrade. A table
// without that row falls back to the player's own range.
float MagnetRange(float ownRange) {
    const auto& props = GoldPropConfig::Instance().goldProps;
    const auto prop = props.find(kAttractionUpgrade);
    if (prop == props.end()) return ownRange;
    const auto row = prop->second.propLevels.find(prop->second.maxLevel);
    return row != prop->second.propLevels.end() ? row->second.ratio : ownRange;
}

Transform* ActivePlayer() {
    Transform* player = PlayerManager::playerTransform.get();
    return player && player->gameObject()->activeInHierarchy() ? player : nullptr;
}
}  // namespace

Props::Props() {
    RegisterMethod("ApplyPlayDamage", &Props::ApplyPlayDamage);
    RegisterMethod("DestroyThis", &Props::DestroyThis);
}

Props::Kind Props::KindOf(const std::string& type) {
    if (type == "PC_Coin" || type == "PC_FixBox") return Kind::Spinner;
    if (type == "Prop_Magnet" || type == "Prop_Shield" || type == "Prop_Speed" ||
        type == "Prop_FirePower")
        return Kind::Prop;
    if (type == "NPC_Bomb") return Kind::EnemyBomb;
    return Kind::Other;
}

bool Props::IsSpinner() const {
    return KindOf(type) == Kind::Spinner;
}

bool Props::IsProp() const {
    return KindOf(type) == Kind::Prop;
}

bool Props::IsCollectable() const {
    return IsSpinner() || IsProp();
}

void Props::Start() {
    cachedTransform = transform();
    // A player bomb only waits for a contact, which reaches it with its frame step off.
    if (type == "PC_Bomb") SetEnabled(false);
}

void Props::OnEnable() {
    kind_ = KindOf(type);
    if (IsSpinner()) {
        spinSpeed = Random::Range(0, 10) < 5 ? -100 : 100;
        Invoke("DestroyThis", kLifetime);
    } else if (IsProp()) {
        Invoke("DestroyThis", kLifetime);
    } else if (type == "NPC_Bomb") {
        if (asleep_) {
            asleep_ = false;  // woken up, not taken from the pool
            return;
        }
        // An enemy bomb has no lifetime: it lies until it is set off or the stage ends.
        currentBlood = maxBlood;
    }
}

void Props::OnDisable() {
    if (IsCollectable()) {
        CancelInvoke("DestroyThis");
    } else if (type == "NPC_Bomb") {
        if (asleep_) return;  // only the frame step went off
        bloodBarShown = false;
        bloodBarTimer = 0.0f;
        // A new bar is made the next time it is needed.
        if (bloodBar) Object::Destroy(bloodBar->gameObject());
        bloodBar.reset();
    }
}

void Props::OnDestroy() {
    if (bloodBar) Object::Destroy(bloodBar->gameObject());
}

void Props::DestroyThis() {
    ObjectBuffer::DestroyBufferObject(gameObject());
}

void Props::WakeUp() {
    if (asleep_) SetEnabled(true);
}

void Props::Update() {
    if (kind_ == Kind::EnemyBomb && !bloodBarShown) {
        // Lying with its bar down it has nothing to do until a hit wakes it up.
        asleep_ = true;
        SetEnabled(false);
        return;
    }
    if (UIManager::gameState != UIManager::GameState::run) return;

    if (kind_ == Kind::EnemyBomb) {
        if (bloodBarShown) {
            bloodBarTimer += Time::deltaTime();
            if (bloodBarTimer > kBarTime) {
                CloseBloodBar();
                bloodBarShown = false;
            } else {
                ShowBloodBar();
            }
        }
        return;
    }

    DistanceAndPlayer();
    // Collected: the object is back in its pool.
    if (!gameObject()->activeInHierarchy()) return;

    Transform* player = ActivePlayer();
    if (!player) return;
    if (kind_ == Kind::Spinner) {
        if (childTransform)
            childTransform->Rotate(Vector3::up(), static_cast<float>(spinSpeed) * Time::deltaTime(),
                                   Space::World);
        if (attractState == "move") FlyToPlayer(player);
    } else if (kind_ == Kind::Prop) {
        GameObject* glow = propEffect.empty() ? nullptr : propEffect[0].get();
        if (attractState == "move") {
            if (glow && glow->activeSelf())
                for (const Ref<GameObject>& g : propEffect)
                    if (g) g->SetActive(false);
            FlyToPlayer(player);
        } else if (attractState == "stop" && glow && !glow->activeSelf()) {
            for (const Ref<GameObject>& g : propEffect)
                if (g) g->SetActive(true);
        }
    }
}

void Props::FlyToPlayer(Transform* player) {
    cachedTransform->LookAt(player->position());
    cachedTransform->Translate(Vector3::forward() * (kFlySpeed * Time::deltaTime()), Space::Self);
}

void Props::DistanceAndPlayer() {
    Transform* player = ActivePlayer();
    if (!player) return;
    playerDistance = Vector3::Distance(transform()->position(), player->position());
    const float ownRange = UserData::Instance().attribute.propsAdsorptionValue;
    attractRange = UIManager::magnetProp > 0.0f ? MagnetRange(ownRange) : ownRange;

    if (playerDistance < kCollectDistance) {
        ObjectBuffer::DestroyBufferObject(gameObject());
        if (type == "PC_Coin") {
            PlayerManager::AddGold(10);
        } else if (type == "PC_FixBox") {
            PlayerManager::AddHP(10.0f);
        } else if (type == "Prop_Magnet") {
            UIManager::magnetProp = 1.0f;
        } else if (type == "Prop_Shield") {
            UIManager::shieldProp = 1.0f;
        } else if (type == "Prop_Speed") {
            UIManager::speedProp = 1.0f;
        } else if (type == "Prop_FirePower") {
            UIManager::firePowerProp = 1.0f;
        }
        TextSpecialEffect();
        return;
    }
    const char* state = attractRange > playerDistance ? "move" : "stop";
    if (attractState != state) attractState = state;
}

void Props::TextSpecialEffect() {
    GameObject* text = UIKit::AddChild(UIManager::SpecialEffect.get(), textEffect, 0.0f);
    if (!text) return;
    if (auto* effect = text->GetComponent<SpecialEffect>())
        effect->createPos = transform()->position();
}

void Props::ShowBloodBar() {
    // A bomb without full health shows an empty bar.
    const float fraction = maxBlood > 0.0f ? currentBlood / maxBlood : 0.0f;
    Transform* bar = SpecialEffect::PlaceHealthBar(bloodBar, bloodBarPrefab,
                                                   transform()->position(), 0.0f, fraction, 5.0f);
    if (!bar) return;
    std::ostringstream line;
    line << "maxBlood " << maxBlood;
    Debug::Log(line.str());
    bar->gameObject()->SetActive(true);
}

void Props::CloseBloodBar() {
    if (bloodBar) bloodBar->gameObject()->SetActive(false);
}

void Props::ApplyPlayDamage(float damage) {
    if (type != "NPC_Bomb") return;
    WakeUp();
    bloodBarShown = true;
    bloodBarTimer = 0.0f;
    currentBlood -= damage;
    if (flash) flash->Flash();
    if (currentBlood <= 0.0f) {
        Explode();
        ObjectBuffer::DestroyBufferObject(gameObject());
    }
}

void Props::Explode() {
    if (explosion)
        Instantiate(explosion, transform()->position() + Vector3(0.0f, 1.0f, 0.0f),
                    Quaternion::identity());
}

void Props::OnTriggerEnter(Collider* other) {
    GameObject* touched = other ? other->gameObject() : nullptr;
    if (!touched) return;
    if (type == "PC_Bomb" && touched->CompareTag("Enemy")) {
        ObjectBuffer::DestroyBufferObject(gameObject());
        touched->SendMessage("ApplyPlayDamage", 50.0f);
        Explode();
    } else if (type == "NPC_Bomb" && touched->CompareTag("PC")) {
        WakeUp();
        ObjectBuffer::DestroyBufferObject(gameObject());
        Debug::Log("?PlayerManager.ApplyNPCDamage(30) in Props");
        PlayerManager::ApplyNPCDamage(30.0f);
        Explode();
    }
}
