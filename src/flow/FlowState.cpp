#include "flow/FlowState.h"

#include "data/UserData.h"
#include "flow/AdControl.h"
#include "flow/UIManager.h"
#include "platform/runner/StateDump.h"

namespace FlowState {
void Register() {
    StateDump::Add("flow", [](Json& d) {
        d["gameState"] = UIManager::StateName(UIManager::gameState);
        d["language"] = AdControl::control ? AdControl::control->Language : std::string();
        d["currentLang"] = UIManager::currentLang;
        Json ads = Json::Object();
        ads["banner"] = BannerView::Visible() ? "shown" : "hidden";
        ads["interstitial"] = AdControl::control && AdControl::control->interstitial &&
                              AdControl::control->interstitial->IsLoaded();
        ads["showing"] = InterstitialAd::Showing() != nullptr;
        d["ads"] = ads;
        const UserData& user = UserData::Instance();
        d["gold"] = user.goldNum;
        Json passed = Json::Object();
        passed["level"] = user.passedLevelId;
        passed["subLevel"] = user.passedSubLevelId;
        d["passed"] = passed;
        d["soundVolume"] = user.setting.soundVolume;
        d["musicVolume"] = user.setting.musicVolume;
    });
}
}  // namespace FlowState
