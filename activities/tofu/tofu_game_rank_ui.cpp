/*
 * Draws the ranking rows that the list's logic has already laid out, and shows or hides their
 * panel. ShowGameRank keeps one row object per index, creating it on first need and refilling it
 * through OnShow on later lists. Because rows are reused, OnShow has to overwrite what the
 * previous entry left behind.
 */
#include "activities/tofu/tofu_game_rank_ui.h"

#include "activities/tofu/tofu_manager.h"
#include "framework/core/analytics.h"
#include "framework/ui/ui_manager.h"
#include "tools/chat/chat_screens.h"

using tofu::panel::SetActive;
using tofu::panel::SetText;

void RankItem::OnShow(const tofu::RankRow& row) {
    rankData = row.rankData;
    if (ThreeRankImg) {
        // A negative medal means no medal. Medals 0 to 2 pick the three sprites in order, and the
        // size check keeps a larger value from indexing past them.
        ThreeRankImg->gameObject().SetActive(row.medal >= 0);
        if (row.medal >= 0 && static_cast<size_t>(row.medal) < ThreeSprites.size())
            ThreeRankImg->spriteName = ThreeSprites[static_cast<size_t>(row.medal)];
    }
    if (BgImg) BgImg->color = row.bg;
    RankNum = row.RankNum;
    SetText(RankNumText, row.RankNumText);
    // The chat entry screen's head pictures; a head that is not a decimal number shows none.
    if (HeadImg) {
        std::string sprite;
        if (auto* entry = UIManager::GetUI<ChatBeforeUI>(UIEnum::ChatBeforeUI);
            entry && row.headIndex >= 0)
            sprite = entry->GetSpriteByIndex(row.headIndex);
        // Assigned even when no head was found, so a reused row does not keep the previous
        // player's picture.
        HeadImg->spriteName = sprite;
    }
    SetText(PlayerNameText, row.PlayerNameText);
    SetText(ScoreText, row.ScoreText);
    SetActive(SelfBg, row.SelfBg);
}

void TofuGameRankUI::Show() {
    Analytics().SendEvent("ui_show", "TofuGameRankUI");
    if (Content) Content->transform().localPosition.y = 0;  // the list from its top
    SetShown(true);
}

void TofuGameRankUI::Hide() {
    Analytics().SendEvent("ui_hide", "TofuGameRankUI");
    SetShown(false);
}

void TofuGameRankUI::OnBackBtnPressed() {
    // The manager's rank state is closed along with this panel, since the back key reads its shown
    // flag.
    if (TofuManager* m = TofuManager::Instance()) m->rank.Hide();
    Hide();
}

void TofuGameRankUI::ShowGameRank(const std::vector<tofu::RankRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        // Content must be set before the list first grows, as new rows are built directly under
        // it.
        if (i >= items_.size()) {
            engine::Object& o =
                engine::ui::Node(*Content, "RankItem" + std::to_string(i), {600, 90});
            auto* item = o.AddComponent<RankItem>();
            item->BgImg = &engine::ui::AddImage(o, "Bg", {600, 90});
            item->ThreeRankImg = &engine::ui::AddImage(o, "Medal", {60, 60});
            item->RankNumText = &engine::ui::AddText(o, "RankNum");
            item->HeadImg = &engine::ui::AddImage(o, "Head", {70, 70});
            item->PlayerNameText = &engine::ui::AddText(o, "Name");
            item->ScoreText = &engine::ui::AddText(o, "Score");
            item->SelfBg = &engine::ui::Node(o, "SelfBg", {600, 90});
            items_.emplace_back(item);
        }
        if (RankItem* item = items_[i].get()) item->OnShow(rows[i]);
    }
}
