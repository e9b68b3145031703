#pragma once

class GameObject;
class Template;

// The battle's templates, by who builds them. The battle scene (BattleScene.cpp) places the
// managers and fills the pool registry from these; each group lives in its own file.
namespace BattleTemplates {

// The battle camera's downward tilt in degrees; it never turns. The scene places the camera with
// it, and the glows that face the camera (the tank's shield bubble) are built turned by it.
constexpr float kCameraPitch = 40.0f;

// Player side (PlayerTemplates.cpp): the two tank templates, the tank's death effect, the
// skill bomb (pool key 27) and the enemy bullets (pool keys 24, 25, 26).
const Template* Tank(int index);
const Template* TankDeath();
const Template* SkillBomb();
const Template* EnemyBullet(int poolKey);
// The player's shots at the pool keys the tank's tiers and launchers ask for: 13 (tier 0),
// 14 (tiers 1 and 2), 15 (tier 3, the electricity shot), 16 (the guided missile); none for any
// other key.
const Template* PlayerProjectile(int poolKey);
// The turning showcase model of tank 0 or 1 for the tank upgrade screen (a Show component with
// the tank's four look tiers); none for any other index.
const Template* Showcase(int index);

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
// The screen effects the wave director shows: the wave warning and the boss banner (both made
// under UIManager::SpecialEffect at depth 0).
const Template* WaveWarning();
const Template* BossBanner();
// An explosion (smoke, fire, spark and flash parts with the explosion sound) that removes itself;
// for deaths and bombs. `large` is the boss-sized one.
const Template* Explosion(bool large = false);
// The low-health warning overlay of the battle scene: a full-screen sprite on the screen
// layer that pulses while the tank's health is low. Call from the scene builder.
GameObject* BuildWarningOverlay();

}  // namespace BattleTemplates
