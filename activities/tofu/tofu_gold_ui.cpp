/*
 * Offers a video for double gold before a run, and starts the run whether the video completes or
 * the player closes the offer.
 */
#include "activities/tofu/tofu_gold_ui.h"

#include "economy/sdk/ad_manager.h"
#include "framework/data/local_data_manager.h"

using tofu::panel::SetActive;

void TofuGoldUI::Show() {
    SetShown(true);
    SetActive(closeBtn, false);
    Invoke("ShowCloseBtn", 2.0f, [this] { ShowCloseBtn(); });
}

void TofuGoldUI::Hide() {
    // Without this, hiding at 1 s and reopening at 1.5 s would let the old timer reveal the button
    // after only 0.5 s.
    CancelInvoke("ShowCloseBtn");
    SetShown(false);
}

void TofuGoldUI::ShowCloseBtn() {
    SetActive(closeBtn, true);
}

void TofuGoldUI::OnClickVideo() {
    AdManager::ShowRewardVideo(VideoAdEnum::TO_FU_GOLD);
}

void TofuGoldUI::RewardVideoComplete(VideoAdEnum kind) {
    if (kind != VideoAdEnum::TO_FU_GOLD) return;
    // The double-gold time is added first, so the run starts with it stored.
    if (LocalDataManager* d = LocalDataManager::Instance()) d->AddDoubleGoldEndTime();
    if (tofu::TofuGame* g = Game()) g->StartPlay();
}

void TofuGoldUI::OnClickHide() {
    Hide();
    if (tofu::TofuGame* g = Game()) g->StartPlay();
}
