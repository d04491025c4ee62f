/*
 * Runs the start screen: its buttons hand over to the game, the manager or the ads, and Update
 * refreshes the best score and the pulse each frame. The try-double-gold animation is a countdown
 * that starts the run when it ends.
 */
#include "activities/tofu/tofu_game_ui.h"

#include <cmath>

#include "activities/tofu/tofu_manager.h"
#include "economy/sdk/ad_manager.h"
#include "framework/core/analytics.h"
#include "framework/data/local_data_manager.h"

using tofu::panel::FrameTime;
using tofu::panel::SetActive;
using tofu::panel::SetText;

void TofuGameUI::Show() {
    Analytics().SendEvent("ui_show", "TofuGameUI");
    SetShown(true);
}

void TofuGameUI::Hide() {
    Analytics().SendEvent("ui_hide", "TofuGameUI");
    SetShown(false);
}

void TofuGameUI::Update() {
    Subscribe();
    // This runs before the stored data is needed, so the countdown finishes even without it. With
    // frames of 0.25 s, 1.0 reaches exactly 0 on the fourth and completes on the fifth, at -0.25.
    if (addTryAnim >= 0) {
        addTryAnim -= FrameTime(*this);
        if (addTryAnim < 0) AddTryDoubleGoldAnimComplete();
    }
    LocalDataManager* d = LocalDataManager::Instance();
    if (!d) return;
    SetText(maxScore, std::to_string(d->maxScore));
    // The double-gold button never shows.
    SetActive(doubleGoldBtn, false);
    SetText(doubleEndTime, "");
    if (d->hasDoubleGold()) {
        // The flag marks the change of state, so the scale is put back to one once and not every
        // frame.
        if (scaleAnimationPlaying) {
            scaleAnimationPlaying = false;
            if (scaleTarget) scaleTarget->transform().localScale = engine::Vector3::one();
        }
    } else {
        if (!scaleAnimationPlaying) {
            scaleAnimationPlaying = true;
            pulseTime_ = 0;
        }
        pulseTime_ += FrameTime(*this);
        // One swing per second, 5% either way: 1.05 at 0.25 s, 0.95 at 0.75 s.
        float s = 1 + 0.05f * std::sin(pulseTime_ * 2 * 3.14159265f);
        if (scaleTarget) scaleTarget->transform().localScale = {s, s, 1};
    }
}

void TofuGameUI::OnClickPlayBtn() {
    if (tofu::TofuGame* g = Game()) g->StartPlay();
    Analytics().SendEvent("btn_tofu_play");
}

void TofuGameUI::OnClickBack() {
    if (TofuManager* m = TofuManager::Instance()) m->OnClickBack();
}

void TofuGameUI::OnRankingListBtnPressed() {
    // The manager sends the button's event, shows the panel and asks the app server.
    if (TofuManager* m = TofuManager::Instance()) m->ShowRank();
}

void TofuGameUI::OnClickAddDoubleGold() {
    AdManager::ShowRewardVideo(VideoAdEnum::ADD_DOUBLE_GOLD_TIME);
}

void TofuGameUI::RewardVideoComplete(VideoAdEnum kind) {
    if (kind != VideoAdEnum::ADD_DOUBLE_GOLD_TIME) return;
    if (LocalDataManager* d = LocalDataManager::Instance()) d->AddDoubleGoldEndTime();
}

void TofuGameUI::AddTryDoubleGoldAnim() {
    SetActive(goldIcon, true);
    addTryAnim = kTryAnimSeconds;
}

void TofuGameUI::AddTryDoubleGoldAnimComplete() {
    // Also stops the countdown when this is called directly, so Update cannot start the run a
    // second time.
    addTryAnim = -1;
    SetActive(goldIcon, false);
    if (tofu::TofuGame* g = Game()) g->StartPlay();
}
