#pragma once

// The layers of the game's objects. The battle scene sets which layers meet.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;             // the UI kit's layer
inline constexpr int Ground = 8;         // the battlefield floor
inline constexpr int Wall = 9;           // solid edges and obstacles
inline constexpr int Player = 10;        // the player tank's body
inline constexpr int PlayerBullet = 11;  // the player's shots and the skill bomb
inline constexpr int EnemyBullet = 12;   // enemy shots
inline constexpr int Pickup = 13;        // drops and bombs lying on the field
inline constexpr int Sensor = 14;        // the enemies' steering sensors
inline constexpr int Enemy = 15;         // enemy bodies: a touch ray picks them on this layer
}  // namespace Layers
