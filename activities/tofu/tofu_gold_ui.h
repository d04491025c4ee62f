#pragma once
// The mini-game's gold offer: a video for double gold before the run, or close and play.
#include "activities/tofu/tofu_panel.h"
#include "economy/sdk/video_ad_enum.h"
#include "platform/engine/core/object.h"

class TofuGoldUI : public TofuPanel {
  public:
    engine::Object* closeBtn = nullptr;

    void Show();
    void Hide();
    void ShowCloseBtn();
    void OnClickVideo();
    void OnClickHide();

  protected:
    bool TakesAds() const override { return true; }
    void RewardVideoComplete(VideoAdEnum kind) override;
};
