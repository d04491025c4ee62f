/*
 * Stores the trial's end time before telling the game, so stored data read during
 * TryDoubleGoldClick already includes it.
 */
#include "activities/tofu/tofu_gold_try_ui.h"

#include "framework/data/local_data_manager.h"

void TofuGoldTryUI::Show() {
    SetShown(true);
}

void TofuGoldTryUI::Hide() {
    SetShown(false);
}

void TofuGoldTryUI::OnClickTry() {
    if (LocalDataManager* d = LocalDataManager::Instance()) d->AddTryDoubleGoldEndTime();
    if (tofu::TofuGame* g = Game()) g->TryDoubleGoldClick();
    Hide();
}
