#pragma once
#include <vector>

#include "data/PlayerAttribute.h"
#include "data/UserItemInfo.h"
#include "data/UserLevelsInfo.h"
#include "data/UserLockedLevelInfo.h"
#include "data/UserProp.h"
#include "data/UserSetting.h"

// The player's saved progress. There is one object, UserData::Instance(); the whole game reads
// and changes it in place, and GameData writes it to "UserData.xml" and replaces it with the
// file's contents at start-up. Nothing here saves by itself. The field order is the order of
// the save file.
class UserData {
  public:
    // The current object; a default one until the save file is read.
    static UserData& Instance();
    // Replaces the contents of the current object (references to Instance() stay valid and see
    // the new contents; pointers into its lists do not survive).
    static void SetInstance(UserData data);

    int passedLevelId = 0;     // level of the last passed stage; 0 when nothing is passed
    int passedSubLevelId = 0;  // sub-level of the last passed stage
    std::vector<UserItemInfo> items;
    UserLevelsInfo levelsInfo;
    PlayerAttribute attribute;  // the upgrade levels and values the battle uses
    int goldNum = 0;
    int reservedNum = 0;
    UserSetting setting;
    std::vector<UserProp> userProps;  // owned consumable props, one entry per prop id
    std::vector<UserLockedLevelInfo> lockedLevels;

    // goldNum grows by `gold` (a negative amount lowers it). The sum stops at the ends of the
    // int range instead of wrapping round.
    void AddGold(int gold);

    // The owned entry of that prop id, or null.
    UserProp* GetUserProp(int propId);
    // Adds `num` to the entry of that prop id (its ratio becomes `ratio` unless that is 0), or
    // appends a new entry; returns the entry.
    UserProp* AddUserProp(int propId, int num, float ratio);
    // Takes `num` from the first entry of that prop id that has at least `num`; returns it, or
    // null (and changes nothing) when there is none.
    UserProp* SubUserProp(int propId, int num);

    void setSoundVolume(float volume);
    void setMusicVolume(float volume);

    // Records a passed stage; the pair only grows (compared level first).
    void setPassedUserLevelAndSubLevelId(int levelId, int subLevelId);
    // True when the stage is at or before the recorded pair.
    bool isPassedLevelAndSubLevel(int levelId, int subLevelId) const;

    // Marks every entry of that stage locked and returns true, or appends a locked entry and
    // returns false when there was none.
    bool AddLockedLevel(int levelId, int subLevelId);
    // The locked flag of the first entry of that stage; false when there is none.
    bool isLockedLevel(int levelId, int subLevelId) const;

    // Whether the per-level records hold that level, or that sub-level of that level.
    bool ExistsLevelId(int levelId) const;
    bool ExistsLevelAndSubLevelId(int levelId, int subLevelId) const;
};
