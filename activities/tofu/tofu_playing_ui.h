#pragma once
// The mini-game's playing screen: the score, the points alert, the tap guide and the
// coin that flies to the gold bar.
#include "activities/tofu/tofu_panel.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

class TofuPlayingUI : public TofuPanel {
  public:
    engine::Text* score = nullptr;
    /// Seconds left of the points alert; below 0 when it does not play.
    float anim = -1;
    static constexpr float kAlertSeconds = 0.8f;
    engine::Text* alertText = nullptr;
    engine::Object* goldIcon = nullptr;
    engine::Object* goldPoint = nullptr;
    engine::Object* goldBar = nullptr;
    bool isFly = false;
    engine::Object* tofuGuide = nullptr;
    engine::Text* addGoldCount = nullptr;
    engine::Text* goldText = nullptr;
    int currentAddGoldCount = 0;

    void Show();
    void Hide();
    void ShowAlert(int addScore);
    void AddGold(int count);
    void AddGoldInvoke();
    void OnClickTofuGuide();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    int alertsSeen_ = 0;
};
