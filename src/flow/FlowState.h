#pragma once

// Adds the game flow's fields to the runner's state dump: gameState, language, currentLang,
// ads, gold, passed, soundVolume, musicVolume; and the battle screens: hud (gold, wave counter
// and prop counts as shown), result ("lose_bg" or "win_bg" while the result screen is open) and
// pendingAction (the result screen's waiting button).
namespace FlowState {
void Register();
}
