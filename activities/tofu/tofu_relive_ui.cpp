/*
 * Shows the relive countdown and offers a video for another life. The game owns the clock:
 * `Update` copies its remaining time into the digit and tells it to pause while a video plays. A
 * completed video is reported to the game, and closing the screen goes through `OnResetGame`.
 */
#include "activities/tofu/tofu_relive_ui.h"

#include "economy/sdk/ad_manager.h"
#include "framework/core/analytics.h"

using tofu::panel::FrameTime;
using tofu::panel::SetActive;

void TofuReliveUI::Show(int finishscore) {
    finishScore = finishscore;
    SetShown(true);
    isCounting = true;
    isWatchingAd = false;
    reliveEndTime = 5;
    // Opens on the last sprite, which is the digit 5 when the list holds 0 to 5.
    if (!timeSprites.empty()) SetDigit(timeSprites.size() - 1);
    SetActive(closeBtn, false);
    Invoke("ShowCloseBtn", 2.0f, [this] { ShowCloseBtn(); });
    ResetLoading();
}

void TofuReliveUI::Hide() {
    ResetLoading();
    // Without this, a button timer left from this showing could reveal the close button too early
    // in the next one.
    CancelInvoke("ShowCloseBtn");
    // The pause flag lives in the game, so it has to be cleared here or it would outlast the
    // screen.
    if (tofu::TofuGame* g = Game()) g->reliveCountdownPaused = false;
    isWatchingAd = false;
    SetShown(false);
}

void TofuReliveUI::ShowCloseBtn() {
    SetActive(closeBtn, true);
}

void TofuReliveUI::SetDigit(size_t index) {
    digit_ = static_cast<int>(index);
    if (endTime && index < timeSprites.size()) endTime->spriteName = timeSprites[index];
}

int TofuReliveUI::digit() const {
    return digit_;
}

void TofuReliveUI::OnClickRelive() {
    if (IsLoadingAd) return;
    Analytics().SendEvent("btn_tofu_relive_video");
    if (AdManager::IsRewardedAdReady()) {
        isWatchingAd = true;  // the countdown waits for the video
    } else {
        isWatchingAd = false;
        // The reset comes first because it also clears `IsLoadingAd`; it gives the new wait its
        // full 30 seconds.
        ResetLoading();
        IsLoadingAd = true;
    }
    if (tofu::TofuGame* g = Game()) g->reliveCountdownPaused = isWatchingAd;
    AdManager::ShowRewardVideo(VideoAdEnum::TO_FU_RELIVE);
}

void TofuReliveUI::Update() {
    // Retries the subscription each frame until an ad manager is found; after that it returns at
    // once.
    Subscribe();
    StepAdWait(FrameTime(*this));
    tofu::TofuGame* g = Game();
    if (!g || !isCounting) return;
    // The game counts the seconds down (and hands over at 0); the screen shows the digit.
    g->reliveCountdownPaused = isWatchingAd;
    reliveEndTime = g->reliveEndTime;
    // The cast drops the fraction, so 4.7 seconds show the digit 4. An index without a sprite
    // leaves the previous digit in place.
    const int index = static_cast<int>(reliveEndTime);
    if (index >= 0 && static_cast<size_t>(index) < timeSprites.size())
        SetDigit(static_cast<size_t>(index));
}

void TofuReliveUI::RewardVideoComplete(VideoAdEnum kind) {
    if (kind != VideoAdEnum::TO_FU_RELIVE) return;
    // The game relives in its next frame and leaves this screen.
    if (tofu::TofuGame* g = Game()) g->RelivePaid();
    isWatchingAd = false;
    ResetLoading();
}

void TofuReliveUI::RewardVideoFail(VideoAdEnum kind) {
    if (kind != VideoAdEnum::TO_FU_RELIVE) return;
    isWatchingAd = false;
    if (tofu::TofuGame* g = Game()) g->reliveCountdownPaused = false;
}

void TofuReliveUI::OnClickHide() {
    ResetLoading();
    Analytics().SendEvent("ui_tofu_relive_hide");
    OnResetGame();
}

void TofuReliveUI::OnResetGame() {
    // Stops `Update` from copying the game's time or writing its pause flag from here on.
    isCounting = false;
    ResetLoading();
    Hide();
    if (tofu::TofuGame* g = Game()) g->CloseRelive();
}
