#pragma once
// The mini-game's ranking panel over the start screen, and its rows.
#include <cstddef>
#include <string>
#include <vector>

#include "activities/tofu/tofu_panel.h"
#include "activities/tofu/tofu_rank.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

/// One row of the ranking.
class RankItem : public engine::Component {
  public:
    std::vector<std::string> ThreeSprites{"RankMedal1", "RankMedal2", "RankMedal3"};
    engine::Image* ThreeRankImg = nullptr;
    int RankNum = 0;
    engine::Text* RankNumText = nullptr;
    engine::Image* HeadImg = nullptr;
    engine::Text *PlayerNameText = nullptr, *ScoreText = nullptr;
    tofu::RankData rankData;
    engine::Image* BgImg = nullptr;
    engine::Object* SelfBg = nullptr;

    /// Shows the row as the list's logic laid it out (rank, medal, colours, own row).
    void OnShow(const tofu::RankRow& row);
};

/// The ranking panel over the start screen: it shows while the list's logic says so,
/// with its loading indicator and one row per entry received.
class TofuGameRankUI : public TofuPanel {
  public:
    engine::Object* Content = nullptr;
    engine::Object* LoadImg = nullptr;

    void Show();
    void Hide();
    void OnBackBtnPressed();
    /// Copies the rows the list holds onto the row objects (new ones are added).
    void ShowGameRank(const std::vector<tofu::RankRow>& rows);
    size_t rowCount() const { return items_.size(); }
    const RankItem* item(size_t i) const { return items_[i].get(); }

  private:
    std::vector<engine::Handle<RankItem>> items_;
};
