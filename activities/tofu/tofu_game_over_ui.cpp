/*
 * Fills the result screen after a run and passes the player's choice of reward to the game. Both
 * reward paths end in ClaimGold, and the gold effect is sent only when that call accepts the
 * claim. The plain path claims at once, while the doubled one claims when the rewarded video
 * reports completion. Update keeps the ad wait running in between.
 */
#include "activities/tofu/tofu_game_over_ui.h"

#include <algorithm>

#include "economy/sdk/ad_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_enum.h"
#include "framework/language/language_manager.h"

using tofu::panel::FrameTime;
using tofu::panel::SetText;

namespace {

std::string Text(LanguageEnum key) {
    LanguageManager* lm = LanguageManager::Instance();
    // Without a language manager the key's own name is shown instead of a translation.
    return lm ? lm->GetLanguage(key) : engine::EnumName(key);
}

}  // namespace

void TofuGameOverUI::SetData(int gold, int curScore, int maxScore) {
    SetShown(true);
    normalGold = gold;
    doubleGold = 2 * gold;
    LocalDataManager* d = LocalDataManager::Instance();
    SetText(localGoldCount, std::to_string(d ? d->gold : 0));
    SetText(curScoreText, Text(LanguageEnum::Score) + std::to_string(curScore));
    // The stored best may not include this run yet, so the larger value is shown: a score of 120
    // against a best of 90 reads 120.
    SetText(maxScoreText,
            Text(LanguageEnum::MaxScore) + std::to_string(std::max(curScore, maxScore)));
    SetText(curGoldText, "x" + std::to_string(gold));
    SetText(doubleGoldText, Text(LanguageEnum::DoubleGold) + std::to_string(2 * gold));
    Analytics().SendEvent("ui_show", "TofuGameOverUI");
    ResetLoading();
}

void TofuGameOverUI::OnClickNormalGet() {
    tofu::TofuGame* g = Game();
    // The game pays once per showing and closes the screen a second later.
    if (!g || !g->ClaimGold(false)) return;
    EventManager::Send(ListenerType::ShowAddGoldEffect);
}

void TofuGameOverUI::OnClickDoubleGet() {
    // Presses are ignored while an ad is already being waited for.
    if (IsLoadingAd) return;
    if (!AdManager::IsRewardedAdReady()) {
        ResetLoading();
        IsLoadingAd = true;
    }
    AdManager::ShowRewardVideo(VideoAdEnum::TOFU_DOUBLE_GOLD);
}

void TofuGameOverUI::OnGetDoubleGOld(VideoAdEnum kind) {
    // Completions of other videos must not pay out here.
    if (kind != VideoAdEnum::TOFU_DOUBLE_GOLD) return;
    tofu::TofuGame* g = Game();
    if (!g || !g->ClaimGold(true)) return;
    EventManager::Send(ListenerType::ShowAddGoldEffect);
}

void TofuGameOverUI::OnClickClose() {
    if (tofu::TofuGame* g = Game()) g->CloseResult();
}

void TofuGameOverUI::Hide() {
    Analytics().SendEvent("ui_hide", "TofuGameOverUI");
    SetShown(false);
    // Ends the wait, so that IsLoadingAd does not block the double button later.
    ResetLoading();
}

void TofuGameOverUI::Update() {
    Subscribe();
    StepAdWait(FrameTime(*this));
}
