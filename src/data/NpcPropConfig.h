#pragma once
#include <map>

#include "data/NpcProp.h"

// The enemy drop table ("NpcProps.xml"): what each enemy kind may drop, with weights. Loaded
// once at start-up, second of the five tables (see GameConfig).
class NpcPropConfig {
  public:
    // Bounds of the table's numbers; a value outside them is a load error, like a value that
    // is not a number.
    static constexpr int kMaxDropCount = 100;   // "Num" (pick-ups dropped together): 0 to this
    static constexpr int kMaxWeight = 1000000;  // "Ratio" (a drop's weight): 0 to this

    static NpcPropConfig& Instance();

    // Reads the whole table; true when done. A fault throws ConfigError (see TableReader).
    bool Load();

    // A weighted random choice among the drops of that kind: a drop of weight w out of a total
    // of T is chosen with probability w / T. Null means no drop: a kind that is not in the
    // table (no random number is drawn then), or a total weight of 0. Otherwise exactly one
    // number is drawn from the engine's random source.
    const Prop* RandomNpcProp(int npcId) const;

    std::map<int, NpcProp> npcProps;  // by enemy kind

  private:
    NpcPropConfig() = default;
};
