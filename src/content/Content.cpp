/*
 * Registers the flow state, then the launch, menu and battle scenes.
 */
#include "content/Content.h"

#include "flow/FlowState.h"

namespace Content {
void RegisterAll() {
    static bool done = false;
    if (done) return;
    // Set before the work, so even a nested call returns at once.
    done = true;
    FlowState::Register();
    RegisterLaunchScene();
    RegisterMenuScene();
    RegisterBattleScene();
}
}  // namespace Content
