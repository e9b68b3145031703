#include "content/BattleTemplates.h"

namespace BattleTemplates {
const Template* Enemy(int) { return nullptr; }
GameObject* BuildWaveDirector() { return nullptr; }
}  // namespace BattleTemplates
