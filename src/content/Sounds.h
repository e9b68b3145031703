#pragma once
#include <string>

struct AudioClip;

// The game's sounds, made by a small synthesiser from short note and noise descriptions when
// first asked for (no sound files ship with the game). Names:
//   music:   "music_menu", "music_battle1" to "music_battle4", "music_lose", "music_win"
//   effects: "fire0" to "fire4", "missile", "hit", "explosion", "coin", "repair", "click",
//            "beep", "gold"
namespace Sounds {
// The clip of that name; a logged error and none for an unknown name.
const AudioClip* Get(const std::string& name);
}  // namespace Sounds
