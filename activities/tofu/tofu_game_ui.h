#pragma once
// The mini-game's start screen: the best score, the play, back and ranking buttons,
// and the pulse on the play button while no double gold runs.
#include "activities/tofu/tofu_panel.h"
#include "economy/sdk/video_ad_enum.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

class TofuGameUI : public TofuPanel {
  public:
    engine::Text* maxScore = nullptr;
    engine::Text* doubleEndTime = nullptr;
    engine::Object* doubleGoldBtn = nullptr;
    /// The pulse on the play button: playing, and the object it scales.
    bool scaleAnimationPlaying = false;
    engine::Object* scaleTarget = nullptr;
    engine::Object* goldIcon = nullptr;
    /// Seconds left of the try-double-gold animation; below 0 while it does not play.
    float addTryAnim = -1;
    static constexpr float kTryAnimSeconds = 1.0f;

    void OnClickPlayBtn();
    void OnClickBack();
    void OnRankingListBtnPressed();
    void OnClickAddDoubleGold();
    void Show();
    void Hide();
    void AddTryDoubleGoldAnim();
    void AddTryDoubleGoldAnimComplete();

  protected:
    void Update() override;
    bool TakesAds() const override { return true; }
    void RewardVideoComplete(VideoAdEnum kind) override;

  private:
    float pulseTime_ = 0;
};
