/*
 * Reads the menus without changing them: a callback registered under "menus" fills in the stage
 * numbers from GameLevel and, through UIManager's level selection slot, the sprites the screen
 * currently shows. Sprites are found by child name, so renaming those children in the template
 * empties the fields.
 */
#include "flow/MenuState.h"

#include <cstdlib>
#include <string>

#include "data/LevelConfig.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/runner/StateDump.h"
#include "platform/ui/UISprite.h"

namespace {
Json pair(int level, int subLevel) {
    Json p = Json::Object();
    p["level"] = level;
    p["subLevel"] = subLevel;
    return p;
}

// The sprite shown on `t`, or an empty text when it has none.
std::string spriteOf(const Transform* t) {
    const UISprite* sprite = t ? t->gameObject()->GetComponent<UISprite>() : nullptr;
    return sprite ? sprite->spriteName : std::string();
}

// The lock look of the open level selection, as drawn.
Json levelsOf(const GameLevel& screen) {
    Json levels = Json::Array();
    const int subLevelCount = LevelConfig::Instance().subLevelCount;
    for (const Ref<GameObject>& group : screen.levels) {
        if (!group) continue;
        const Transform* t = group->transform();
        Json level = Json::Object();
        const std::string& name = group->name();
        // The number starts after the first six characters: a name with 12 behind them gives 12,
        // and one of six characters or fewer gives 0.
        level["level"] = name.size() > 6 ? std::atoi(name.c_str() + 6) : 0;
        level["flag"] = spriteOf(t->Find("Flag"));
        Json subLevels = Json::Array();
        for (int c = 1; c <= subLevelCount; ++c) {
            const Transform* button = t->Find("SubLevel_" + std::to_string(c));
            // A missing button still adds an empty text, so entry c - 1 stays sub-level c.
            subLevels.push_back(spriteOf(button ? button->Find("Background") : nullptr));
        }
        level["subLevels"] = std::move(subLevels);
        levels.push_back(std::move(level));
    }
    return levels;
}
}  // namespace

namespace MenuState {
void Register() {
    StateDump::Add("menus", [](Json& d) {
        d["current"] = pair(GameLevel::current_level_id, GameLevel::current_sub_level_id);
        d["next"] = pair(GameLevel::next_level_id, GameLevel::next_sub_level_id);
        const UIManager* ui = UIManager::UIManagerScript.get();
        const GameObject* open = ui ? ui->gameLevel.get() : nullptr;
        // Without an open screen the "levels" key is left out, not set to an empty list.
        if (const GameLevel* screen = open ? open->GetComponent<GameLevel>() : nullptr)
            d["levels"] = levelsOf(*screen);
    });
}
}  // namespace MenuState
