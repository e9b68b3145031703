#pragma once

// Adds the game flow's fields to the runner's state dump: gameState, language, currentLang,
// ads, gold, passed, soundVolume, musicVolume.
namespace FlowState {
void Register();
}
