#include "content/BattleTemplates.h"

namespace BattleTemplates {
const Template* Drop(int) { return nullptr; }
const Template* EnemyBomb() { return nullptr; }
const Template* DeathEffect(int) { return nullptr; }
const Template* Boss() { return nullptr; }
}  // namespace BattleTemplates
