/*
 * Plays through buying food with gold, feeding her with it, claiming the daily reward and the coin
 * show that flies afterwards. The screens are opened in the started app and given frames to settle
 * before they are read or after they should have closed. Outcomes are read back from the gold
 * total and the stored keys, which the screens share, and from the event log. NewEvents is called
 * just before an action to discard what came earlier, so the next call returns that action's
 * events.
 */
#include <gtest/gtest.h>

#include "character/role_manager.h"
#include "economy/gold/buy_food_ui.h"
#include "economy/gold/daily_ui.h"
#include "economy/shop/skin_shop_ui.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "tests/economy/gold/gold_fixture.h"

namespace {

// Opens the food shop for a made-up food at 30 gold a portion and 250 a pack; its id 7001 gives
// the stock key "foodnum_7001".
class Food : public GoldScreens {
  protected:
    BuyFoodUI* food = nullptr;
    int refreshed = 0;
    void SetUp() override {
        GoldScreens::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before any screen is touched.
        if (HasFatalFailure()) return;
        SkinDataItem bread;
        bread.name = "Bread";
        bread.skinId = 7001;
        bread.gold = 30;
        bread.gold_10 = 250;
        food = &Screen<BuyFoodUI>(UIEnum::BuyFoodUI);
        // The food is handed over before Show, so the screen opens with its prices. The callback
        // counts how often a purchase reports back.
        food->PreSetData(bread, [this] { ++refreshed; });
        UIManager::Instance()->Show(UIEnum::BuyFoodUI);
        h.Frames(20);
    }
};

TEST_F(Food, ExactlyThePriceBuysAPortionAndLeavesNoGold) {
    EXPECT_EQ(food->GoldPrice.get()->text, "30");
    EXPECT_EQ(food->GoldPrice_10.get()->text, "250");
    SetGold(30);
    NewEvents();
    food->OnClickGoldBuy(1);
    // 30 - 30 = 0: having exactly the price is enough.
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(DataUtil::GetInt("foodnum_7001", 0), 1);
    EXPECT_EQ(refreshed, 1);
    auto events = NewEvents();
    EXPECT_EQ(events.front(), "btn_unlock_skin_gold Bread_1");
    // The button's event has to come first, but the unlock event may stand anywhere after it,
    // since other events can fall between.
    EXPECT_NE(std::find(events.begin(), events.end(), "unlock_skin_gold Bread_1"), events.end());
    h.Frames(20);
    EXPECT_FALSE(UIManager::isActive(UIEnum::BuyFoodUI));
}

TEST_F(Food, OneGoldShortOpensTheGoldShopAndChangesNothing) {
    // One below the pack price of 250. The exact list of events below also proves that no unlock
    // was reported.
    SetGold(249);
    NewEvents();
    food->OnClickGoldBuy(BuyFoodUI::kPackSize);
    EXPECT_EQ(Gold(), 249);
    EXPECT_EQ(DataUtil::GetInt("foodnum_7001", 0), 0);
    EXPECT_EQ(NewEvents(),
              (std::vector<std::string>{"btn_unlock_skin_gold Bread_10", "ui_show GoldShopUI"}));
    EXPECT_TRUE(UIManager::isActive(UIEnum::BuyFoodUI));
}

TEST_F(Food, ThePackAddsTheAmountTheButtonPasses) {
    SetGold(1000);
    // 6 is neither a single portion nor kPackSize, yet it is charged the pack price: 1000 - 250 =
    // 750, with 6 portions added.
    food->OnClickGoldBuy(6);
    EXPECT_EQ(DataUtil::GetInt("foodnum_7001", 0), 6);
    EXPECT_EQ(Gold(), 750);
}

// From the skin shop: a food item with no stock fills the food shop with itself;
// once bought, the next tap feeds her.
class FoodFromTheShop : public GoldScreens {};

TEST_F(FoodFromTheShop, AnEmptyStockSellsThatFoodAndWhatIsBoughtSheEats) {
    SkinManager* skins = SkinManager::Instance();
    auto* shop = UIManager::GetUI<SkinShopUI>(UIEnum::Shop);
    ASSERT_NE(shop, nullptr);
    const auto* foods = skins->data().getDatasByType(SkinTypeEnum::Food);
    ASSERT_NE(foods, nullptr);
    ASSERT_GE(foods->size(), 2u);
    // The second food, so a shop that always offered the first one would be caught.
    auto apple = (*foods)[1];
    const std::string key = BuyFoodUI::StockKey(apple->skinId);
    auto* food = &Screen<BuyFoodUI>(UIEnum::BuyFoodUI);
    shop->OnClickShowPage(6);
    h.Frames(5);
    shop->OnClickItem(SkinTypeEnum::Food, apple->skinId);
    h.Frames(20);
    ASSERT_TRUE(UIManager::isActive(UIEnum::BuyFoodUI));
    EXPECT_EQ(food->data.skinId, apple->skinId) << "the shop sells the food tapped";
    EXPECT_EQ(food->GoldPrice.get()->text, std::to_string(apple->gold));
    EXPECT_EQ(food->GoldPrice_10.get()->text, std::to_string(apple->gold_10));

    // Exactly one portion's price, so the gold ends at 0 and the stock at 1.
    SetGold(apple->gold);
    NewEvents();
    EXPECT_TRUE(Press(std::string(kCanvas) + "BuyFoodUI/root/BuyOneBtn"));
    EXPECT_EQ(NewEvents().front(), "btn_unlock_skin_gold " + apple->name + "_1");
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(DataUtil::GetInt(key, 0), 1);
    h.Frames(20);
    EXPECT_FALSE(UIManager::isActive(UIEnum::BuyFoodUI));

    Role* role = RoleManager::Instance()->mainRole();
    ASSERT_NE(role, nullptr);
    // Buying alone doesn't feed her; that takes the next tap.
    EXPECT_FALSE(role->isEatting());
    // The same tap that opened the food shop now finds a stock of 1, uses it up and closes the
    // page.
    shop->OnClickItem(SkinTypeEnum::Food, apple->skinId);
    h.Frames(10);
    EXPECT_TRUE(role->isEatting()) << "the portion bought is eaten";
    EXPECT_EQ(DataUtil::GetInt(key, 0), 0);
    EXPECT_FALSE(shop->pageOpen());
}

class Daily : public GoldScreens {
  protected:
    DailyUI* daily = nullptr;
    void Open() {
        // The default of 7 makes an installation with nothing stored look like a finished cycle,
        // so it opens on day 1. A stored 2 opens on day 3.
        UIManager::Instance()->Show(UIEnum::DailyUI, DataUtil::GetInt("LastDayNum", 7));
        h.Frames(20);
        daily = &Screen<DailyUI>(UIEnum::DailyUI);
    }
    // Counts the tiles marked as claimed; a tile whose mark is missing counts as unclaimed.
    int OkMarks() {
        int n = 0;
        for (int i = 0; i < 7; ++i) n += On(daily->Tile(i)->OK);
        return n;
    }
};

TEST_F(Daily, AFreshInstallationClaimsDayOneAndTheCycleStartsAgainAfterSeven) {
    Open();
    EXPECT_EQ(daily->Today, 1);
    EXPECT_EQ(OkMarks(), 0);
    const int before = Gold();
    Press(std::string(kCanvas) + "DailyUI/root/ClaimButton");
    daily->OnClaimButtonPerssed();  // a second tap takes nothing
    // Tiles count from 0, so day 1 pays the coins of tile 0, and only once despite the two claims.
    EXPECT_EQ(Gold(), before + daily->Tile(0)->coinsNum);
    EXPECT_EQ(DataUtil::GetInt("LastDayNum", 0), 1);
    EXPECT_EQ(DataUtil::GetInt("DailyShowIntersitial", 0), 1);
    EXPECT_EQ(DataUtil::GetInt("LsatClaimYear", 0), 2025);
    h.Seconds(1);
    EXPECT_FALSE(UIManager::isActive(UIEnum::DailyUI)) << "hidden half a second later";

    // After day seven the next opening is day 1 again, with all seven marks cleared.
    DataUtil::SetInt("LastDayNum", 7);
    Open();
    EXPECT_EQ(daily->Today, 1);
    EXPECT_EQ(OkMarks(), 0);
}

TEST_F(Daily, TheDoubleRewardPaysTwiceOnceAndTheControllerShowsNothing) {
    DataUtil::SetInt("LastDayNum", 2);
    Open();
    EXPECT_EQ(daily->Today, 3);
    EXPECT_EQ(OkMarks(), 2);
    const int before = Gold();
    Reward(VideoAdEnum::SIGN_DOUBLE_GOLD);
    // The same reward is raised again and must add nothing: the total is twice the coins of tile
    // 2, which is day 3, and not four times.
    Reward(VideoAdEnum::SIGN_DOUBLE_GOLD);
    EXPECT_EQ(Gold(), before + 2 * daily->Tile(2)->coinsNum);
    EXPECT_EQ(DataUtil::GetInt("LastDayNum", 0), 3);
    // Lets the claimed screen hide itself, so the check below is about the controller alone.
    h.Seconds(1);

    // Even with a last claim this long ago, ShowDailyUI opens nothing and leaves the stored year
    // alone.
    DataUtil::SetInt("LsatClaimYear", 1999);
    DailyUIController::Instance()->ShowDailyUI();
    h.Frames(20);
    EXPECT_FALSE(UIManager::isActive(UIEnum::DailyUI));
    EXPECT_EQ(DataUtil::GetInt("LsatClaimYear", 0), 1999);
}

TEST_F(Daily, TheCoinShowFliesReportsItsCoinsAndIsGone) {
    int reported = 0;
    EventManager::On(ListenerType::GetFreeCoins, EventCallBack<int>([&](int n) { reported = n; }));
    engine::Object* parent = h.rt->CreateObject("ShowParent");
    engine::Object* o = h.rt->Instantiate("PiggyShow", parent);
    auto* show = o->GetComponent<PiggyShow>();
    show->StartShow(25, {0, 0, 0});
    EXPECT_EQ(show->Num.get()->text, "+25");
    // The coins are reported within 1.1 seconds, and the object is gone by 3.3. The show pointer
    // must not be used after that.
    h.Seconds(1.1);
    EXPECT_EQ(reported, 25);
    h.Seconds(2.2);
    EXPECT_EQ(h.rt->Find("ShowParent/PiggyShow"), nullptr);
}

}  // namespace
