#include "content/BattleTemplates.h"

namespace BattleTemplates {
const Template* Tank(int) { return nullptr; }
const Template* TankDeath() { return nullptr; }
const Template* SkillBomb() { return nullptr; }
const Template* EnemyBullet(int) { return nullptr; }
}  // namespace BattleTemplates
