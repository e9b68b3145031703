/*
 * Lets the player choose a stage. The saved progress and the level table give the next stage to
 * play, and every lock on the screen is drawn by comparing against that pair. A pressed button is
 * turned into two numbers through its own name and its parent's, so the object names are part of
 * the logic. EnterSubLevel checks the choice again, stores it in the current_ fields, opens the
 * loading screen and destroys this one.
 */
#include "flow/GameLevel.h"

#include <charconv>
#include <string>
#include <string_view>

#include "data/LevelConfig.h"
#include "data/SubLevelInfo.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {
constexpr std::string_view kLevelPrefix = "Level_";
constexpr std::string_view kSubLevelPrefix = "SubLevel_";

// What the screen holds before a stage is entered: a record with no waves.
const SubLevelInfo& emptySubLevelInfo() {
    // The record is static because Start keeps a pointer to it, which must stay valid after the
    // call.
    static const SubLevelInfo empty;
    return empty;
}

// Worked out afresh on each call, so the locks follow the saved progress as it stands.
LevelConfig::NextLevelAndSubLevelId nextPlayable() {
    const UserData& user = UserData::Instance();
    return LevelConfig::Instance().getNextLevelAndSubLevelId(user.passedLevelId,
                                                             user.passedSubLevelId);
}

// The whole of `text` read as a decimal integer; false when it is not one.
bool parseInt(std::string_view text, int* out) {
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no leading space or plus. For "2a" it writes 2 and stops
    // at the "a", so ptr is not end and the result is false; callers must go by the result, not by
    // *out.
    const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// The number after `prefix` in an object name such as "Level_2"; false when there is none.
bool numberAfter(const std::string& name, std::string_view prefix, int* out) {
    // "Level_2" is longer than the six-character prefix, so "2" is parsed; a bare "Level_" leaves
    // no digits and gives false.
    return name.size() > prefix.size() &&
           parseInt(std::string_view(name).substr(prefix.size()), out);
}

void showSprite(Transform* t, const char* spriteName) {
    // A null transform or an object without a sprite is passed over, so callers can hand in the
    // result of Find unchecked.
    if (!t) return;
    if (auto* sprite = t->gameObject()->GetComponent<UISprite>())
        sprite->ChangeSprite(spriteName, false);
}
}  // namespace

GameLevel::GameLevel() {
    RegisterMethod("ButtonMessage", &GameLevel::ButtonMessage);
}

void GameLevel::ResetClassState() {
    current_level_id = 0;
    current_sub_level_id = 0;
    next_level_id = 0;
    next_sub_level_id = 0;
    current_sub_level_info = nullptr;
}

bool GameLevel::isSubLevelOpenForUser(int levelId, int subLevelId) {
    const LevelConfig::NextLevelAndSubLevelId next = nextPlayable();
    // With (2, 3) as the next stage, (1, 9) and (2, 3) are open and (2, 4) is not. The level table
    // is not asked whether the stage exists; isPlayable adds that check.
    return levelId < next.next_level_id ||
           (levelId == next.next_level_id && subLevelId <= next.next_sub_level_id);
}

bool GameLevel::isPlayable(int levelId, int subLevelId) {
    return isSubLevelOpenForUser(levelId, subLevelId) &&
           LevelConfig::Instance().getSubLevel(levelId, subLevelId) != nullptr;
}

void GameLevel::Awake() {
    UIBackKey::AddListener(this);
}

void GameLevel::Start() {
    UserData::Instance().attribute.RefreshAttributes();
    current_sub_level_info = &emptySubLevelInfo();
    const LevelConfig::NextLevelAndSubLevelId next = nextPlayable();
    next_level_id = next.next_level_id;
    next_sub_level_id = next.next_sub_level_id;
    // The next stage counts as the current one until a button is pressed, but its record stays the
    // empty one set above; EnterSubLevel fills in the real one.
    current_level_id = next_level_id;
    current_sub_level_id = next_sub_level_id;
    RefreshLevelInfo();
}

void GameLevel::Update() {
    if (UIBackKey::ReleasedFor(this)) Close();
}

void GameLevel::RefreshLevelInfo() {
    const LevelConfig::NextLevelAndSubLevelId next = nextPlayable();
    // The level number goes to the second label, so a shorter list simply shows none.
    if (level_label.size() > 1 && level_label[1])
        level_label[1]->text = std::to_string(next.next_level_id);
    const int subLevelCount = LevelConfig::Instance().subLevelCount;
    for (const Ref<GameObject>& group : levels) {
        if (!group) continue;
        int level = 0;
        // A misnamed group is logged and keeps its sprites; the remaining groups are still
        // refreshed.
        if (!numberAfter(group->name(), kLevelPrefix, &level)) {
            Debug::LogError("GameLevel: the level group \"" + group->name() +
                            "\" has no level number");
            continue;
        }
        Transform* t = group->transform();
        // A level's flag opens with its first sub-level and looks only at progress, whereas the
        // buttons below also need the stage to be in the table.
        showSprite(t->Find("Flag"),
                   isSubLevelOpenForUser(level, 1) ? "level_unlocked" : "level_locked");
        // Buttons are looked up by name, counting from 1 to the table's sub-level count; a group
        // with fewer buttons is fine, as a missing one is skipped.
        for (int c = 1; c <= subLevelCount; ++c) {
            Transform* button = t->Find(std::string(kSubLevelPrefix) + std::to_string(c));
            showSprite(button ? button->Find("Background") : nullptr,
                       isPlayable(level, c) ? "sublevel_unlocked" : "sublevel_locked");
        }
    }
}

void GameLevel::ButtonMessage(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "Close") {
        Close();
    } else if (name == "GoldShop") {
        GoldShop();
    } else if (name == "MoneyShop") {
        MoneyShop();
    } else {
        Debug::Log(name);
        if (name.find(kSubLevelPrefix) == std::string::npos) return;
        // The level comes from the direct parent, so a stage button must sit right under its level
        // group: "SubLevel_3" under "Level_2" gives "2" and "3", logged as "2:3".
        const Transform* parent = button->transform()->parent();
        const std::string subText =
            name.size() > kSubLevelPrefix.size() ? name.substr(kSubLevelPrefix.size()) : "";
        const std::string parentName = parent ? parent->gameObject()->name() : std::string();
        const std::string levelText =
            parentName.size() > kLevelPrefix.size() ? parentName.substr(kLevelPrefix.size()) : "";
        Debug::Log(levelText + ":" + subText);
        int level = 0;
        int subLevel = 0;
        // Both halves must be whole numbers before anything is entered; an empty half, from a
        // missing parent or a bare prefix, fails here too.
        if (!parseInt(levelText, &level) || !parseInt(subText, &subLevel)) {
            Debug::LogError("GameLevel: the button \"" + button->transform()->path() +
                            "\" names no level and sub-level");
            return;
        }
        EnterSubLevel(level, subLevel);
    }
}

void GameLevel::EnterSubLevel(int levelId, int subLevelId) {
    // A press on a locked stage ends silently; the warning below is kept for open stages the table
    // lacks.
    if (!isSubLevelOpenForUser(levelId, subLevelId)) return;
    const SubLevelInfo* stage = LevelConfig::Instance().getSubLevel(levelId, subLevelId);
    if (!stage) {
        // Open by the saved progress but not in the level table: there is nothing to play.
        Debug::LogWarning("GameLevel: stage " + std::to_string(levelId) + "-" +
                          std::to_string(subLevelId) + " is not in the level table");
        return;
    }
    current_level_id = levelId;
    current_sub_level_id = subLevelId;
    // This points at the level table's own record, not a copy, so it relies on that record staying
    // in place.
    current_sub_level_info = stage;
    // The depth is read while this screen still exists; from a z of -10 the loading screen is
    // given -35.
    if (UIManager* ui = UIManager::UIManagerScript.get()) ui->ShowLoading(depth() - 25.0f);
    Object::Destroy(gameObject());
}

void GameLevel::Close() {
    Object::Destroy(gameObject());
    if (UIManager* ui = UIManager::UIManagerScript.get()) {
        // Background 0 goes with the main menu here, while the two shops ask for background 1.
        ui->ShowBackGround(0, 0.0f);
        ui->ShowGameMenu();
    }
}

void GameLevel::GoldShop() {
    if (UIManager* ui = UIManager::UIManagerScript.get()) {
        ui->ShowBackGround(1, 0.0f);
        // The level screen is not destroyed, so it remains beneath the shop, which is given a z 5
        // lower than its own.
        ui->ShowGoldShop(depth() - 5.0f);
    }
}

void GameLevel::MoneyShop() {
    if (UIManager* ui = UIManager::UIManagerScript.get()) {
        ui->ShowBackGround(1, 0.0f);
        ui->ShowMoneyShop(depth() - 5.0f);
    }
}

float GameLevel::depth() const {
    // This is the z relative to the parent, so the depths passed on assume screens placed under
    // the same parent.
    return transform()->localPosition().z;
}
