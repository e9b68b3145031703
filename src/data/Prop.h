#pragma once
#include <string>

// One possible drop of an enemy kind.
class Prop {
  public:
    int propId =
        0;  // pick-up kind: 1 coin, 2 repair box, 3 magnet, 4 shield, 5 speed, 6 fire power
    std::string name;  // for the table's reader only
    int num = 0;       // pick-ups of that kind dropped together (0 or less drops nothing)
    int ratio = 0;     // the choice's weight
};
