/*
 * Add keeps the first record of a level id and does not merge the sub-levels of a later one into
 * it.
 */
#include "data/UserLevelsInfo.h"

void UserLevelsInfo::Add(const UserLevelInfo& info) {
    if (ExistsLevelId(info.levelId)) return;
    if (!userLevels) userLevels.emplace();
    userLevels->push_back(info);
}

bool UserLevelsInfo::ExistsLevelId(int levelId) const {
    if (!userLevels) return false;
    for (const UserLevelInfo& level : *userLevels)
        if (level.levelId == levelId) return true;
    return false;
}
