#pragma once
// The mini-game's gold trial: try double gold for this run.
#include "activities/tofu/tofu_panel.h"

class TofuGoldTryUI : public TofuPanel {
  public:
    void Show();
    void Hide();
    void OnClickTry();
};
