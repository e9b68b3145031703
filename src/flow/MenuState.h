#pragma once

// Adds the menus' fields to the runner's state dump: `current` and `next` (the stage being
// played and the next playable one, as {"level": L, "subLevel": S}) and, while level selection
// is open, `levels`: for each level group in screen order {"level": L, "flag": sprite,
// "subLevels": [sprite of sub-level 1, ...]}.
namespace MenuState {
void Register();
}
