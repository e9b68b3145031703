#pragma once
#include <array>
#include <string>
#include <vector>

#include "flow/shops/ShopScreen.h"
#include "platform/core/Ref.h"

class Show;
class Template;
class UILabel;
class UISprite;
class UITweener;

// The tank upgrade screen: an attribute tab on which six upgrade levels of the current tank
// (its record in PlayerManager::playerAttribute) are raised with gold from a cost table of the
// screen's own, up to level 10, and a prop tab listing five props; beside them a rotating
// showcase of the tank. Opening it always pauses: state Shop, time scale 0. "Return" and
// "Continue" play the closing animation; after "Return" the screen goes and a stage it paused
// runs again; after "Continue" the screen opens again. Nothing in the game opens it.
class GameShop : public ShopScreen {
  public:
    GameShop();

    static constexpr int kLevelCap = 10;
    static constexpr std::array<int, 11> kCosts = {380,  660,  940,  1250, 1560, 1900,
                                                   2240, 2610, 2980, 3380, 0};

    // Set on the template.
    Ref<GameObject> panel;  // active on the attribute tab
    Ref<UILabel> goldNum;
    std::vector<Ref<UITweener>> tweenTrans;  // toggled to close
    std::vector<Ref<UILabel>> typeName;
    std::vector<Ref<UILabel>> currentLevel;  // 6, attribute tab
    std::vector<Ref<UILabel>> costGold;      // 6, attribute tab
    std::vector<Ref<UISprite>> typeSprite;
    std::vector<Ref<UILabel>> upgrade;      // captions of the item buttons
    std::vector<const Template*> showTank;  // showcase per tank
    Ref<Transform> showPlace;  // where the showcase stands (the screen itself when unset)
    std::vector<Ref<UISprite>> iconBack;  // slot backgrounds, named by slot number

    std::string pendingAction;
    int shopType = 0;  // 0 attribute tab, 1 prop tab
    std::array<std::string, 6> attributeNames;
    std::array<std::string, 5> propNames;
    std::string upgradeText;
    std::string buyText;
    bool isAnimating = false;
    int selectedIndex = 0;
    Ref<GameObject> showTankObject;
    Ref<Show> showScript;
    // Cost of the next level, by the current level, per attribute slot.
    std::array<int, 11> weaponsCost{}, armorCost{}, moveSpeedCost{}, attackSpeedCost{},
        turretSpeedCost{}, propsAdsorptionCost{};

    // "Return", "Continue", "Attribute", "Prop"; ignored while animating.
    void ButtonMessage(GameObject* button);
    // "UpgradeButton1" to "UpgradeButton6"; ignored while animating.
    void UpgradeButton(GameObject* button);
    // A slot background, named by its slot number; ignored while animating.
    void IconBackButton(GameObject* button);
    // The end of the screen's animation.
    void AnimateFinished();
    void PlayAnimate();

    void InitShowTank();
    void UpdateType();
    void ChangeLevel();
    void ChangeSprite();
    void ChangeShowInfo();

    // The level of attribute slot k (0 to 5) in the current tank's record; none for others.
    static int* SlotLevel(int slot);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    const std::array<int, 11>* SlotCosts(int slot) const;
    bool reopening_ = false;
};
