#pragma once

// An owned consumable prop: 11 fix box, 12 speed, 14 shield, 15 fire power.
class UserProp {
  public:
    int propId = 0;
    int num = 0;      // how many the player owns
    float ratio = 0;  // the ratio given when props were last added (unless that was 0)
};
