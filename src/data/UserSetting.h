#pragma once

// The sound and music volumes of the saved progress, from 0 to 1.
class UserSetting {
  public:
    float soundVolume = 1;
    float musicVolume = 1;
};
