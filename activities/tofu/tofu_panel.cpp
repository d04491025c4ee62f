/*
 * Holds the base that the mini-game's screens share. A screen is shown or hidden through its own
 * object's active flag, finds the game through the manager singleton, and gets ad events through
 * handlers that forward to its virtual methods. The wait overlay is driven from a derived screen's
 * frame update, while `IsLoadingAd` is set.
 */
#include "activities/tofu/tofu_panel.h"

#include "activities/tofu/tofu_manager.h"
#include "economy/sdk/ad_manager.h"
#include "framework/language/language_enum.h"
#include "framework/screens/tips_ui.h"
#include "platform/engine/core/runtime.h"

namespace tofu::panel {

float FrameTime(const engine::Component& c) {
    return c.runtime().time().deltaTime;
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace tofu::panel

using tofu::panel::SetActive;

bool TofuPanel::IsShown() const {
    return gameObject().activeSelf();
}

void TofuPanel::SetShown(bool shown) {
    gameObject().SetActive(shown);
}

tofu::TofuGame* TofuPanel::Game() {
    TofuManager* m = TofuManager::Instance();
    return m ? &m->game : nullptr;
}

void TofuPanel::Subscribe() {
    if (subscribed_ || !TakesAds()) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Set after both early returns, so a call made before the ad manager exists leaves the flag
    // false and a later call can still subscribe.
    subscribed_ = true;
    // Never unsubscribed: the subscriptions end with this component.
    ads->RewardVideoComplete.Subscribe(this, [this](VideoAdEnum k) { RewardVideoComplete(k); });
    ads->RewardVideoFail.Subscribe(this, [this](VideoAdEnum k) { RewardVideoFail(k); });
    ads->RewardVideoFailedDisplayed.Subscribe(
        this, [this](VideoAdEnum k) { RewardVideoFailedDisplayed(k); });
    ads->RewardVideoDiaplayed.Subscribe(this, [this](VideoAdEnum k) { RewardVideoDiaplayed(k); });
}

void TofuAdWaitPanel::ResetLoading() {
    adWaitTimer = 30;
    IsLoadingAd = false;
    SetActive(LoadingBg, false);
}

// Readiness is tested before the timer, so an ad that loads in the last frame closes the overlay
// without the tip.
void TofuAdWaitPanel::StepAdWait(float frameTime) {
    if (!IsLoadingAd) return;
    if (AdManager::IsRewardedAdReady()) {
        ResetLoading();
        return;
    }
    SetActive(LoadingBg, true);
    adWaitTimer -= frameTime;
    if (adWaitTimer <= 0) {
        ResetLoading();
        TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    }
}
