#pragma once

class GameObject;
class Template;

// The battle's templates, by who builds them. The battle scene (BattleScene.cpp) places the
// managers and fills the pool registry from these; each group lives in its own file.
namespace BattleTemplates {

// Player side (PlayerTemplates.cpp): the two tank templates, the tank's death effect, the
// skill bomb (pool key 27) and the enemy bullets (pool keys 24, 25, 26).
const Template* Tank(int index);
const Template* TankDeath();
const Template* SkillBomb();
const Template* EnemyBullet(int poolKey);

// Enemy side (EnemyTemplates.cpp): the enemy unit of each kind (1 to 5 and 101 to 107), and the
// wave director's object with its spawn points, built into the scene.
const Template* Enemy(int kind);
GameObject* BuildWaveDirector();

// Pick-ups and effects (EffectTemplates.cpp): the drop of each prop id 1 to 6 (pool keys 8, 9,
// 20 to 23), the enemy bomb (key 11), the death effects (keys 12, 28, 29) and the standalone
// boss (key 5).
const Template* Drop(int propId);
const Template* EnemyBomb();
const Template* DeathEffect(int poolKey);
const Template* Boss();

}  // namespace BattleTemplates
