/*
 * Declares a panel that takes reward videos and routes their completion through
 * RewardVideoComplete to OnGetDoubleGOld, where the kind is checked.
 */
#pragma once
// The mini-game's result screen: the run's score and gold, taken once, or doubled by a
// video.
#include "activities/tofu/tofu_panel.h"
#include "economy/sdk/video_ad_enum.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

class TofuGameOverUI : public TofuAdWaitPanel {
  public:
    engine::Text *curScoreText = nullptr, *maxScoreText = nullptr, *curGoldText = nullptr,
                 *doubleGoldText = nullptr;
    engine::Object *doubleBtn = nullptr, *normalBtn = nullptr;
    engine::Text* localGoldCount = nullptr;
    // Both amounts are set by SetData, 15 gold giving 15 and 30. A claim passes the game only a
    // flag, so changing them does not change what is paid.
    int normalGold = 0;
    int doubleGold = 0;

    void SetData(int gold, int curScore, int maxScore);
    void OnClickNormalGet();
    void OnClickDoubleGet();
    void OnClickClose();
    void Hide();
    void OnGetDoubleGOld(VideoAdEnum kind);

  protected:
    void Update() override;
    bool TakesAds() const override { return true; }
    void RewardVideoComplete(VideoAdEnum kind) override { OnGetDoubleGOld(kind); }
};
