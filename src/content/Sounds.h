#pragma once
#include <string>

struct AudioClip;

// The game's sounds, made by a small synthesiser from short note and noise descriptions when
// first asked for (no sound files ship with the game). Names, with their lengths in seconds:
//   music:   "music_menu" 8, "music_battle1" 12.8, "music_battle2" 11.52, "music_battle3" 14.08,
//            "music_battle4" 12.16 (these five loop seamlessly), "music_lose" 3, "music_win" 3
//   effects: "fire0" 0.15, "fire1" 0.18, "fire2" 0.2, "fire3" 0.22, "fire4" 0.25,
//            "missile" 0.6, "hit" 0.12, "explosion" 1, "coin" 0.25, "repair" 0.4,
//            "click" 0.05, "beep" 0.2, "gold" 0.5
// Clips are mono, 22050 samples a second, within -1 to 1.
namespace Sounds {
// The clip of that name, its samples made; a logged error and none for an unknown name.
const AudioClip* Get(const std::string& name);
// The same clip, but its samples are made when it is first played, if they are not made yet (a
// run that never plays it, or plays no sound at all as a headless run, never makes them). Its
// length is known before: time is kept alike before and after the samples are made.
const AudioClip* GetOnFirstPlay(const std::string& name);
}  // namespace Sounds
