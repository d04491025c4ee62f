#pragma once
// What the stacking game's screens are built on: plain scene components that show
// and hide by turning their own object on and off (the screen manager of the app
// view does not know them). Their buttons act on the game; the video offers go
// through the ad manager and each screen acts only on the events of its own kind.
#include <string>

#include "activities/tofu/tofu_game.h"
#include "economy/sdk/video_ad_enum.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

/// What the screens share: showing by their own object, the game they act on, and
/// the rewarded-ad subscription made when they first run.
class TofuPanel : public engine::Component {
  public:
    bool IsShown() const;

  protected:
    void SetShown(bool shown);
    static tofu::TofuGame* Game();
    void Start() override { Subscribe(); }
    /// Subscribes the four ad handlers once (retried while there is no ad manager).
    void Subscribe();
    virtual bool TakesAds() const { return false; }
    virtual void RewardVideoComplete(VideoAdEnum) {}
    virtual void RewardVideoFail(VideoAdEnum) {}
    virtual void RewardVideoFailedDisplayed(VideoAdEnum) {}
    virtual void RewardVideoDiaplayed(VideoAdEnum) {}

  private:
    bool subscribed_ = false;
};

/// The 30 s wait overlay of a video button pressed while no ad is loaded.
class TofuAdWaitPanel : public TofuPanel {
  public:
    engine::Object* LoadingBg = nullptr;
    float adWaitTimer = 30;
    bool IsLoadingAd = false;
    void ResetLoading();

  protected:
    /// One frame of the wait: a loaded ad closes it (the user presses again); at the end
    /// the tip that there is no ad.
    void StepAdWait(float frameTime);
};

/// Small helpers of the screens; a missing text or object is left alone.
namespace tofu::panel {
/// The frame's time step of the runtime `c` runs in, seconds.
float FrameTime(const engine::Component& c);
void SetText(engine::Text* t, const std::string& s);
void SetActive(engine::Object* o, bool on);
}  // namespace tofu::panel
