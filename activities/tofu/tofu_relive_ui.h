#pragma once
// The mini-game's relive screen: the countdown's digit, the video that buys another
// life, and the close button that shows after two seconds.
#include <cstddef>
#include <string>
#include <vector>

#include "activities/tofu/tofu_panel.h"
#include "economy/sdk/video_ad_enum.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

class TofuReliveUI : public TofuAdWaitPanel {
  public:
    engine::Image* endTime = nullptr;
    std::vector<std::string> timeSprites;  // entry n shows the digit n
    float reliveEndTime = 0;
    bool isCounting = false;
    bool isWatchingAd = false;
    engine::Object* closeBtn = nullptr;
    int finishScore = 0;

    void Show(int finishscore);
    void Hide();
    void OnClickRelive();
    void OnClickHide();
    void OnResetGame();
    void ShowCloseBtn();
    /// The digit the countdown shows.
    int digit() const;

  protected:
    void Update() override;
    bool TakesAds() const override { return true; }
    void RewardVideoComplete(VideoAdEnum kind) override;
    void RewardVideoFail(VideoAdEnum kind) override;

  private:
    void SetDigit(size_t index);
    int digit_ = -1;
};
