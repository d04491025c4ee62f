#pragma once
// The stacking game's seven screens under one holder: `TofuUIUtil` builds them and
// follows the run: the screen the game is on shows, the others hide.
#include <cstddef>
#include <ostream>

#include "activities/tofu/tofu_game.h"
#include "activities/tofu/tofu_game_over_ui.h"
#include "activities/tofu/tofu_game_rank_ui.h"
#include "activities/tofu/tofu_game_ui.h"
#include "activities/tofu/tofu_gold_try_ui.h"
#include "activities/tofu/tofu_gold_ui.h"
#include "activities/tofu/tofu_playing_ui.h"
#include "activities/tofu/tofu_relive_ui.h"
#include "platform/engine/core/object.h"

class TofuUIUtil : public engine::Component {
  public:
    TofuGameUI* tofuGameUI = nullptr;
    TofuReliveUI* tofuReliveUI = nullptr;
    TofuPlayingUI* tofuPlayingUI = nullptr;
    TofuGoldUI* tofuGoldUI = nullptr;
    TofuGoldTryUI* tofuGoldTryUI = nullptr;
    TofuGameOverUI* tofuGameOverUI = nullptr;
    TofuGameRankUI* tofuGameRankUI = nullptr;

    /// Builds the screens under `parent` (hidden) and returns their holder.
    static TofuUIUtil* Build(engine::Object& parent);
    /// Brings the screens to the game's state at once (the frame does it too).
    void Sync();
    /// The shown screens and what they show, one line.
    void Describe(std::ostream& out) const;

  protected:
    void Update() override;

  private:
    bool synced_ = false;
    tofu::TofuScreen last_ = tofu::TofuScreen::Start;
    bool rankShown_ = false;
    size_t rankRowsSeen_ = static_cast<size_t>(-1);
    unsigned rankRevisionSeen_ = 0;
};
