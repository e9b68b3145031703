/*
 * Keeps the player's progress in one function-local static object and changes it in place. Gold
 * and prop counts go through a shared clamp, passed stages are kept as one highest (level,
 * sub-level) pair, and props and locked stages are lists searched from the front. Nothing is
 * indexed, so list order decides which of two equal entries is found.
 */
#include "data/UserData.h"

#include <climits>
#include <cstdint>

namespace {
// Counts stop at the ends of the int range rather than wrap round into nonsense.
int clampToInt(int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
int saturatingAdd(int a, int b) {
    // The sum is made in 64 bits, since int overflow is undefined: INT_MAX + 1 becomes 2147483648
    // there and is then cut back to 2147483647.
    return clampToInt(static_cast<int64_t>(a) + b);
}
}  // namespace

UserData& UserData::Instance() {
    static UserData instance;
    return instance;
}

void UserData::SetInstance(UserData data) {
    Instance() = std::move(data);
}

void UserData::AddGold(int gold) {
    goldNum = saturatingAdd(goldNum, gold);
}

UserProp* UserData::GetUserProp(int propId) {
    for (UserProp& prop : userProps)
        if (prop.propId == propId) return &prop;
    return nullptr;
}

UserProp* UserData::AddUserProp(int propId, int num, float ratio) {
    if (UserProp* owned = GetUserProp(propId)) {
        owned->num = saturatingAdd(owned->num, num);
        if (ratio != 0) owned->ratio = ratio;
        return owned;
    }
    userProps.push_back(UserProp{propId, num, ratio});
    // This pointer goes stale when a later push_back makes the vector reallocate.
    return &userProps.back();
}

UserProp* UserData::SubUserProp(int propId, int num) {
    for (UserProp& prop : userProps) {
        // With this test the difference cannot fall below 0, so the clamp matters just for a
        // negative num, which raises the count. An entry that reaches 0 stays in the list.
        if (prop.propId == propId && prop.num >= num) {
            prop.num = clampToInt(static_cast<int64_t>(prop.num) - num);
            return &prop;
        }
    }
    return nullptr;
}

void UserData::setSoundVolume(float volume) {
    setting.soundVolume = volume;
}

void UserData::setMusicVolume(float volume) {
    setting.musicVolume = volume;
}

void UserData::setPassedUserLevelAndSubLevelId(int levelId, int subLevelId) {
    // After (2, 5), stage (3, 1) replaces both numbers, while (2, 4) changes nothing.
    if (passedLevelId < levelId) {
        passedLevelId = levelId;
        passedSubLevelId = subLevelId;
    } else if (passedLevelId == levelId && passedSubLevelId < subLevelId) {
        passedSubLevelId = subLevelId;
    }
}

bool UserData::isPassedLevelAndSubLevel(int levelId, int subLevelId) const {
    return passedLevelId > levelId || (passedLevelId == levelId && passedSubLevelId >= subLevelId);
}

bool UserData::AddLockedLevel(int levelId, int subLevelId) {
    bool found = false;
    // The loop does not stop at the first match, so duplicate entries of a stage cannot disagree
    // afterwards.
    for (UserLockedLevelInfo& entry : lockedLevels) {
        if (entry.levelId == levelId && entry.subLevelId == subLevelId) {
            entry.locked = true;
            found = true;
        }
    }
    if (!found) lockedLevels.push_back(UserLockedLevelInfo{levelId, subLevelId, true});
    return found;
}

bool UserData::isLockedLevel(int levelId, int subLevelId) const {
    for (const UserLockedLevelInfo& entry : lockedLevels)
        if (entry.levelId == levelId && entry.subLevelId == subLevelId) return entry.locked;
    return false;
}

bool UserData::ExistsLevelId(int levelId) const {
    return levelsInfo.ExistsLevelId(levelId);
}

bool UserData::ExistsLevelAndSubLevelId(int levelId, int subLevelId) const {
    if (!levelsInfo.userLevels) return false;
    // A matching level without the sub-level does not end the search; a later record with the same
    // level id may still hold it.
    for (const UserLevelInfo& level : *levelsInfo.userLevels)
        if (level.levelId == levelId && level.ExistsSubLevelId(subLevelId)) return true;
    return false;
}
