/*
 * Runs the player tank's life as a small state machine held in static fields. Start asks for a
 * birth, and Update, only while the game state is run, carries out the step that playerState
 * names; each step sets the state back to wait, so it runs once per request. Hits come in through
 * the static ApplyNPCDamage, which at zero health only marks the tank dead and leaves the effects
 * and the result screen to the next Update in run. The gold calls pass through to UserData, which
 * holds the balance.
 */
#include "battle/player/PlayerManager.h"

#include "battle/ObjectBuffer.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/player/Weapons.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace {
// The tank template by the lowest of the six upgrade levels: each band of three levels
// alternates between the two tanks.
int32_t TankForUpgrades(const PlayerAttribute& a) {
    // Tested first because a tank with all levels at 15 would also pass m >= 12 and get template
    // 0. Below that, a lowest level of 10 fails the 12 test, passes 9 and gives 1, while 7 gives
    // 0.
    if (a.isAllReachMaxLevel(15)) return 1;
    const int m = a.minReachedLevel();
    if (m >= 12) return 0;
    if (m >= 9) return 1;
    if (m >= 6) return 0;
    if (m >= 3) return 1;
    return 0;
}
}  // namespace

void PlayerManager::ResetClassState() {
    playerState = PlayerState::wait;
    playerTransform.reset();
    WeaponsScript.reset();
    playerScoreNum = 0;
    currentTank = 0;
    playerHP = 0.0f;
    playerMaxHP = 0.0f;
    playerTarget.reset();
    tankInvincible = false;
    gridTrans.reset();
}

void PlayerManager::Awake() {
    if (!gridTrans) gridTrans = GameObject::FindWithTag("GridParentTag");
    UIManager::shieldProp = 0.0f;
    UIManager::firePowerProp = 0.0f;
    UIManager::magnetProp = 0.0f;
    UIManager::speedProp = 0.0f;
}

void PlayerManager::Start() {
    playerState = PlayerState::birth;
}

void PlayerManager::Update() {
    if (UIManager::gameState != UIManager::GameState::run) return;
    switch (playerState) {
        case PlayerState::birth:
            Birth();
            break;
        case PlayerState::dead:
            Dead();
            break;
        case PlayerState::Resurrection:
            Resurrect();
            break;
        case PlayerState::wait:
            break;
    }
}

void PlayerManager::Birth() {
    currentTank = TankForUpgrades(UserData::Instance().attribute);
    const size_t i = static_cast<size_t>(currentTank);
    // An index past the end of playerPrefab gives no template. Health and state are still set
    // below, so the birth is not tried again.
    const Template* tmpl = i < playerPrefab.size() ? playerPrefab[i] : nullptr;
    if (GameObject* tank =
            tmpl ? Instantiate(tmpl, spawnPosition, Quaternion::identity()) : nullptr) {
        playerTransform = tank->transform();
        WeaponsScript = tank->GetComponent<Weapons>();
    }
    playerMaxHP = 100.0f;
    playerHP = 100.0f;
    playerState = PlayerState::wait;
}

void PlayerManager::Dead() {
    // First, so the step runs once per death.
    playerState = PlayerState::wait;
    Transform* tank = playerTransform.get();
    if (tank) {
        const Vector3 at = tank->position();
        if (playerExplo) Instantiate(playerExplo, at, tank->rotation());
        ObjectBuffer::InstantiateObject(12, at, Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        // With the object off, ApplyNPCDamage ignores later hits, as it requires an active tank.
        ObjectBuffer::SetActiveRecursively(tank->gameObject(), false);
    }
    GameOver();
}

void PlayerManager::Resurrect() {
    if (Transform* tank = playerTransform.get())
        ObjectBuffer::SetActiveRecursively(tank->gameObject(), true);
    playerMaxHP = 100.0f;
    playerHP = 100.0f;
    // A one-time request, cleared before the strike starts so that a later revive does not repeat
    // it.
    if (UIManager::useSkill) {
        UIManager::useSkill = false;
        if (Weapons* w = WeaponsScript.get()) w->Skill();
    }
    playerState = PlayerState::wait;
}

float PlayerManager::ScreenDepth() const {
    return transform()->localPosition().z - 25.0f;
}

void PlayerManager::GameOver() {
    if (UIManager* ui = UIManager::UIManagerScript.get()) ui->ShowGameOver(ScreenDepth());
}

void PlayerManager::Revive() {
    if (UIManager* ui = UIManager::UIManagerScript.get())
        ui->ShowReviveShop(UIManager::gameState, ScreenDepth());
}

void PlayerManager::ApplyNPCDamage(float damage) {
    if (UIManager::shieldProp > 0.0f) return;
    Transform* tank = playerTransform.get();
    if (!tank || !tank->gameObject()->activeInHierarchy()) return;
    if (tankInvincible || UIManager::currentLevelInvincible) return;
    // A hit of 0 or less still costs 1: at 0.5 health a damage of 0 gives -0.5, which the test
    // below turns into 0 health and a death.
    playerHP -= damage > 0.0f ? damage : 1.0f;
    if (Weapons* w = WeaponsScript.get())
        if (w->_flash) w->_flash->Flash();
    if (playerHP <= 0.0f) {
        playerHP = 0.0f;
        playerState = PlayerState::dead;
    }
}

void PlayerManager::AddHP(float hp) {
    playerHP += hp;
    if (playerHP >= playerMaxHP) playerHP = playerMaxHP;
}

void PlayerManager::AddGold(int num) {
    UserData::Instance().AddGold(num);
}

bool PlayerManager::LessenGold(int num) {
    UserData& user = UserData::Instance();
    // Exactly enough gold passes: 50 out of 50 is taken and leaves 0.
    if (user.goldNum < num) return false;
    user.AddGold(-num);
    return true;
}

void PlayerManager::AddScore(int num) {
    playerScoreNum += num;
}
