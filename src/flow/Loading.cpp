/*
 * Runs two things side by side: a coroutine that waits for the scene load and then swaps this
 * screen for the battle HUD, and a per-frame highlight that steps through the dots.
 */
#include "flow/Loading.h"

#include "flow/UIManager.h"
#include "platform/runtime/SceneManager.h"

namespace {
constexpr int kBattleScene = 1;
}

void Loading::Start() {
    StartCoroutine(Load());
}

Coroutine Loading::Load() {
    loadOperation = SceneManager::LoadSceneAsync(kBattleScene);
    co_await loadOperation;
    loadOperation = nullptr;
    // The HUD is requested only once the load has completed.
    Object::Destroy(gameObject());
    if (UIManager* ui = UIManager::UIManagerScript.get()) {
        ui->CloseBackGround();
        ui->ShowGameScene(-1.0f);
    }
}

void Loading::Update() {
    // Counted in frames, not in time: at 60 frames a second the highlight moves about twice a
    // second.
    dotTimer += 0.01f;
    if (dotTimer <= 0.3f) return;
    dotTimer = 0.0f;
    // Wraps after the third dot: 0, 1, 2, then 0 again.
    currentDot = currentDot + 1 == 3 ? 0 : currentDot + 1;
    for (size_t i = 0; i < loadSprite.size(); ++i) {
        if (!loadSprite[i]) continue;
        const float s = static_cast<int>(i) == currentDot ? 60.0f : 46.0f;
        loadSprite[i]->SetLocalScale({s, s, 1.0f});
    }
}
