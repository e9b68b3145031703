#pragma once
#include <gtest/gtest.h>

#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/player/Joystick.h"
#include "battle/player/PlayerManager.h"
#include "battle/player/Weapons.h"
#include "data/LevelConfig.h"
#include "data/UserData.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/runtime/SceneManager.h"
#include "support/GameFixture.h"

// A battle ready to run, for the battle's tests.
//
// SetUp: a fresh launch in a scratch data folder (GameTest) up to the main menu, so the tables
// are loaded, the saved progress exists (first run: 1800 gold, all six upgrades at level 0)
// and the persistent flow object with the UI root is there; the main menu and its background
// are closed; the class-wide state of the battle (PlayerManager, NPCManager, the stick, the
// stage) is put back; the stage stage() of the packaged level table is chosen; the attribute
// values are computed for the upgrade levels; scene 1 is loaded (pools filled, managers
// placed); the game state is set to startState() (run by default). No frame has run yet: the
// first frame in run creates the tank.
//
// LoadBattle() loads the scene again (a restart), with the same options.
//
// Steps: Frames(n) and RunFor(seconds) of EngineTest (frames of 1/60 s of real time); physics
// runs in fixed steps of 0.02 s inside them.
//
// Options, by overriding: withWaveDirector() false takes the wave director out of the scene
// before the first frame (no enemy comes; the player side alone), startState() another
// starting game state, stage() another (level, sub-level).
//
// TearDown puts the battle's class-wide state back again.
class BattleTest : public GameTest {
  protected:
    struct Stage {
        int level = 1;
        int subLevel = 1;
    };
    virtual Stage stage() const { return {}; }
    virtual bool withWaveDirector() const { return true; }
    virtual UIManager::GameState startState() const { return UIManager::GameState::run; }

    void SetUp() override {
        GameTest::SetUp();
        Launch();
        CloseMenus();
        ResetBattleState();
        const Stage s = stage();
        GameLevel::current_level_id = s.level;
        GameLevel::current_sub_level_id = s.subLevel;
        GameLevel::current_sub_level_info =
            LevelConfig::Instance().getSubLevel(s.level, s.subLevel);
        SetUpgradeLevel(0);
        LoadBattle();
    }

    // Loads scene 1 (again), as SetUp does: without the wave director unless
    // withWaveDirector(), in the game state startState(), no frame run yet. The class-wide
    // state is left as it is, as when a battle is restarted.
    void LoadBattle() {
        SceneManager::LoadScene(1);
        if (!withWaveDirector())
            if (NPCManager* director = GameObject::FindObjectOfType<NPCManager>())
                Object::DestroyImmediate(director->gameObject());
        UIManager::gameState = startState();
    }
    void TearDown() override {
        GameTest::TearDown();
        ResetBattleState();
    }

    // Every one of the six upgrades at `level` (0 to 15), with the values of the gold table.
    static void SetUpgradeLevel(int level) {
        PlayerAttribute& a = UserData::Instance().attribute;
        a.propsAdsorptionLevel = a.moveSpeedLevel = a.turretSpeedLevel = level;
        a.armorLevel = a.weaponsLevel = a.attackSpeedLevel = level;
        a.RefreshAttributes();
    }

    // The tank and its parts once it is born (after the first frame in run); none before.
    static GameObject* Tank() {
        Transform* t = PlayerManager::playerTransform.get();
        return t ? t->gameObject() : nullptr;
    }
    static Weapons* TankWeapons() { return PlayerManager::WeaponsScript.get(); }
    // The touch stick the tank's steering made.
    static Joystick* Stick() {
        GameObject* s = UIManager::Joystick[0].get();
        return s ? s->GetComponent<Joystick>() : nullptr;
    }

  private:
    void CloseMenus() {
        if (GameObject* menu = ui().gameMenu.get()) Object::DestroyImmediate(menu);
        if (GameObject* bg = ui().backGround.get()) Object::DestroyImmediate(bg);
    }
    static void ResetBattleState() {
        PlayerManager::ResetClassState();
        NPCManager::ResetClassState();
        GameLevel::ResetClassState();
        Joystick::allJoysticks.clear();
        Joystick::joysticksListed = false;
        UIManager::firePowerProp = UIManager::magnetProp = 0.0f;
        UIManager::shieldProp = UIManager::speedProp = 0.0f;
        UIManager::currentLevelInvincible = UIManager::bossInvincible = false;
        UIManager::useSkill = false;
    }
};
