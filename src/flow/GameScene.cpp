/*
 * Drives the battle HUD from the prompt before the first wave to the way out of the stage. Start
 * hides what belongs to a running battle and schedules StartGame, which sets the shared UIManager
 * state to run; until then Update refreshes nothing. In run, a raised wave flag lays out the enemy
 * icons first, then the counters, prop timers and labels are refreshed from data owned by other
 * classes. Presses open a screen over the HUD or spend a prop through UseProp.
 */
#include "flow/GameScene.h"

#include <set>

#include "battle/NPCManager.h"
#include "battle/player/PlayerManager.h"
#include "data/GameData.h"
#include "data/MoneyPropConfig.h"
#include "data/SubLevelInfo.h"
#include "data/UserData.h"
#include "flow/AdControl.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/render/Animation.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

using GS = UIManager::GameState;

GameScene::GameScene() {
    RegisterMethod("ButtonMessage", &GameScene::ButtonMessage);
    RegisterMethod("StartGame", &GameScene::StartGame);
}

// Kind 1 gives slot 0, kind 5 slot 4 and kind 101 slot 5. Kinds 6 to 100 give -1, and kind 0 gives
// -1 through the first line, so callers must test for a negative slot before indexing.
int GameScene::NpcIdToUnitsLabelIdx(int npcId) {
    if (npcId <= 5) return npcId - 1;
    if (npcId <= 100) return -1;
    return npcId - 96;
}

int GameScene::SlotFor(int npcId) const {
    const int s = NpcIdToUnitsLabelIdx(npcId);
    // A slot needs its icon, its counter and both its widgets: slot 5 asks for at least 6 units, 6
    // labels and 12 unit widgets. The test for a negative slot comes first because the casts would
    // turn -1 into a huge index.
    const bool fits = s >= 0 && static_cast<size_t>(s) < units.size() &&
                      static_cast<size_t>(s) < unitsLabel.size() &&
                      static_cast<size_t>(2 * s + 1) < unitWidget.size();
    if (!fits) {
        // Shared by all instances and never emptied. UpdateCounters comes through here on every
        // frame of the battle, so without it one unknown kind would flood the log.
        static std::set<int> reported;
        if (reported.insert(npcId).second)
            Debug::Log("GameScene: enemy kind " + std::to_string(npcId) +
                       " has no slot on the HUD");
        return -1;
    }
    return s;
}

void GameScene::Start() {
    UIBackKey::AddListener(this);
    if (AdControl::control && AdControl::control->bannerView)
        AdControl::control->bannerView->Hide();
    ShowHud();
    if (TipWavePanel) TipWavePanel->SetActive(false);
    for (auto& widget : unitWidget)
        if (widget) widget->SetEnabled(false);
    for (auto& button : propButton) {
        if (!button) continue;
        button->SetIsEnabled(false);
        button->transform()->SetLocalScale(Vector3::zero());
    }
    // Goes by the name registered in the constructor, so both strings must stay the same.
    Invoke("StartGame", 5.0f);
}

void GameScene::StartGame() {
    UIManager::gameState = GS::run;
    if (PromptPanel) PromptPanel->SetActive(false);
}

void GameScene::Update() {
    if (UIManager::gameState == GS::run) {
        if (UIManager::isShowWaveTip) {
            ShowWaveTip();
            LayOutUnits();
        }
        UpdateCounters();
        UpdatePropIndicators();
        UpdatePropButtons();
        ShowHud();
    }
    if (UIBackKey::ReleasedFor(this)) Close();
}

void GameScene::ShowWaveTip() {
    // Lowered at once so that the tip plays once per raised flag and not on every frame.
    UIManager::isShowWaveTip = false;
    const int w = NPCManager::currentWaveNum;
    // Wave 7 shows "UI_Num0" and "UI_Num7", wave 12 "UI_Num1" and "UI_Num2".
    if (waveSprite[0]) waveSprite[0]->spriteName = "UI_Num" + std::to_string(w / 10);
    if (waveSprite[1]) waveSprite[1]->spriteName = "UI_Num" + std::to_string(w % 10);
    if (TipWavePanel) {
        TipWavePanel->SetActive(true);
        if (auto* animation = TipWavePanel->GetComponent<Animation>()) animation->Play();
    }
}

void GameScene::LayOutUnits() {
    unitsOffsetX = 0.0f;
    const SubLevelInfo* info = GameLevel::current_sub_level_info;
    if (!info) return;
    // Only kinds with a slot move the offset on, so the row has no gaps: three such kinds stand at
    // x 0, 60 and 120, whatever their slot numbers are.
    for (const auto& [id, npc] : info->npcs) {
        const int s = SlotFor(npc.npcId);
        if (s < 0) continue;
        if (units[static_cast<size_t>(s)])
            units[static_cast<size_t>(s)]->SetLocalPosition({unitsOffsetX, 30, 0});
        unitsOffsetX += 60.0f;
        if (unitsLabel[static_cast<size_t>(s)])
            unitsLabel[static_cast<size_t>(s)]->text = std::to_string(npc.num);
        for (size_t k : {static_cast<size_t>(2 * s), static_cast<size_t>(2 * s + 1)})
            if (unitWidget[k]) unitWidget[k]->SetEnabled(true);
    }
}

void GameScene::UpdateCounters() {
    // Replaces the totals written by LayOutUnits with the numbers left; a kind missing from this
    // map keeps its last text.
    for (const auto& [id, count] : NPCManager::leftNpcNum) {
        const int s = SlotFor(id);
        if (s >= 0 && unitsLabel[static_cast<size_t>(s)])
            unitsLabel[static_cast<size_t>(s)]->text = std::to_string(count);
    }
}

void GameScene::UpdatePropIndicators() {
    // Pointers to the shared timers, so the countdown below changes the UIManager fields
    // themselves. The order must match that of propSprite.
    float* timers[] = {&UIManager::firePowerProp, &UIManager::magnetProp, &UIManager::shieldProp,
                       &UIManager::speedProp};
    for (size_t i = 0; i < 4; ++i) {
        float& timer = *timers[i];
        float alpha = 0.0f;
        if (timer > 0.0f) {
            // A timer set to 1 loses 0.1 per second of game time, so it lasts about 10 s and its
            // sprite is half faded after 5. With the time scale at 0 it stands still.
            timer -= 0.1f * Time::deltaTime();
            alpha = timer;
        }
        if (propSprite[i]) propSprite[i]->SetAlpha(alpha);
    }
}

void GameScene::UpdatePropButtons() {
    for (auto& button : propButton) {
        if (!button) continue;
        // The button object's name is the key to the prop, so renaming the object breaks the link.
        // A count of 0 leaves the button enabled, because pressing it then leads to the hint shop.
        const int id = MoneyPropConfig::Instance().StringToPropId(button->gameObject()->name());
        const UserProp* prop = UserData::Instance().GetUserProp(id);
        const int count = prop ? prop->num : 0;
        button->SetIsEnabled(true);
        button->transform()->SetLocalScale(Vector3::one());
        if (Transform* label = button->transform()->Find("Label"))
            if (auto* text = label->gameObject()->GetComponent<UILabel>())
                text->text = std::to_string(count);
    }
}

void GameScene::ShowHud() {
    const UserData& user = UserData::Instance();
    if (sceneLabel.size() > 0 && sceneLabel[0]) sceneLabel[0]->text = std::to_string(user.goldNum);
    if (sceneLabel.size() > 2 && sceneLabel[2]) {
        const int waves =
            GameLevel::current_sub_level_info ? GameLevel::current_sub_level_info->waveNum : 0;
        sceneLabel[2]->text =
            std::to_string(NPCManager::currentWaveNum) + "/" + std::to_string(waves);
    }
    // A maximum of 0 shows a full bar and avoids the division by zero.
    if (BloodBar)
        BloodBar->fillAmount = PlayerManager::playerMaxHP == 0.0f
                                   ? 1.0f
                                   : PlayerManager::playerHP / PlayerManager::playerMaxHP;
    if (icon) {
        const PlayerAttribute& a = user.attribute;
        // The highest look is tested first, as a weapons level of 8 or more would also pass the
        // tests below it. A negative level keeps the present icon.
        if (a.isAllReachMaxLevel(15))
            icon->ChangeSprite("tank3", true);
        else if (a.weaponsLevel >= 8)
            icon->ChangeSprite("tank2", true);
        else if (a.weaponsLevel >= 0)
            icon->ChangeSprite("tank1", true);
    }
}

void GameScene::ButtonMessage(GameObject* button) {
    if (!button) return;
    Transform* tank = PlayerManager::playerTransform.get();
    // Without an active player tank every HUD button is dead, the pause button included.
    if (!tank || !tank->gameObject()->activeInHierarchy()) return;
    UIManager& ui = *UIManager::UIManagerScript;
    const float z = transform()->localPosition().z;
    const std::string& name = button->name();
    if (name == "Pause") {
        // With the HUD at z 0 the new screen goes to -25 and the background to -24, which puts the
        // background between the two.
        ui.ShowGamePause(z - 25);
        ui.ShowBackGround(0, z - 24);
    } else if (name == "GoldShop") {
        ui.ShowBackGround(1, z - 24);
        ui.ShowGoldShop(z - 25);
    } else if (name == "MoneyShop") {
        ui.ShowBackGround(1, z - 24);
        ui.ShowMoneyShop(z - 25);
    } else if (name == "FixBox" || name == "FirePower" || name == "Shield" || name == "Speed") {
        UseProp(name);
    }
}

void GameScene::UseProp(const std::string& propName) {
    const int id = MoneyPropConfig::Instance().StringToPropId(propName);
    UserData& user = UserData::Instance();
    const UserProp* prop = user.GetUserProp(id);
    if (prop && prop->num > 0) {
        // The prop is taken off before its effect, and the save at the end of this branch keeps
        // the new count. Timers are set, not added to: using a prop with 0.4 left brings it back
        // to 1.
        user.SubUserProp(id, 1);
        if (propName == "FixBox")
            PlayerManager::AddHP(30);
        else if (propName == "FirePower")
            UIManager::firePowerProp = 1.0f;
        else if (propName == "Shield")
            UIManager::shieldProp = 1.0f;
        else if (propName == "Speed")
            UIManager::speedProp = 1.0f;
        GameData::Instance().WriteUserData();
        return;
    }
    // Reached when the player has no record of the prop or a count of 0; nothing is spent or
    // saved.
    UIManager::UIManagerScript->ShowHintShop("GameScene", UIManager::gameState, propName,
                                             transform()->localPosition().z - 25);
}

void GameScene::Close() {
    // In any other state, such as the wait before the battle starts, the back key does not leave
    // the stage.
    if (UIManager::gameState == GS::run) StartCoroutine(ReturnGameLevel());
}

Coroutine GameScene::ReturnGameLevel() {
    loadOperation = SceneManager::LoadSceneAsync(2);
    // The HUD stays until the scene is loaded; only then is it replaced by level selection.
    co_await loadOperation;
    Object::Destroy(gameObject());
    UIManager& ui = *UIManager::UIManagerScript;
    ui.CloseGameScene();
    ui.ShowBackGround(0, 0.0f);
    ui.ShowGameLevel();
}
