/*
 * Sets the overlay's alpha anew in each running frame from health and game time, with no state of
 * its own.
 */
#include "battle/effects/DeathFlash.h"

#include "battle/player/PlayerManager.h"
#include "flow/UIManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UISprite.h"

void DeathFlash::Update() {
    if (!deadthSprite) return;
    using GS = UIManager::GameState;
    // At 0.5 s the wave's input is 1.5, past the peak at 1, so alpha is 0.5 and falling.
    if (UIManager::gameState == GS::run) {
        const float hp = PlayerManager::playerHP;
        // A triangle wave of game time x 3 between 0 and 1.
        deadthSprite->SetAlpha(
            hp > 0.0f && hp < 20.0f ? MathUtil::PingPong(Time::time() * 3.0f, 1.0f) : 0.0f);
    } else if (UIManager::gameState == GS::GameOver) {
        deadthSprite->SetAlpha(0.0f);
    }
}
