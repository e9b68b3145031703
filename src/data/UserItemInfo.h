#pragma once

// An owned item of the saved progress; nothing in the game adds one, the file keeps the list.
class UserItemInfo {
  public:
    int itemId = 0;
    int num = 0;
};
