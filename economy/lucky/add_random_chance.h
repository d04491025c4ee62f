#pragma once
// The dialog that adds random-update chances (shown by the shop's random-outfit page
// when none are left): five for a rewarded video, or five for 100 gold. With no
// video ready it waits up to 30 s for one, then says there is none.
#include "economy/sdk/video_ad_enum.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId AddRanChance{"AddRanChance", 15};
}  // namespace UIEnum

class AddRandomChance : public BaseUI {
  public:
    static constexpr float kAdWaitSeconds = 30.0f;
    static constexpr int kGoldPrice = 100;
    static constexpr int kChances = 5;

    engine::Handle<engine::Object> LoadingBG;
    float adWaitTimer = kAdWaitSeconds;
    bool IsLoadingAd = false;

    AddRandomChance() { uiEnum = UIEnum::AddRanChance; }
    /// The dialog's screen, "AddRandomChance", built in code.
    static void RegisterScreen();

    void OnClickVideoGet();
    /// False (the gold shop asked for) when the gold does not cover the price.
    bool OnClickGoldBuy();
    void OnClickClose() { Hide(); }
    void OnRewardVideoComplete(VideoAdEnum kind);
    void ResetLoading();

  protected:
    void OnInit() override;
    void OnShow() override { ResetLoading(); }
    void OnHide() override { ResetLoading(); }
    void Update() override;

  private:
    bool subscribed_ = false;
};
