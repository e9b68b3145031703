#pragma once
#include <vector>

#include "data/Prop.h"

// The possible drops of one enemy kind.
class NpcProp {
  public:
    int npcId = 0;            // enemy kind; the key in NpcPropConfig::npcProps
    std::vector<Prop> props;  // in document order
};
