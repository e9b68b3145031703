#pragma once

// An enemy count of a per-level record of the saved progress.
class UserNpcInfo {
  public:
    int npcId = 0;
    int npcNum = 0;
};
