/*
 * Runs the lucky wheel, from the free or ad-paid spin to the payout. A button or a completed ad
 * calls Spin, Update speeds the wheel up and slows it down, and Land takes the slot nearest the
 * pointer and swaps the wheel for the reward panel. The gold is added only when the player takes
 * the reward or a doubling ad completes. The used free spin and the time of the next ad spin are
 * stored, so both outlast the screen.
 */
#include "economy/gold/luck_spin_ui.h"

#include <cmath>

#include "activities/sound/music_manager.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_enum.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/format.h"

namespace {

// Names of stored values: renaming the first would hand out the free spin again, renaming the
// second would forget a running wait.
constexpr const char* kFreeSpinKey = "isUseFreeSpin";
constexpr const char* kNextAdKey = "NextWatchAdTime";

}  // namespace

void SpinCoinsItem::Refresh() {
    if (auto* t = NumText.get()) t->text = "X" + std::to_string(CoinsNum);
}

int64_t LuckSpinUI::Now() const {
    const int64_t ms = runtime().clock().UtcNow().MsSince(engine::DateTime::Epoch1970());
    // Rounds down on both sides of 1970, where plain division would round toward zero: 1999 ms
    // gives 1, and -1 ms gives -1 rather than 0.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::string LuckSpinUI::WaitText(int seconds) {
    // Negative waits read as zero. 125 seconds gives "02 : 05"; minutes are not folded into hours,
    // so 6000 seconds gives "100 : 00".
    if (seconds < 0) seconds = 0;
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 60) + " : " + two(seconds % 60);
}

void LuckSpinUI::OnInit() {
    // Spin and double rewards are subscribed separately, and each handler ignores the other's
    // kind.
    if (auto* ads = AdManager::Instance())
        ads->RewardVideoComplete.Subscribe(this, [this](VideoAdEnum k) { OnSpinReward(k); });
}

void LuckSpinUI::Start() {
    if (auto* ads = AdManager::Instance()) {
        ads->RewardVideoComplete.Subscribe(this, [this](VideoAdEnum k) { OnDoubleReward(k); });
        ads->RewardVideoFail.Subscribe(this, [](VideoAdEnum) {});
        ads->RewardVideoDiaplayed.Subscribe(this, [](VideoAdEnum) {});
        ads->RewardVideoFailedDisplayed.Subscribe(this, [](VideoAdEnum) {});
    }
}

void LuckSpinUI::InitData(int data) {
    // 1 prepares the wheel and waits for a button. Any other value spins at once, without looking
    // at the free spin or the ad wait.
    if (data == 1) {
        isSpinning = false;
        long long stored = 0;
        const std::string text = DataUtil::GetString(kNextAdKey, "0");
        if (!engine::ParseInt(text, &stored)) {
            MLog::Warn(std::string(kNextAdKey) + " \"" + text +
                       "\" is not a time; it reads as missing (no wait)");
            // An unreadable time counts as no wait, so a damaged entry cannot lock the ad spin.
            stored = 0;
        }
        nextWatchAdTime = stored;
        spinSpeed = kStartSpeed;
        isSpinDone = false;
        SetActive(FreeButton, false);
        SetActive(WatchBtn, false);
        // A flag that was never stored reads as not used, so a new player gets the free button.
        // Exactly one of the two buttons shows.
        const bool free = !DataUtil::GetBoolOrDefault(kFreeSpinKey, false);
        SetActive(FreeButton, free);
        SetActive(WatchBtn, !free);
    } else {
        Spin();
    }
    ResetLoading();
}

void LuckSpinUI::OnShow() {
    SetActive(SpinUI, true);
    SetActive(RewardUI, false);
}

// Hides both overlays, since the reward panel may have opened or closed since the wait began.
void LuckSpinUI::ResetLoading() {
    loadingTimer = kAdWait;
    IsLoadingAd = false;
    SetActive(LoadingVideoUnlockObj, false);
    SetActive(LoadingDoubleGetObj, false);
}

void LuckSpinUI::Spin() {
    if (auto* music = MusicManager::Instance()) music->PlaySpin();
    isSpinning = true;
    spinSpeed = kStartSpeed;
    isAccelerating = true;
    // Cleared so that Land can run again; Update lands only while this is false.
    isSpinDone = false;
    // This random peak is what varies the result: no slot is picked beforehand, the wheel simply
    // stops where its speed runs out.
    peakSpeed = runtime().random().Range(kMinPeak, kMaxPeak);
    UmengManager::SendEvent(UmengEvent::luck_spin_start);
}

void LuckSpinUI::OnFreeButtonPressed() {
    if (isSpinning) return;
    SetActive(FreeButton, false);
    SetActive(WatchBtn, true);
    // Stored before the wheel turns, so closing the app during the spin does not bring the free
    // spin back.
    DataUtil::SetBool(kFreeSpinKey, true);
    UmengManager::SendEvent(UmengEvent::btn_luck_spin_free);
    Spin();
}

void LuckSpinUI::OnWatchVideoBtnPressed() {
    // The wait includes its last second, as in ShowWait: at exactly nextWatchAdTime the press is
    // still refused.
    if (isSpinning || Now() <= nextWatchAdTime || IsLoadingAd) return;
    UmengManager::SendEvent(UmengEvent::btn_luck_spin_video);
    if (!AdManager::IsRewardedAdReady()) {
        ResetLoading();
        IsLoadingAd = true;
    }
    AdManager::ShowRewardVideo(VideoAdEnum::SPIN);
}

void LuckSpinUI::OnSpinReward(VideoAdEnum kind) {
    if (kind != VideoAdEnum::SPIN) return;
    // The wait counts from the completed ad, not from the press, and is stored before the spin
    // starts. An ad that is not completed costs no wait.
    nextWatchAdTime = Now() + AdTime;
    DataUtil::SetString(kNextAdKey, std::to_string(nextWatchAdTime));
    Spin();
}

engine::Object* LuckSpinUI::NearestSlot() const {
    engine::Object* pointer = Pointer.get();
    // Null without a pointer or any live slot; LandedCoins then gives 0.
    if (!pointer) return nullptr;
    // World positions are compared because the slots turn with the wheel while the pointer stands
    // still; the slots' local positions never change.
    const engine::Vector3 p = pointer->transform().position();
    engine::Object* best = nullptr;
    float bestDistance = 0;
    for (const auto& h : allrewards) {
        engine::Object* slot = h.get();
        if (!slot) continue;
        const float d = (slot->transform().position() - p).Magnitude();
        // A tie goes to the later slot of the list.
        if (!best || d <= bestDistance) {
            best = slot;
            bestDistance = d;
        }
    }
    return best;
}

int LuckSpinUI::LandedCoins() const {
    engine::Object* slot = landedSlot.get();
    auto* item = slot ? slot->GetComponent<SpinCoinsItem>() : nullptr;
    return item ? item->CoinsNum : 0;
}

// Called by Update once the speed has run out. The slot is stored here and both payouts read it
// later, so the amount shown is the amount paid.
void LuckSpinUI::Land() {
    isSpinDone = true;
    isSpinning = false;
    landedSlot = engine::Handle<engine::Object>(NearestSlot());
    if (auto* reward = RewardUI.get()) reward->SetAsLastSibling();
    // Has to follow the line that sets landedSlot, or the panel would show the previous win.
    if (auto* t = RewardUICoinsNumText.get()) t->text = "X" + std::to_string(LandedCoins());
    SetActive(SpinUI, false);
    SetActive(RewardUI, true);
    if (auto* music = MusicManager::Instance()) music->StopSpin();
    UmengManager::SendEvent(UmengEvent::luck_spin_complete);
}

void LuckSpinUI::Update() {
    if (isSpinning) {
        float step = 1;
        // Once the peak is reached, isAccelerating stays false, or the wheel would speed up again
        // as soon as it fell below the peak. With a peak of 10.5, a speed of 10 goes to 11, then
        // 9.5, then 8.
        if (!(spinSpeed < peakSpeed && isAccelerating)) {
            isAccelerating = false;
            step = -1.5f;
        }
        // The step is added once per frame and not scaled by time; only the turn below uses
        // deltaTime.
        spinSpeed += step;
        if (spinSpeed > 0) {
            if (auto* table = SpinTable.get()) {
                // Clockwise about the wheel's own z, wherever its parents turn it.
                table->transform().Rotate(engine::Vector3::forward(),
                                          -(spinSpeed * runtime().time().deltaTime));
            }
        } else if (!isSpinDone) {
            Land();
        }
    }
    LoadingWait();
    ShowWait();
}

void LuckSpinUI::LoadingWait() {
    // The overlay belongs to the panel on show: doubling waits on the reward panel, an ad spin on
    // the wheel.
    const auto& overlay = Shown(RewardUI) ? LoadingDoubleGetObj : LoadingVideoUnlockObj;
    if (!IsLoadingAd) return;
    if (AdManager::IsRewardedAdReady()) {
        // Only the wait ends here. Unlike a gold shop row, the wheel does not ask for the ad again
        // by itself.
        ResetLoading();
        return;
    }
    SetActive(overlay, true);
    loadingTimer -= runtime().time().deltaTime;
    if (loadingTimer <= 0) {
        ResetLoading();
        TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    }
}

void LuckSpinUI::ShowWait() {
    // While the free button shows there is nothing to count down.
    if (!Shown(WatchBtn)) return;
    const int64_t now = Now();
    // A clock set back would leave a wait longer than an ad spin ever asks; it is
    // cut to the wait length, so the wheel is never locked for good.
    if (nextWatchAdTime - now > AdTime) {
        nextWatchAdTime = now + AdTime;
        DataUtil::SetString(kNextAdKey, std::to_string(nextWatchAdTime));
    }
    // Strictly less, to match the check in OnWatchVideoBtnPressed: on the last second the text
    // still reads "00 : 00" and the button refuses.
    if (nextWatchAdTime < now) {
        SetActive(HaveVideo, true);
        SetActive(ColdTime, false);
        SetActive(NoVideo, false);
        return;
    }
    SetActive(NoVideo, false);
    SetActive(HaveVideo, false);
    SetActive(ColdTime, true);
    coolDownSeconds = static_cast<int>(nextWatchAdTime - now);
    if (auto* t = CoodTimeText.get()) t->text = WaitText(coolDownSeconds);
}

void LuckSpinUI::OnRewardUIBtnPressed() {
    UmengManager::SendEvent(UmengEvent::btn_luck_spin_get_gold);
    if (auto* local = LocalDataManager::Instance()) local->ChangeGold(LandedCoins());
    EventManager::Send(ListenerType::ShowAddGoldEffect);
    // Hidden before the screen closes, so a doubling ad that completes late fails the check in
    // OnDoubleReward and does not pay a second time.
    SetActive(RewardUI, false);
    Hide();
}

void LuckSpinUI::OnRewardUIBtnDouble() {
    if (IsLoadingAd) return;
    UmengManager::SendEvent(UmengEvent::btn_luck_spin_double_gold);
    if (!AdManager::IsRewardedAdReady()) {
        ResetLoading();
        IsLoadingAd = true;
    }
    AdManager::ShowRewardVideo(VideoAdEnum::LUCK_SPIN_DOUBLE_GOLD);
}

void LuckSpinUI::OnDoubleReward(VideoAdEnum kind) {
    if (kind != VideoAdEnum::LUCK_SPIN_DOUBLE_GOLD) return;
    // Only a reward on show is doubled: a second complete pays nothing.
    if (!Shown(RewardUI)) return;
    // The plain amount has not been paid at this point, so twice the win is the whole payout: a
    // slot of 50 gives 100.
    if (auto* local = LocalDataManager::Instance()) local->ChangeGold(2 * LandedCoins());
    EventManager::Send(ListenerType::ShowAddGoldEffect);
    SetActive(RewardUI, false);
    ResetLoading();
    Hide();
}

void LuckSpinUI::OnCloseBtnPressed() {
    // Closing is refused while the wheel turns and while a reward waits, so a win cannot be lost
    // by closing.
    if (isSpinning || !Shown(SpinUI)) return;
    UmengManager::SendEvent(UmengEvent::btn_hide_luck_spin);
    ResetLoading();
    Hide();
}

void LuckSpinUI::OnBackKey() {
    // Back on the reward panel takes the plain reward instead of dropping it. On the wheel it acts
    // as the close button and does nothing during a spin.
    if (Shown(RewardUI))
        OnRewardUIBtnPressed();
    else
        OnCloseBtnPressed();
}

void RegisterLuckSpinScreen() {
    using namespace engine;
    UIManager::RegisterScreen("LuckSpinUI", [](Object& o) {
        auto* ui = o.AddComponent<LuckSpinUI>();
        ui->uiEnum = UIEnum::LuckSpinUI;
        Object& root = ui::Node(o, "root", {1000, 1400});
        ui->root = Handle<Object>(&root);
        Object& spin = ui::Node(root, "SpinUI", {1000, 1400});
        ui->SpinUI = Handle<Object>(&spin);
        // The slots are children of this node and turn with it. The pointer hangs under SpinUI and
        // stays in place.
        Object& table = ui::Node(spin, "SpinTable", {600, 600});
        ui->SpinTable = Handle<Object>(&table);
        // Eight slots round the wheel, the pointer above it.
        const int coins[] = {50, 100, 20, 200, 50, 30, 500, 80};
        for (int i = 0; i < 8; ++i) {
            Object& slot = ui::Node(table, "Slot" + std::to_string(i), {80, 80});
            const float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
            // Sine for x and cosine for y put slot 0 at the top and the rest clockwise: slot 2, at
            // 90 degrees, sits at (250, 0).
            slot.transform().localPosition = {250.0f * std::sin(a), 250.0f * std::cos(a), 0};
            auto* item = slot.AddComponent<SpinCoinsItem>();
            item->CoinsNum = coins[i];
            item->NumText = Handle<Text>(&ui::AddText(slot, "NumText", "", 32));
            ui->allrewards.push_back(Handle<Object>(&slot));
        }
        Object& pointer = ui::Node(spin, "Pointer", {40, 60});
        // 80 above slot 0, so the unturned wheel points at 50. A quarter turn clockwise brings
        // slot 6, worth 500, to the top.
        pointer.transform().localPosition = {0, 330, 0};
        ui->Pointer = Handle<Object>(&pointer);
        Button& free = ui::AddButton(spin, "FreeButton");
        free.onClick.Bind<&LuckSpinUI::OnFreeButtonPressed>(ui);
        ui->FreeButton = Handle<Object>(&free.gameObject());
        Button& watch = ui::AddButton(spin, "WatchBtn");
        watch.onClick.Bind<&LuckSpinUI::OnWatchVideoBtnPressed>(ui);
        ui->WatchBtn = Handle<Object>(&watch.gameObject());
        ui->HaveVideo = Handle<Object>(&ui::Node(watch.gameObject(), "HaveVideo", {60, 60}));
        Object& cold = ui::Node(watch.gameObject(), "ColdTime", {160, 60});
        ui->ColdTime = Handle<Object>(&cold);
        ui->CoodTimeText = Handle<Text>(&ui::AddText(cold, "CoodTimeText", "", 28));
        ui->NoVideo = Handle<Object>(&ui::Node(watch.gameObject(), "NoVideo", {60, 60}));
        ui::AddButton(spin, "CloseBtn").onClick.Bind<&LuckSpinUI::OnCloseBtnPressed>(ui);
        Object& loadSpin = ui::Node(spin, "LoadingVideoUnlockObj", {1000, 1400});
        ui->LoadingVideoUnlockObj = Handle<Object>(&loadSpin);
        // Both overlays and the reward panel start hidden; LoadingWait and Land bring them up.
        loadSpin.SetActive(false);
        Object& reward = ui::Node(root, "RewardUI", {1000, 1400});
        ui->RewardUI = Handle<Object>(&reward);
        ui->RewardUICoinsNumText = Handle<Text>(&ui::AddText(reward, "CoinsNumText", "", 48));
        ui::AddButton(reward, "GetBtn").onClick.Bind<&LuckSpinUI::OnRewardUIBtnPressed>(ui);
        ui::AddButton(reward, "DoubleBtn").onClick.Bind<&LuckSpinUI::OnRewardUIBtnDouble>(ui);
        Object& loadReward = ui::Node(reward, "LoadingDoubleGetObj", {1000, 1400});
        ui->LoadingDoubleGetObj = Handle<Object>(&loadReward);
        loadReward.SetActive(false);
        reward.SetActive(false);
    });
}
