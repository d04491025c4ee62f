/*
 * Offers one skin for a rewarded video and grants it once the ad is reported complete. PreSetData
 * sets the offer, a tap copies it into videoFor_, and the reward handler grants that copy, so an
 * offer replaced while the ad plays does not change what the player gets.
 */
#include "economy/lucky/lucky_get_skin_ui.h"

#include <utility>

#include "activities/sound/music_manager.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/enum_name.h"

namespace {

void Build(engine::Object& o) {
    using namespace engine;
    auto* ui = o.AddComponent<LuckyGetSkinUI>();
    Object& panel = ui::Node(o, "root", {700, 700});
    ui->root = panel.handle();
    ui::AddText(panel, "Title", "Lucky!", 36).rectTransform().SetAnchoredPosition({0, 280});
    Image& icon = ui::AddImage(panel, "MainIcon", {240, 240});
    icon.rectTransform().SetAnchoredPosition({0, 80});
    ui->MainIcon = Handle<Image>(&icon);
    Text& name = ui::AddText(panel, "ItemName", "", 28);
    name.rectTransform().SetAnchoredPosition({0, -80});
    ui->ItemName = Handle<Text>(&name);
    Button& video = ui::AddButton(panel, "VideoGetBtn", {240, 80});
    video.rectTransform().SetAnchoredPosition({0, -200});
    ui::AddText(video.gameObject(), "Text", "Video", 28);
    video.onClick.Bind<&LuckyGetSkinUI::OnClickVideoGet>(ui);
    Button& close = ui::AddButton(panel, "CloseBtn", {80, 80});
    close.rectTransform().SetAnchoredPosition({300, 300});
    ui::AddText(close.gameObject(), "Text", "X", 28);
    close.onClick.Bind<&LuckyGetSkinUI::OnClickClose>(ui);
}

}  // namespace

void LuckyGetSkinUI::RegisterScreen() {
    UIManager::RegisterScreen("LuckyGetSkinUI", Build);
}

void LuckyGetSkinUI::PreSetData(std::shared_ptr<SkinDataItem> item) {
    offeredItem = std::move(item);
    // A null item clears the offer and leaves the picture and name untouched.
    if (!offeredItem) return;
    if (MainIcon) MainIcon->spriteName = offeredItem->skinImagePath;
    if (ItemName)
        ItemName->text = engine::EnumName(offeredItem->TypeEnum) + " " + offeredItem->name;
}

void LuckyGetSkinUI::OnInit() {
    UITween = true;
    // Subscribes at most once, however often OnInit runs; the flag is set only when the ad manager
    // exists, so a later call can still do it.
    if (AdManager::IsInit() && !subscribed_) {
        subscribed_ = true;
        AdManager::Instance()->RewardVideoComplete.Subscribe(
            this, [this](VideoAdEnum kind) { OnRewardVideoComplete(kind); });
    }
}

void LuckyGetSkinUI::OnShow() {
    UmengManager::SendEvent(UmengEvent::lucky_get_skin_show);
}

void LuckyGetSkinUI::OnClickVideoGet() {
    UmengManager::SendEvent(UmengEvent::lucky_get_skin_get_click);
    videoFor_ = offeredItem;
    AdManager::ShowRewardVideo(VideoAdEnum::LuckyGetSkin);
}

void LuckyGetSkinUI::OnRewardVideoComplete(VideoAdEnum kind) {
    if (kind != VideoAdEnum::LuckyGetSkin || !videoFor_) return;
    // Emptying videoFor_ before the grant makes each tap worth one skin: a repeated event finds
    // null and returns above.
    std::shared_ptr<SkinDataItem> item = std::exchange(videoFor_, nullptr);
    if (MusicManager::IsInit()) MusicManager::Instance()->PlayGold();
    UmengManager::SendEvent(UmengEvent::lucky_get_skin_get_success);
    SkinManager::Grant(item->TypeEnum, item->skinId);
    // Closes only if the granted skin is still the one on offer; a newer offer stays on the
    // screen.
    if (offeredItem == item) Hide();
}
