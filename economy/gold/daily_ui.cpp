/*
 * Runs the seven-day sign-in screen and the flying coin reward, with sign-in progress and piggy
 * bank counters kept through DataUtil. InitData turns the last claimed day into Today; the plain
 * button pays that tile at once, while the double button shows a rewarded video and pays in
 * OnReward. Both paths share isClaimed, so the second one finds the gold already taken. A claim
 * stores its day under kLastDayKey, from which Refresh works out how a tile looks, and Update then
 * hides the screen after a delay. PiggyShow is separate: StartShow arms a sequence of phases that
 * its own Update plays until the object is destroyed.
 */
#include "economy/gold/daily_ui.h"

#include <algorithm>

#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/time_util.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_enum.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/scene/camera.h"

namespace {

constexpr const char* kLastDayKey = "LastDayNum";

const engine::Template kTemplate{
    "DailyUIController", [](engine::Object& root) { root.AddComponent<DailyUIController>(); }};

// Days run from 1 to 7 and wrap: 3 gives 4, 7 gives 1. This is why a missing record is read as 7,
// which makes day 1 the first to claim.
int NextDay(int last) {
    return last == 7 ? 1 : last + 1;
}

void Grant(int gold) {
    if (auto* local = LocalDataManager::Instance()) local->ChangeGold(gold);
    EventManager::Send(ListenerType::ShowAddGoldEffect);
}

}  // namespace

void DailyUIController::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void DailyUIController::ShowDailyUI() {
    // Only in the app view, and only while this app is the phone's live wallpaper.
    if (AppManager::isWallpaper() || !AppManager::IsSelfWallpaper()) return;
    // The last claim is read, but no rule here makes the sign-in due: nothing is
    // shown and nothing stored.
    const engine::DateTime now = TimeUtil::Now();
    const bool sameMonth = DataUtil::GetInt("LsatClaimYear", 0) == now.Year() &&
                           DataUtil::GetInt("LsatClaimMonth", 0) == now.Month();
    if (sameMonth) (void)DataUtil::GetInt("LsatClaimDay", 0);
}

void DailyUIController::SaveClaimTime() {
    const engine::DateTime now = TimeUtil::Now();
    // These key spellings are the ones ShowDailyUI reads and the ones already in saved data;
    // changing them would lose the stored date.
    DataUtil::SetInt("LsatClaimYear", now.Year());
    DataUtil::SetInt("LsatClaimMonth", now.Month());
    DataUtil::SetInt("LsatClaimDay", now.Day());
}

// ---- the tiles

void DailyDays::Refresh() {
    // With 3 stored, todayNum is 4: tiles 1 to 4 get the yellow coin, 5 to 7 the other one, and
    // tiles 1 to 3 show the OK mark. With 7 stored, todayNum is 1 and no tile is marked.
    todayNum = NextDay(DataUtil::GetInt(kLastDayKey, 7));
    if (auto* img = coinImange.get())
        img->spriteName = todayNum >= dayNum ? yellowCoinImage : garyCoinImage;
    if (auto* t = coinsNumText.get()) t->text = "X" + std::to_string(coinsNum);
    if (auto* t = dayNumText.get()) t->text = std::to_string(dayNum);
    SetActive(OK, dayNum < todayNum);
}

void DailyDays::ReciveReward() {
    // The flag goes from 0 to 1 at the first plain claim and is left alone afterwards; the double
    // claim doesn't set it.
    if (DataUtil::GetInt("DailyShowIntersitial", 0) == 0)
        DataUtil::SetInt("DailyShowIntersitial", 1);
    // Stores this tile's own day, not a count, so the next Refresh moves on to the day after it.
    DataUtil::SetInt(kLastDayKey, dayNum);
    SetActive(OK, true);
    UmengManager::SendEvent(UmengEvent::btn_sign_normal);
    Grant(coinsNum);
    DailyUIController::SaveClaimTime();
}

void DailyDays::SignDoubleRewrd() {
    DataUtil::SetInt(kLastDayKey, dayNum);
    SetActive(OK, true);
    // Pays twice the tile's amount in one grant: day 3 with 100 coins gives 200. The plain reward
    // is not paid as well.
    Grant(2 * coinsNum);
    DailyUIController::SaveClaimTime();
}

// ---- the screen

DailyDays* DailyUI::Tile(int index) const {
    engine::Object* days = Days.get();
    // The index starts at 0 while Today starts at 1, so callers pass Today - 1. An index out of
    // range or a child without DailyDays gives null, and the claim methods then pay nothing.
    if (!days || index < 0 || index >= static_cast<int>(days->children().size())) return nullptr;
    return days->children()[static_cast<size_t>(index)]->GetComponent<DailyDays>();
}

void DailyUI::ResetLoading() {
    loadingTimer = kAdWait;
    IsLoadingAd = false;
    SetActive(LoadingBg, false);
}

// The argument is the last claimed day, not today's: 7 gives Today = 1.
void DailyUI::InitData(int data) {
    Today = NextDay(data);
    isClaimed = false;
    ResetLoading();
}

void DailyUI::OnShow() {
    isClaimed = false;
    // A negative hideIn means no hide is pending. Without this reset, a countdown left from an
    // earlier showing could close the screen again.
    hideIn = -1;
    ResetLoading();
}

void DailyUI::Start() {
    if (auto* ads = AdManager::Instance()) {
        ads->RewardVideoComplete.Subscribe(this, [this](VideoAdEnum k) { OnReward(k); });
        ads->RewardVideoFail.Subscribe(this, [](VideoAdEnum) {});
        ads->RewardVideoDiaplayed.Subscribe(this, [](VideoAdEnum) {});
        ads->RewardVideoFailedDisplayed.Subscribe(this, [](VideoAdEnum) {});
    }
}

void DailyUI::OnClaimButtonPerssed() {
    if (isClaimed) return;
    // Set before paying, so a second tap during the hide delay, or a video reward that comes in
    // late, finds the day taken.
    isClaimed = true;
    if (DailyDays* tile = Tile(Today - 1)) tile->ReciveReward();
    hideIn = kHideDelay;
}

void DailyUI::OnClaimButtonDouble() {
    if (isClaimed || IsLoadingAd) return;
    UmengManager::SendEvent(UmengEvent::btn_sign_video);
    if (!AdManager::IsRewardedAdReady()) {
        // ResetLoading clears IsLoadingAd, so it must come before the flag is set; it also gives
        // the wait its full kAdWait again.
        ResetLoading();
        IsLoadingAd = true;
    }
    AdManager::ShowRewardVideo(VideoAdEnum::SIGN_DOUBLE_GOLD);
}

// The reward event carries a kind because other features show videos too; kinds other than
// SIGN_DOUBLE_GOLD are ignored here.
void DailyUI::OnReward(VideoAdEnum kind) {
    // Today's gold is taken once per showing, whichever button took it.
    if (kind != VideoAdEnum::SIGN_DOUBLE_GOLD || isClaimed || !isActive()) return;
    isClaimed = true;
    if (DailyDays* tile = Tile(Today - 1)) tile->SignDoubleRewrd();
    hideIn = kHideDelay;
}

void DailyUI::OnCloseButtonPressed() {
    ResetLoading();
    Hide();
}

void DailyUI::Update() {
    const float dt = runtime().time().deltaTime;
    // Crossing below zero both hides the screen and disarms the timer, so Hide is called once per
    // countdown.
    if (hideIn >= 0) {
        hideIn -= dt;
        if (hideIn < 0) Hide();
    }
    if (!IsLoadingAd) return;
    // Readiness is checked before the time is counted down, so an ad that becomes ready on the
    // last frame ends the wait without the "no ad" tip.
    if (AdManager::IsRewardedAdReady()) {
        ResetLoading();
        return;
    }
    SetActive(LoadingBg, true);
    loadingTimer -= dt;
    if (loadingTimer <= 0) {
        ResetLoading();
        TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    }
}

// ---- the piggy bank

int PiggyBankManager::CoinLevel_Norra() {
    // The piggy bank values are read from storage on each call and count as 0 until first set; no
    // copy is held in memory that could go stale.
    return DataUtil::GetInt("coinLevel_Norra", 0);
}
void PiggyBankManager::SetCoinLevel_Norra(int v) {
    DataUtil::SetInt("coinLevel_Norra", v);
}
int PiggyBankManager::CoinLevel_Player() {
    return DataUtil::GetInt("coinLevel_Player", 0);
}
void PiggyBankManager::SetCoinLevel_Player(int v) {
    DataUtil::SetInt("coinLevel_Player", v);
}
int PiggyBankManager::Cur_Total_Coins() {
    return DataUtil::GetInt("cur_Total_Coins", 0);
}
void PiggyBankManager::SetCur_Total_Coins(int v) {
    DataUtil::SetInt("cur_Total_Coins", v);
}

void PiggyShow::StartShow(int num, engine::Vector3 startPos) {
    num_ = num;
    if (auto* t = Num.get()) t->text = "+" + std::to_string(num);
    engine::Vector3 screen = startPos;
    // Turns the world position into a screen point for the UI; without a main camera startPos is
    // used unchanged.
    if (engine::Camera* cam = engine::Camera::main()) screen = cam->WorldToScreenPoint(startPos);
    gameObject().transform().SetPosition(screen);
    // Read after SetPosition, because the flight is interpolated in local space and needs the
    // start in the parent's coordinates.
    from_ = gameObject().transform().localPosition;
    t_ = 0;
    phase = 1;
}

void PiggyShow::Update() {
    // Phase 0 is idle and 4 is finished. In between, each phase lasts one second: fly to the
    // parent's origin, slide left, fade out.
    if (phase == 0 || phase == 4) return;
    t_ += runtime().time().deltaTime;
    auto& tr = gameObject().transform();
    // Capped at 1 so that a long frame can't overshoot: a t_ of 1.03 still lands exactly on the
    // target.
    const float k = std::min(t_, 1.0f);
    if (phase == 1) {
        tr.localPosition = engine::Vector3::Lerp(from_, engine::Vector3::zero(), k);
        // The code past this check runs once, on arrival: the coin disappears and GetFreeCoins
        // reports the amount, so listeners hear of it when the coin lands and not when it sets
        // off.
        if (t_ < 1) return;
        if (auto* c = Coin.get()) c->gameObject().SetActive(false);
        EventManager::Send(ListenerType::GetFreeCoins, num_);
        if (auto* n = Num.get()) n->color.a = 1;
        phase = 2;
        t_ = 0;
    } else if (phase == 2) {
        // Moves from x = 0 to -100 over the phase; halfway through, x is -50.
        tr.localPosition = {-100.0f * k, 0, 0};
        if (t_ < 1) return;
        phase = 3;
        t_ = 0;
    } else if (phase == 3) {
        // The text's opacity falls as k rises: at k = 0.25 alpha is 0.75.
        if (auto* n = Num.get()) n->color.a = 1 - k;
        if (t_ < 1) return;
        phase = 4;
        runtime().Destroy(&gameObject());
    }
}

void RegisterDailyScreens() {
    using namespace engine;
    DailyUIController::RegisterTemplates();
    UIManager::RegisterScreen("DailyUI", [](Object& o) {
        auto* ui = o.AddComponent<DailyUI>();
        ui->uiEnum = UIEnum::DailyUI;
        Object& root = ui::Node(o, "root", {1000, 1300});
        ui->root = Handle<Object>(&root);
        Object& days = ui::Node(root, "Days", {1000, 900});
        ui->Days = Handle<Object>(&days);
        const int coins[] = {50, 80, 100, 120, 150, 200, 300};
        // Tiles are created in day order because Tile finds them by child index: day d is child d
        // - 1, and coins[d - 1] is its reward, from 50 on day 1 to 300 on day 7.
        for (int d = 1; d <= 7; ++d) {
            Object& tile = ui::Node(days, "Day" + std::to_string(d), {200, 260});
            auto* day = tile.AddComponent<DailyDays>();
            day->dayNum = d;
            day->coinsNum = coins[d - 1];
            day->dayNumText = Handle<Text>(&ui::AddText(tile, "dayNumText", "", 28));
            day->coinImange = Handle<Image>(&ui::AddImage(tile, "coin", {80, 80}));
            day->coinsNumText = Handle<Text>(&ui::AddText(tile, "coinsNumText", "", 28));
            Object& ok = ui::Node(tile, "OK", {60, 60});
            day->OK = Handle<Object>(&ok);
        }
        ui::AddButton(root, "ClaimButton").onClick.Bind<&DailyUI::OnClaimButtonPerssed>(ui);
        ui::AddButton(root, "DoubleBtn").onClick.Bind<&DailyUI::OnClaimButtonDouble>(ui);
        ui::AddButton(root, "CloseBtn").onClick.Bind<&DailyUI::OnCloseButtonPressed>(ui);
        Object& loading = ui::Node(root, "LoadingBg", {1000, 1300});
        ui->LoadingBg = Handle<Object>(&loading);
        // The cover starts hidden; Update shows it while an ad is awaited and ResetLoading hides
        // it again.
        loading.SetActive(false);
    });
    TemplateRegistry::Register({"PiggyShow", [](Object& o) {
                                    auto* show = o.AddComponent<PiggyShow>();
                                    show->Coin = Handle<Image>(&ui::AddImage(o, "Coin", {60, 60}));
                                    show->Num = Handle<Text>(&ui::AddText(o, "Num", "", 32));
                                }});
}
