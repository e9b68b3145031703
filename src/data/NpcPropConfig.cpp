/*
 * Loads the list of possible drops of each enemy kind and picks one of them at random by weight.
 * The drops are kept in a vector, not a map, so one prop may be listed several times, each entry
 * with its own weight.
 */
#include "data/NpcPropConfig.h"

#include <cstdint>
#include <limits>

#include "data/GameConfig.h"
#include "data/TableReader.h"
#include "platform/runtime/Random.h"

NpcPropConfig& NpcPropConfig::Instance() {
    static NpcPropConfig instance;
    return instance;
}

bool NpcPropConfig::Load() {
    npcProps.clear();
    const std::string path = "Config/" + GameConfig::Instance().configLanguage + "/NpcProps.xml";
    const TableReader reader(path);
    reader.ForEachRecord(reader.Root(), [&](const TableReader::Record& npcRecord) {
        NpcProp npc;
        npc.npcId = reader.Int(npcRecord, "NpcId");
        npc.props.reserve(static_cast<size_t>(reader.CountChildren(npcRecord)));
        reader.ForEachRecord(npcRecord, [&](const TableReader::Record& propRecord) {
            reader.CheckLeaf(propRecord);
            Prop prop;
            prop.propId = reader.Int(propRecord, "PropId");
            prop.name = reader.Text(propRecord, "Name");
            prop.num = reader.Int(propRecord, "Num", 0, kMaxDropCount);
            prop.ratio = reader.Int(propRecord, "Ratio", 0, kMaxWeight);
            npc.props.push_back(std::move(prop));
        });
        reader.Add(npcProps, npc.npcId, std::move(npc), npcRecord, "NpcId");
    });
    return true;
}

const Prop* NpcPropConfig::RandomNpcProp(int npcId) const {
    const auto found = npcProps.find(npcId);
    if (found == npcProps.end()) return nullptr;
    const std::vector<Prop>& props = found->second.props;

    // Summed wide: many large weights must not overflow.
    int64_t total = 0;
    for (const Prop& prop : props) total += prop.ratio;

    int64_t r = 0;
    // Reached for an empty list or when every weight is 0; r then stays 0 and the loop below ends
    // in null.
    if (total <= 0) {
        Random::Next();  // still one draw per call, so the random sequence does not depend on it
    } else if (total <= std::numeric_limits<int>::max()) {
        r = Random::Range(0, static_cast<int>(total));
    } else {
        r = static_cast<int64_t>(Random::Next() % static_cast<uint64_t>(total));
    }
    // Subtracts the weights in turn until r drops below 0. With weights 20, 30 and 50, r = 45
    // becomes 25, then -5, so the second drop is picked. An entry of weight 0 leaves r unchanged
    // and so cannot be picked.
    for (const Prop& prop : props) {
        r -= prop.ratio;
        if (r < 0) return &prop;
    }
    return nullptr;
}
