#pragma once
// The food shop: one portion or a pack of a food item, bought with gold and added
// to its stock ("foodnum_" + the item's id), which the skin shop's item eats from.
#include <functional>
#include <string>

#include "economy/catalogue/skin_types.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId BuyFoodUI{"BuyFoodUI", 23};
}  // namespace UIEnum

class BuyFoodUI : public BaseUI {
  public:
    static constexpr int kPackSize = 10;
    engine::Handle<engine::Text> GoldPrice, GoldPrice_10;
    engine::Handle<engine::Image> MainImg;
    SkinDataItem data;
    bool hasData = false;
    /// Asks the shop item that opened the screen to refresh its stock text.
    std::function<void()> updateCurNumText;

    void PreSetData(const SkinDataItem& item, std::function<void()> refreshStock = {});
    void OnClickGoldBuy(int num);
    void OnClickBuyOne() { OnClickGoldBuy(1); }
    void OnClickBuyPack() { OnClickGoldBuy(kPackSize); }
    void OnClickClose() { Hide(); }
    static std::string StockKey(int skinId) { return "foodnum_" + std::to_string(skinId); }

  protected:
    void OnInit() override {}
};

void RegisterBuyFoodScreen();
