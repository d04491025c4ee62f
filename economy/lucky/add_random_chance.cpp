/*
 * Sells random-update chances for gold or for a rewarded video. The gold path finishes within the
 * tap, while the video path only asks for the ad and adds the chances when RewardVideoComplete
 * reports the matching kind. With no ad ready, IsLoadingAd makes Update count adWaitTimer down
 * until an ad arrives, the time runs out or the dialog is hidden.
 */
#include "economy/lucky/add_random_chance.h"

#include "activities/sound/music_manager.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/data/local_data_manager.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/ui_manager.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId GoldShopUI = ScreenId::Named("GoldShopUI");
}  // namespace UIEnum

namespace {

void PlayGold() {
    if (MusicManager::IsInit()) MusicManager::Instance()->PlayGold();
}

void Build(engine::Object& o) {
    using namespace engine;
    auto* ui = o.AddComponent<AddRandomChance>();
    Object& panel = ui::Node(o, "root", {700, 600});
    ui->root = panel.handle();
    ui::AddText(panel, "Title", "+5", 36).rectTransform().SetAnchoredPosition({0, 220});
    Button& video = ui::AddButton(panel, "VideoGetBtn", {240, 80});
    video.rectTransform().SetAnchoredPosition({-130, -150});
    ui::AddText(video.gameObject(), "Text", "Video", 28);
    video.onClick.Bind<&AddRandomChance::OnClickVideoGet>(ui);
    Button& gold = ui::AddButton(panel, "GoldBuyBtn", {240, 80});
    gold.rectTransform().SetAnchoredPosition({130, -150});
    ui::AddText(gold.gameObject(), "Text", "100", 28);
    // The listener drops the bool result of OnClickGoldBuy and holds a handle, so a tap after the
    // dialog is gone does nothing.
    gold.onClick.AddListener([h = Handle<AddRandomChance>(ui)] {
        if (auto* d = h.get()) d->OnClickGoldBuy();
    });
    Button& close = ui::AddButton(panel, "CloseBtn", {80, 80});
    close.rectTransform().SetAnchoredPosition({300, 260});
    ui::AddText(close.gameObject(), "Text", "X", 28);
    close.onClick.Bind<&AddRandomChance::OnClickClose>(ui);
    Object& loading = ui::Node(panel, "LoadingBG", {700, 600});
    ui::AddText(loading, "Text", "Loading", 28);
    loading.SetActive(false);
    ui->LoadingBG = loading.handle();
}

}  // namespace

void AddRandomChance::RegisterScreen() {
    UIManager::RegisterScreen("AddRandomChance", Build);
}

void AddRandomChance::OnInit() {
    UITween = true;
    // The flag keeps a repeated OnInit from adding a second listener, which would pay ten chances
    // for one video. Without an ad manager it stays false, so a later OnInit can still subscribe.
    if (AdManager::IsInit() && !subscribed_) {
        subscribed_ = true;
        AdManager::Instance()->RewardVideoComplete.Subscribe(
            this, [this](VideoAdEnum kind) { OnRewardVideoComplete(kind); });
    }
}

void AddRandomChance::ResetLoading() {
    adWaitTimer = kAdWaitSeconds;
    IsLoadingAd = false;
    if (LoadingBG) LoadingBG->SetActive(false);
}

void AddRandomChance::OnClickVideoGet() {
    if (IsLoadingAd) return;
    if (!AdManager::IsRewardedAdReady()) {
        // Refills the timer first; called after the next line it would clear the flag again and no
        // wait would start.
        ResetLoading();
        IsLoadingAd = true;
    }
    AdManager::ShowRewardVideo(VideoAdEnum::AddRandomUpdateChance);
}

void AddRandomChance::Update() {
    if (!IsLoadingAd) return;
    if (AdManager::IsRewardedAdReady()) {
        ResetLoading();
        return;
    }
    if (LoadingBG) LoadingBG->SetActive(true);
    adWaitTimer -= gameObject().runtime().time().deltaTime;
    if (adWaitTimer <= 0) {
        ResetLoading();
        TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    }
}

bool AddRandomChance::OnClickGoldBuy() {
    if (!LocalDataManager::IsInit()) return false;
    LocalDataManager& local = *LocalDataManager::Instance();
    // Exactly 100 gold is enough and leaves 0; with 99 the gold shop is asked for, nothing is
    // charged and this dialog is not hidden.
    if (local.gold < kGoldPrice) {
        UmengManager::SendEvent(UmengEvent::btn_random_skin_buyall_fail_goldless);
        if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::GoldShopUI);
        return false;
    }
    UmengManager::SendEvent(UmengEvent::btn_random_skin_buyall_success);
    local.ChangeGold(-kGoldPrice);
    PlayGold();
    local.ChangeRandomUpdateChance(kChances);
    Hide();
    return true;
}

void AddRandomChance::OnRewardVideoComplete(VideoAdEnum kind) {
    // The event also carries the rewards of other screens, so other kinds must be ignored here.
    if (kind != VideoAdEnum::AddRandomUpdateChance || !LocalDataManager::IsInit()) return;
    LocalDataManager::Instance()->ChangeRandomUpdateChance(kChances);
    PlayGold();
    Hide();
}
