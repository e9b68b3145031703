#include "content/Content.h"
#include "content/Sounds.h"
#include "flow/AdControl.h"
#include "flow/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIFollowsWorld.h"
#include "platform/ui/UIRoot.h"

namespace Content {
void RegisterLaunchScene() {
    SceneManager::Register(0, "Launch", [] {
        // The advertising controller comes first: the flow's first frame reads its language.
        GameObject::Create("AdControl")->AddComponent<AdControl>();

        GameObject* flow = GameObject::Create("UIManager");
        flow->AddComponent<AudioSource>();  // the music source
        UIManager* ui = flow->AddComponent<UIManager>();
        // Synthesised when first played: a headless run plays none of them.
        ui->backClip = {
            Sounds::GetOnFirstPlay("music_menu"),    Sounds::GetOnFirstPlay("music_battle1"),
            Sounds::GetOnFirstPlay("music_battle2"), Sounds::GetOnFirstPlay("music_battle3"),
            Sounds::GetOnFirstPlay("music_battle4"), Sounds::GetOnFirstPlay("music_lose"),
            Sounds::GetOnFirstPlay("music_win")};

        // The UI lives under the flow object, so it survives every scene load with it.
        UIRoot* root = UIRoot::Create("UI Root");
        root->transform()->SetParent(flow->transform(), false);
        ui->UIParent = root->uiParent->gameObject();
        ui->uiCamera = root->uiCamera.get();

        GameObject* effects = GameObject::Create("SpecialEffect", root->uiParent.get());
        effects->SetTag("specialEffect");
        effects->AddComponent<UIFollowsWorld>();  // its widgets stand over battlefield points

        GameObject* language = GameObject::Create("MultiLanguageMgr", flow->transform());
        language->SetTag("MultiLanguageMgr");
        language->AddComponent<Localization>();

        AssignScreenTemplates(*ui);
    });
}
}  // namespace Content
