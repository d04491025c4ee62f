/*
 * Polls the game once a frame and copies its score, guide flag and newest alert into the widgets.
 * The coin runs separately: `AddGold` stores a count, a delayed call places the coin and sets
 * `isFly`, and `Update` then moves it to the bar.
 */
#include "activities/tofu/tofu_playing_ui.h"

#include "activities/tofu/tofu_manager.h"
#include "framework/core/analytics.h"

using tofu::panel::FrameTime;
using tofu::panel::SetActive;
using tofu::panel::SetText;

void TofuPlayingUI::Show() {
    SetShown(true);
    SetText(goldText, "0");
    Analytics().SendEvent("ui_show", "TofuPlayingUI");
}

void TofuPlayingUI::Hide() {
    SetShown(false);
    SetText(goldText, "0");
    Analytics().SendEvent("ui_hide", "TofuPlayingUI");
}

void TofuPlayingUI::OnEnable() {
    // Invisible until the alert animation shows it.
    if (alertText) alertText->color.a = 0;
    // Starting from the current count keeps alerts raised while the screen was off from playing
    // when it opens.
    if (tofu::TofuGame* g = Game()) alertsSeen_ = g->alertCount;
}

void TofuPlayingUI::ShowAlert(int addScore) {
    SetText(alertText, "+" + std::to_string(addScore));
    anim = kAlertSeconds;
    if (alertText) alertText->color.a = 1;
}

void TofuPlayingUI::Update() {
    const float dt = FrameTime(*this);
    if (anim >= 0) {
        anim -= dt;
        if (anim < 0 && alertText) alertText->color.a = 0;
    }
    if (tofu::TofuGame* g = Game()) {
        SetText(score, std::to_string(g->score));
        // The counter is compared, not the points, so two awards of +2 in a row both restart the
        // alert.
        if (g->alertCount != alertsSeen_) {
            alertsSeen_ = g->alertCount;
            ShowAlert(g->lastAlert);
        }
        SetActive(tofuGuide, g->guideShown);
    }
    if (isFly && goldIcon && goldBar) {
        // `p` is a reference, so assigning it moves the coin. A frame covers a tenth of the
        // remaining way: 100 units become 90, then 81. The coin would only ever approach the bar,
        // so a gap under 3 ends the flight.
        engine::Vector3& p = goldIcon->transform().localPosition;
        const engine::Vector3 to = goldBar->transform().localPosition;
        p = p + (to - p) * 0.1f;
        if ((to - p).Magnitude() < 3) {
            isFly = false;
            goldIcon->SetActive(false);
        }
    }
}

void TofuPlayingUI::AddGold(int count) {
    currentAddGoldCount = count;
    // The count is read when the delayed call runs, so another `AddGold` within the 0.4 s changes
    // the number shown.
    Invoke("AddGoldInvoke", 0.4f, [this] { AddGoldInvoke(); });
}

void TofuPlayingUI::AddGoldInvoke() {
    // The screens have no camera of their own: the coin starts where its start point sits.
    if (goldIcon) {
        goldIcon->SetActive(true);
        if (goldPoint) goldIcon->transform().localPosition = goldPoint->transform().localPosition;
    }
    SetText(addGoldCount, "x" + std::to_string(currentAddGoldCount));
    isFly = true;
    if (TofuManager* m = TofuManager::Instance()) m->PlayGold();
    if (tofu::TofuGame* g = Game()) SetText(goldText, std::to_string(g->GetGoldCount));
}

void TofuPlayingUI::OnClickTofuGuide() {
    // The game hides the guide, jumps and counts the showing when the guide is up.
    tofu::TofuGame* g = Game();
    if (!g || !g->guideShown) return;
    SetActive(tofuGuide, false);
    g->Tap();
}
