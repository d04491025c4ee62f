/*
 * Sells a food item for gold and adds the bought portions to its saved stock. PreSetData must
 * supply the item before a purchase can work; both buy buttons then lead to OnClickGoldBuy, which
 * either spends the gold, saves the stock and hides the screen, or opens the gold shop.
 */
#include "economy/gold/buy_food_ui.h"

#include "activities/sound/music_manager.h"
#include "economy/gold/gold_links.h"
#include "economy/gold/gold_shop_ui.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/ui/ui_manager.h"

// The item is copied, so the screen doesn't depend on the caller's object. A call without
// refreshStock also clears the callback of the previous item.
void BuyFoodUI::PreSetData(const SkinDataItem& item, std::function<void()> refreshStock) {
    data = item;
    hasData = true;
    updateCurNumText = std::move(refreshStock);
    if (auto* t = GoldPrice.get()) t->text = std::to_string(item.gold);
    if (auto* t = GoldPrice_10.get()) t->text = std::to_string(item.gold_10);
    if (auto* img = MainImg.get()) {
        img->spriteName = item.skinImagePath;
        img->SetNativeSize();
    }
}

void BuyFoodUI::OnClickGoldBuy(int num) {
    if (!hasData || num <= 0) return;
    // The pack has its own price: 10 portions cost gold_10, not ten times gold.
    const int price = num == 1 ? data.gold : data.gold_10;
    const std::string value = data.name + "_" + std::to_string(num);
    // Sent before the balance check, so it also counts taps that end in the gold shop;
    // unlock_skin_gold counts completed purchases.
    UmengManager::SendEvent(UmengEvent::btn_unlock_skin_gold, value);
    auto* local = LocalDataManager::Instance();
    if (!local || local->gold < price) {
        if (auto* ui = UIManager::Instance()) ui->Show(UIEnum::GoldShopUI);
        return;
    }
    if (auto* music = MusicManager::Instance()) music->PlayGold();
    local->ChangeGold(-price);
    Service<IGoldLinks>::Get().HideSpeechBubble();
    UmengManager::SendEvent(UmengEvent::unlock_skin_gold, value);
    const std::string key = StockKey(data.skinId);
    // The stock is saved before the callback runs, so a refresh that reads it sees the new total:
    // 3 in stock and a pack give 13.
    DataUtil::SetInt(key, DataUtil::GetInt(key, 0) + num);
    if (updateCurNumText) updateCurNumText();
    Hide();
}

void RegisterBuyFoodScreen() {
    using namespace engine;
    UIManager::RegisterScreen("BuyFoodUI", [](Object& o) {
        auto* ui = o.AddComponent<BuyFoodUI>();
        ui->uiEnum = UIEnum::BuyFoodUI;
        Object& root = ui::Node(o, "root", {800, 900});
        ui->root = Handle<Object>(&root);
        ui->MainImg = Handle<Image>(&ui::AddImage(root, "MainImg", {300, 300}));
        Button& one = ui::AddButton(root, "BuyOneBtn");
        one.onClick.Bind<&BuyFoodUI::OnClickBuyOne>(ui);
        ui->GoldPrice = Handle<Text>(&ui::AddText(one.gameObject(), "GoldPrice", "", 30));
        Button& pack = ui::AddButton(root, "BuyPackBtn");
        pack.onClick.Bind<&BuyFoodUI::OnClickBuyPack>(ui);
        ui->GoldPrice_10 = Handle<Text>(&ui::AddText(pack.gameObject(), "GoldPrice_10", "", 30));
        ui::AddButton(root, "CloseBtn").onClick.Bind<&BuyFoodUI::OnClickClose>(ui);
    });
}
