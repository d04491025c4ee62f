/*
 * Runs the gold shop in the started app: the free gold reward and its flying coins, the row that
 * waits for an ad, the panel's size, the gold counter and the coin pool. Shop tests show the
 * screen and let frames pass before they look at its rows, while the counter and the pool are
 * built on bare objects. The static flag for the lock panel is shared by the whole process and
 * changes both rows and panel, so the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include "economy/gold/gold_shop_ui.h"
#include "economy/lucky/random_skin_lock_controller.h"
#include "tests/economy/gold/gold_fixture.h"

namespace {

class GoldShop : public GoldScreens {
  protected:
    AddGoldEffect* fx = nullptr;
    void SetUp() override {
        GoldScreens::SetUp();
        if (HasFatalFailure()) return;
        // The coin effect has to be up already, because a reward sends its coins there as soon as
        // it is paid.
        fx = &Screen<AddGoldEffect>(UIEnum::AddGoldEffect);
        ASSERT_TRUE(UIManager::isActive(UIEnum::AddGoldEffect));
    }
    void TearDown() override {
        // The flag is static and outlives the app of one test; left on, it would hide the rows in
        // the next.
        RandomSkinLockController::IsRandomSkinLockPanelShowing = false;
        GoldScreens::TearDown();
    }
    // Finds the row by its type, not its position, and also when it is hidden. Callers show the
    // shop first and let frames pass. Inside the loop, h is a row's handle and hides the fixture's
    // h.
    GoldShopItem* AdRow() {
        auto& shop = Screen<GoldShopUI>(UIEnum::GoldShopUI);
        for (auto& h : shop.rowObjects)
            if (auto* item = h.get()->GetComponent<GoldShopItem>();
                item->rowData.type == GoldShopEnum::BuyRewardAd)
                return item;
        return nullptr;
    }
};

TEST_F(GoldShop, AFreeGoldRewardPaysAHundredAndFliesTheCoinsToTheCounter) {
    UIManager::Instance()->Show(UIEnum::GoldShopUI);
    h.Frames(20);
    const int before = Gold();
    Reward(VideoAdEnum::SPIN);
    EXPECT_EQ(Gold(), before) << "another kind pays nothing here";
    fx->speed = 0;  // hold the coins where they start
    Reward(VideoAdEnum::FREE_GOLD);
    EXPECT_EQ(Gold(), before + 100);
    // One coin more than goldCount takes off.
    EXPECT_EQ(fx->ActiveCoins(), fx->goldCount + 1);
    const engine::Vector3 origin = fx->gameObject().transform().position();
    for (auto& c : fx->coins) {
        const engine::Vector3 p = c.get()->transform().position();
        // The offsets are full widths centred on the effect, so a coin may start at most half of
        // one to either side.
        EXPECT_LE(std::abs(p.x - origin.x), fx->maxOffsetX / 2);
        EXPECT_LE(std::abs(p.y - origin.y), fx->maxOffsetY / 2);
    }
    // Speed 1 covers the whole way in a single frame. A coin is put away on the frame after it
    // arrives, hence the two separate steps.
    fx->speed = 1;
    h.Frames(1);
    EXPECT_EQ(fx->ActiveCoins(), fx->goldCount + 1) << "at the target after one frame";
    h.Frames(1);
    EXPECT_EQ(fx->ActiveCoins(), 0) << "and gone on the next";
}

TEST_F(GoldShop, TwoTapsWithoutAnAdStartOneWaitThatEndsWithTheTip) {
    UIManager::Instance()->Show(UIEnum::GoldShopUI);
    h.Frames(20);
    GoldShopItem* row = AdRow();
    ASSERT_NE(row, nullptr);
    NewEvents();
    row->BuyGoldBuyAd();
    // The first tap has set IsLoadingAd, so this one must neither report the button again nor
    // start a second wait.
    row->BuyGoldBuyAd();
    auto events = NewEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "btn_gold_shop_video video"), 1);
    EXPECT_TRUE(row->IsLoadingAd);
    // Long enough to outlast the wait for an ad; both flags must then be down, or the row would
    // ignore further taps.
    h.Seconds(31);
    EXPECT_FALSE(row->IsLoadingAd);
    EXPECT_FALSE(row->waittingForADLoaded);
}

TEST_F(GoldShop, RowsHideUnderTheLockPanelAndComeBackOnReopening) {
    UIManager::Instance()->Show(UIEnum::GoldShopUI);
    h.Frames(20);
    RandomSkinLockController::IsRandomSkinLockPanelShowing = true;
    h.Frames(1);
    GoldShopItem* row = AdRow();
    EXPECT_FALSE(row->gameObject().activeSelf());
    UIManager::Instance()->Hide(UIEnum::GoldShopUI);
    h.Frames(20);
    // Cleared while the shop is hidden, so it is the reopening that brings the row back. The row
    // pointer stays good because the same objects are used again.
    RandomSkinLockController::IsRandomSkinLockPanelShowing = false;
    UIManager::Instance()->Show(UIEnum::GoldShopUI);
    h.Frames(20);
    EXPECT_TRUE(row->gameObject().activeSelf());
}

// The panel (the screen's root) is 600 by 840, or as tall as its rows plus 200 under
// the lock panel; the screen object itself is left as it is.
TEST_F(GoldShop, ThePanelsSizeIsSetOnItsRoot) {
    auto& shop = Screen<GoldShopUI>(UIEnum::GoldShopUI);
    UIManager::Instance()->Show(UIEnum::GoldShopUI);
    h.Frames(20);
    ASSERT_TRUE(shop.root);
    // Taken before the flag changes, to show later that only the root was resized.
    const engine::Vector2 own = engine::EnsureRect(shop.gameObject()).sizeDelta();
    auto size = [&] { return engine::EnsureRect(*shop.root.get()).sizeDelta(); };
    EXPECT_EQ(size().x, 600);
    EXPECT_EQ(size().y, 840);
    RandomSkinLockController::IsRandomSkinLockPanelShowing = true;
    h.Frames(1);
    EXPECT_EQ(size().y, engine::EnsureRect(*shop.content.get()).sizeDelta().y + 200);
    EXPECT_EQ(engine::EnsureRect(shop.gameObject()).sizeDelta().x, own.x);
    EXPECT_EQ(engine::EnsureRect(shop.gameObject()).sizeDelta().y, own.y);
}

TEST_F(GoldShop, TheCounterFollowsTheGoldEveryThirtiethFrame) {
    engine::Object* o = h.rt->CreateObject("Counter");
    auto* counter = o->AddComponent<GoldUtil>();
    counter->goldText = engine::Handle<engine::Text>(&engine::ui::AddText(*o, "goldText", "", 30));
    SetGold(1234);
    // Thirty frames contain one refresh wherever the counter stands in its cycle; fewer could miss
    // it.
    h.Frames(30);
    EXPECT_EQ(counter->goldText.get()->text, "1234");
}

TEST_F(GoldShop, ThePoolReusesAnInactiveCoinAndGrowsWhenAllAreOut) {
    engine::Object* o = h.rt->CreateObject("Pool");
    auto* pool = o->AddComponent<CoinsPoolManager>();
    // The pool holds its first five coins only after a frame has run.
    h.Frames(1);
    ASSERT_EQ(pool->coinPool.size(), 5u);
    std::vector<engine::Object*> out;
    // Five coins are handed out from stock, and the sixth finds none inactive, so the pool grows
    // to six.
    for (int i = 0; i < 6; ++i) out.push_back(pool->GetCoin());
    EXPECT_EQ(pool->coinPool.size(), 6u);
    // This is now the one inactive coin, so the next GetCoin must return this very object and not
    // make a seventh.
    pool->Recyele(out[2]);
    EXPECT_EQ(pool->GetCoin(), out[2]);
}

}  // namespace
