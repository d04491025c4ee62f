#pragma once
// The gold wheel: one free spin per installation, then a spin per rewarded ad with
// a wait between ad spins. The wheel speeds up to a random peak, coasts to rest,
// and the slot nearest to the fixed pointer wins; the amount is collected once, or
// twice after another rewarded ad.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/sdk/video_ad_enum.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId LuckSpinUI{"LuckSpinUI", 11};
}  // namespace UIEnum

/// One slot of the wheel.
class SpinCoinsItem : public engine::Component {
  public:
    int CoinsNum = 0;
    engine::Handle<engine::Text> NumText;
    void Refresh();

  protected:
    void Start() override { Refresh(); }
};

class LuckSpinUI : public BaseUI {
  public:
    static constexpr float kStartSpeed = 50;
    static constexpr float kMinPeak = 200;
    static constexpr float kMaxPeak = 300;
    static constexpr float kAdWait = 30;

    engine::Handle<engine::Object> Pointer, SpinTable;
    std::vector<engine::Handle<engine::Object>> allrewards;
    bool isSpinning = false;
    float spinSpeed = kStartSpeed;
    float peakSpeed = 0;
    bool isAccelerating = false;
    bool isSpinDone = false;
    engine::Handle<engine::Object> WatchBtn, FreeButton;
    engine::Handle<engine::Object> landedSlot;
    engine::Handle<engine::Object> SpinUI, RewardUI;
    engine::Handle<engine::Text> RewardUICoinsNumText;
    engine::Handle<engine::Object> HaveVideo, ColdTime, NoVideo;
    engine::Handle<engine::Text> CoodTimeText;
    int64_t nextWatchAdTime = 0;
    int coolDownSeconds = 0;
    int AdTime = 300;
    engine::Handle<engine::Object> LoadingVideoUnlockObj, LoadingDoubleGetObj;
    float loadingTimer = kAdWait;
    bool IsLoadingAd = false;

    void InitData(int data) override;
    void OnFreeButtonPressed();
    void OnWatchVideoBtnPressed();
    void OnRewardUIBtnPressed();
    void OnRewardUIBtnDouble();
    void OnCloseBtnPressed();
    /// Collects a shown reward; refuses while the wheel spins; else closes.
    void OnBackKey() override;

    /// The slot nearest to the pointer (ties go to the later slot), or null.
    engine::Object* NearestSlot() const;
    /// The gold of the winning slot of the last spin (0 before any).
    int LandedCoins() const;
    /// "mm : ss" of a wait in seconds.
    static std::string WaitText(int seconds);
    /// Unix seconds on the UTC clock.
    int64_t Now() const;

  protected:
    void OnInit() override;
    void OnShow() override;
    void Start() override;
    void Update() override;

  private:
    void Spin();
    void ResetLoading();
    void OnSpinReward(VideoAdEnum kind);
    void OnDoubleReward(VideoAdEnum kind);
    void LoadingWait();
    void ShowWait();
    void Land();
};

/// Registers the wheel's screen.
void RegisterLuckSpinScreen();
