/*
 * Add keeps the first record of a sub-level id and ignores later ones, creating the optional list
 * just before its first push.
 */
#include "data/UserLevelInfo.h"

void UserLevelInfo::Add(const UserSubLevelInfo& info) {
    if (ExistsSubLevelId(info.subLevelId)) return;
    if (!subLevels) subLevels.emplace();
    subLevels->push_back(info);
}

bool UserLevelInfo::ExistsSubLevelId(int subLevelId) const {
    if (!subLevels) return false;
    for (const UserSubLevelInfo& sub : *subLevels)
        if (sub.subLevelId == subLevelId) return true;
    return false;
}
