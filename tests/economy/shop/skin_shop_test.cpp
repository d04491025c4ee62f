// The skin shop's pages and the lucky offer, and the unlock dialog's gold and video
// payments, on her dressed model in a fresh app instance.
#include <algorithm>
#include <cmath>

#include "economy/lucky/lucky_get_skin_ui.h"
#include "economy/sdk/ad_manager.h"
#include "economy/shop/buy_skin_ui.h"
#include "economy/shop/skin_editor_ui.h"
#include "economy/shop/skin_shop_ui.h"
#include "framework/core/ar_event.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/scene/input.h"
#include "tests/economy/skin_fixture.h"

namespace {

class ShopTest : public SkinFixture {
  protected:
    ShopTest() {
        engine::Object* o = rt.CreateObject("Shop");
        shop = o->AddComponent<SkinShopUI>();
        dialog = rt.CreateObject("BuySkin")->AddComponent<BuySkinUI>();
        local = LocalDataManager::Instance();
        SkinManager::isUIShow = false;
    }
    /// A catalogue item of `kind` not yet in its unlock list.
    std::shared_ptr<SkinDataItem> LockedItem(SkinTypeEnum kind) {
        auto& ids = local->GetUnlockIdsByType(kind);
        for (auto& item : *skins->data().getDatasByType(kind))
            if (std::find(ids.begin(), ids.end(), item->skinId) == ids.end()) return item;
        return nullptr;
    }
    void PassLock() {
        for (int i = 0; i < 20; ++i) Frame();
    }
    SkinShopUI* shop = nullptr;
    BuySkinUI* dialog = nullptr;
    LocalDataManager* local = nullptr;
};

TEST_F(ShopTest, OpeningPagesSendsIdleOnceAndTheLockIgnoresASecondTap) {
    shop->OnClickShowPage(1);
    EXPECT_TRUE(shop->pageOpen());
    EXPECT_TRUE(SkinManager::isUIShow);
    EXPECT_FALSE(shop->buttonsLeftShown);  // a right page hides the left column
    shop->OnClickShowPage(2);              // within the lock
    EXPECT_EQ(shop->curPage, 1);
    PassLock();
    shop->OnClickShowPage(2);
    EXPECT_EQ(shop->curPage, 2);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "RoleEvent.Idle(9999)"), 1);
    PassLock();
    shop->OnClickClose(0.2f);
    EXPECT_FALSE(shop->pageOpen());
    EXPECT_FALSE(SkinManager::isUIShow);
    EXPECT_TRUE(shop->buttonsLeftShown && shop->buttonsRightShown);
}

TEST_F(ShopTest, TheRandomOutfitPageNeedsAChance) {
    local->RandomUpdateChance = 0;
    shop->OnClickShowPage(6);
    EXPECT_FALSE(shop->pageOpen());
    PassLock();
    local->RandomUpdateChance = 3;
    shop->OnClickShowPage(6);
    EXPECT_TRUE(shop->pageOpen());
}

TEST_F(ShopTest, TheLuckyOfferFollowsTheDrawAndTheAdAndOffersOnlyLockedItems) {
    struct Case {
        bool adReady;
        int draw;
        bool offered;
    };
    for (Case c :
         {Case{false, 0, false}, Case{true, 1, false}, Case{true, 2, false}, Case{true, 0, true}}) {
        AdManager::SetRewardedAdReady(c.adReady);
        int calls = 0;
        shop->randomRange = [&](int min, int) { return calls++ == 0 ? c.draw : min; };
        shop->lastLuckyOffer = nullptr;
        shop->UpdateSkin();
        ASSERT_EQ(AdManager::IsRewardedAdReady(), c.adReady);
        EXPECT_EQ(shop->lastLuckyOffer != nullptr, c.offered) << c.draw;
        if (auto item = shop->lastLuckyOffer) {
            auto& ids = local->GetUnlockIdsByType(item->TypeEnum);
            EXPECT_EQ(std::find(ids.begin(), ids.end(), item->skinId), ids.end());
        }
    }
}

TEST_F(ShopTest, WithEverySkinUnlockedThereIsNoLuckyOffer) {
    AdManager::SetRewardedAdReady(true);
    ASSERT_TRUE(AdManager::IsRewardedAdReady());
    for (SkinTypeEnum kind : {SkinTypeEnum::Accessory, SkinTypeEnum::Hair, SkinTypeEnum::Clothes,
                              SkinTypeEnum::Shoes}) {
        for (auto& item : *skins->data().getDatasByType(kind)) local->Unlock(kind, item->skinId);
    }
    shop->randomRange = [](int min, int) { return min; };
    shop->UpdateSkin();
    EXPECT_EQ(shop->lastLuckyOffer, nullptr);
}

TEST_F(ShopTest, WhileSheIsAwayAPageTapShakesAndOpensNothing) {
    role->ChangeState(RoleState::Leave);
    ASSERT_TRUE(role->isLeave());
    shop->OnClickShowPage(3);
    EXPECT_FALSE(shop->pageOpen());
    EXPECT_TRUE(Sent("RoleEvent.Shake(9999)"));
    EXPECT_TRUE(shop->inputLocked);
}

TEST_F(ShopTest, SwitchingToTheWallpaperClosesAtOnce) {
    shop->OnClickShowPage(1);
    shop->ForceClose();
    EXPECT_FALSE(shop->pageOpen());
    EXPECT_FALSE(shop->inputLocked);
}

TEST_F(ShopTest, TappingItemsSelectsFeedsAndActs) {
    shop->OnClickShowPage(1);
    auto hair = (*skins->data().getDatasByType(SkinTypeEnum::Hair)).back();
    shop->OnClickItem(SkinTypeEnum::Hair, hair->skinId);
    EXPECT_EQ(skins->GetCurUseSkinId(SkinTypeEnum::Hair), hair->skinId);
    EXPECT_TRUE(shop->pageOpen());  // a worn item keeps the shop open

    auto foods = *skins->data().getDatasByType(SkinTypeEnum::Food);
    auto bread =
        std::find_if(foods.begin(), foods.end(), [](auto& f) { return f->name == "Bread"; });
    ASSERT_NE(bread, foods.end());
    const std::string key = "foodnum_" + std::to_string((*bread)->skinId);
    DataUtil::SetInt(key, 2);
    sent.clear();
    shop->OnClickItem(SkinTypeEnum::Food, (*bread)->skinId);
    EXPECT_EQ(DataUtil::GetInt(key, 0), 1);
    EXPECT_FALSE(shop->pageOpen());
    EXPECT_TRUE(Sent("RoleEvent.EatBread(9999)"));
    DataUtil::SetInt(key, 0);
    sent.clear();
    shop->OnClickItem(SkinTypeEnum::Food, (*bread)->skinId);
    EXPECT_EQ(DataUtil::GetInt(key, 0), 0);
    EXPECT_FALSE(Sent("RoleEvent.EatBread(9999)"));
}

TEST_F(ShopTest, GoldBuysOnlyWhatItCoversAndNeverChargesTwice) {
    auto item = LockedItem(SkinTypeEnum::Hair);
    ASSERT_NE(item, nullptr);
    item->gold = 50;
    local->ChangeGold(-local->gold);
    local->ChangeGold(49);
    dialog->PreSetData(item);
    dialog->OnClickGoldBuy();
    EXPECT_EQ(local->gold, 49);
    EXPECT_FALSE(BuySkinUI::IsStoredUnlock(item->TypeEnum, item->skinId));
    local->ChangeGold(1);
    dialog->OnClickGoldBuy();
    EXPECT_EQ(local->gold, 0);
    EXPECT_TRUE(BuySkinUI::IsStoredUnlock(item->TypeEnum, item->skinId));
    EXPECT_EQ(skins->GetCurUseSkinId(SkinTypeEnum::Hair), item->skinId);
    local->ChangeGold(100);
    dialog->OnClickGoldBuy();  // already unlocked: nothing taken
    EXPECT_EQ(local->gold, 100);
}

TEST_F(ShopTest, AVideoRewardGoesToTheItemThatAskedAndTwoUnlockAnOutfit) {
    auto hair = LockedItem(SkinTypeEnum::Hair);
    auto bg = LockedItem(SkinTypeEnum::BackgroundNew);
    ASSERT_NE(hair, nullptr);
    dialog->PreSetData(hair);
    EXPECT_EQ(dialog->GetNumText ? dialog->GetNumText->text : "0/2", "0/2");
    dialog->OnClickVideoGet();
    if (bg) dialog->PreSetData(bg);  // the dialog moved on before the reward came
    dialog->OnRewardVideoComplete(VideoAdEnum::UNLOCK_SKIN);
    EXPECT_EQ(BuySkinUI::GetSkinItemNum(SkinTypeEnum::Hair, hair->skinId), 1);
    if (bg) {
        EXPECT_EQ(BuySkinUI::GetSkinItemNum(SkinTypeEnum::BackgroundNew, bg->skinId), 0);
        EXPECT_FALSE(BuySkinUI::IsStoredUnlock(bg->TypeEnum, bg->skinId));
    }
    dialog->OnRewardVideoComplete(VideoAdEnum::UNLOCK_SKIN);  // nobody asked: nothing
    EXPECT_EQ(BuySkinUI::GetSkinItemNum(SkinTypeEnum::Hair, hair->skinId), 1);
    dialog->ResetLoading();  // as when the dialog shows again
    dialog->PreSetData(hair);
    dialog->OnClickVideoGet();
    dialog->OnRewardVideoComplete(VideoAdEnum::SPIN);  // another kind's reward
    EXPECT_FALSE(BuySkinUI::IsStoredUnlock(hair->TypeEnum, hair->skinId));
    dialog->OnRewardVideoComplete(VideoAdEnum::UNLOCK_SKIN);
    EXPECT_TRUE(BuySkinUI::IsStoredUnlock(hair->TypeEnum, hair->skinId));
}

// A page slides to its edge in 0.2 s, linearly; closing slides it 600 pixels past
// the edge in the given time, and only then are the controls faded out and the
// page put away. A close of 0 s puts it there at once.
TEST_F(ShopTest, PagesSlideInToTheirEdgeAndOutPastIt) {
    const float w = static_cast<float>(engine::Screen::width());
    SkinShopPage& right = shop->pageList[1];
    shop->OnClickShowPage(1);
    ASSERT_TRUE(right.obj);
    EXPECT_TRUE(right.obj->activeSelf());
    EXPECT_FLOAT_EQ(right.x(), w + 600);  // a slide starts in the next frame
    const int frames = static_cast<int>(std::lround(SkinShopPage::kShowSeconds / kDt));
    for (int i = 0; i < frames / 2 + 1; ++i) Frame();
    EXPECT_TRUE(right.sliding());
    EXPECT_NEAR(right.x(), w + 10 + 590.0f / 2, 590.0f / frames + 1);  // linear: half-way
    for (int i = 0; i < frames; ++i) Frame();
    EXPECT_FALSE(right.sliding());
    EXPECT_FLOAT_EQ(right.x(), w + 10);

    PassLock();
    shop->OnClickClose(0.5f);
    EXPECT_FALSE(shop->pageOpen());
    EXPECT_FLOAT_EQ(shop->canvasOpacity, 1);  // faded out only at the slide's end
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(right.sliding());
    EXPECT_TRUE(right.obj->activeSelf());
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FLOAT_EQ(right.x(), w + 600);
    EXPECT_FLOAT_EQ(shop->canvasOpacity, 0);
    EXPECT_FALSE(right.obj->activeSelf());

    // A left page comes in to 0 and a close of 0 s sends it to -600 at once.
    SkinShopPage& left = shop->pageList[7];
    shop->OnClickShowPage(7);
    for (int i = 0; i < frames + 2; ++i) Frame();
    EXPECT_FLOAT_EQ(left.x(), 0);
    EXPECT_FALSE(shop->buttonsRightShown);
    PassLock();
    shop->OnClickClose(0);
    EXPECT_FLOAT_EQ(left.x(), -600);
    EXPECT_FLOAT_EQ(shop->canvasOpacity, 0);
    EXPECT_FALSE(left.obj->activeSelf());
}

// The offer's video unlocks the item, stores it in its kind's list (so it is never
// offered again) and puts it on; another kind's reward, or one nobody asked for,
// does nothing.
TEST_F(ShopTest, TheLuckyOffersVideoUnlocksAndWearsTheItem) {
    auto* offer = rt.CreateObject("LuckyGetSkin")->AddComponent<LuckyGetSkinUI>();
    auto hair = LockedItem(SkinTypeEnum::Hair);
    ASSERT_NE(hair, nullptr);
    offer->PreSetData(hair);
    offer->OnRewardVideoComplete(VideoAdEnum::LuckyGetSkin);  // not asked for yet
    EXPECT_FALSE(BuySkinUI::IsStoredUnlock(hair->TypeEnum, hair->skinId));
    offer->OnClickVideoGet();
    offer->OnRewardVideoComplete(VideoAdEnum::UNLOCK_SKIN);
    EXPECT_FALSE(BuySkinUI::IsStoredUnlock(hair->TypeEnum, hair->skinId));
    sent.clear();
    offer->OnRewardVideoComplete(VideoAdEnum::LuckyGetSkin);
    EXPECT_TRUE(BuySkinUI::IsStoredUnlock(hair->TypeEnum, hair->skinId));
    EXPECT_EQ(skins->GetCurUseSkinId(SkinTypeEnum::Hair), hair->skinId);
    EXPECT_TRUE(Sent("RoleEvent.BuyNewSkin(Hair)"));
    // Stored: a fresh read of the record still holds it.
    local->ReadData();
    auto& ids = local->GetUnlockIdsByType(SkinTypeEnum::Hair);
    EXPECT_NE(std::find(ids.begin(), ids.end(), hair->skinId), ids.end());
}

// A placement scene hides the shop's controls and gives them back when it closes.
TEST_F(ShopTest, APlacementSceneHidesTheShopsControls) {
    engine::Object* controls = rt.CreateObject("Controls");
    shop->ARActiveObjs.push_back(controls->handle());
    shop->SyncShow();  // its first showing: the shop listens on the bus
    EventManager::Send(AREvent::OpenARScene);
    EXPECT_FALSE(controls->activeSelf());
    EventManager::Send(AREvent::CloseARScene);
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(ShopTest, ABackgroundUnlocksAfterOneVideo) {
    auto bg = LockedItem(SkinTypeEnum::BackgroundNew);
    if (!bg) GTEST_SKIP() << "every background is unlocked at start";
    dialog->PreSetData(bg);
    dialog->OnClickVideoGet();
    dialog->OnRewardVideoComplete(VideoAdEnum::UNLOCK_SKIN);
    EXPECT_TRUE(BuySkinUI::IsStoredUnlock(bg->TypeEnum, bg->skinId));
}

}  // namespace

namespace {

class EditorTest : public ShopTest {
  protected:
    EditorTest() {
        editor = rt.CreateObject("Editor")->AddComponent<SkinEditorUI>();
        editor->skinShopUI = shop;
        shop->editorUI = editor;
    }
    SkinEditorUI* editor = nullptr;
};

TEST_F(EditorTest, ThePaletteCursorPicksByRowAndIgnoresPointsPastTheEnd) {
    std::vector<engine::Color> pixels(256 * 4);
    pixels[778] = {0.25f, 0.5f, 0.75f, 1};
    pixels[20] = pixels[30] = {0.1f, 0.2f, 0.3f, 1};
    editor->SetPalette(pixels, 256, 4);
    editor->OnSkinEditorSelect(SkinTypeEnum::HeadEditor, 4);  // a colour entry
    editor->OnBoxColliderChange(10.7f, 3.2f);
    EXPECT_EQ(editor->selectColor, pixels[778]);
    editor->OnBoxColliderChange(0, 4);  // past the last pixel: nothing
    EXPECT_EQ(editor->selectColor, pixels[778]);
    editor->SetColor({0.1f, 0.2f, 0.3f, 1});  // the first of two matches
    EXPECT_EQ(editor->boxX, 20);
    EXPECT_EQ(editor->boxY, 0);
}

TEST_F(EditorTest, SavingCostsTenChancesAndCancelRestoresTheStoredShape) {
    auto* lucky = LuckySkinManager::Instance();
    shop->OnClickShowPage(5);
    editor->OnSkinEditorSelect(SkinTypeEnum::BodyEditor, 1);
    const SkinEditorType chest = editor->currentEditorType;
    const float stored = skins->GetEditorValue(chest);
    editor->OnValueUpdate(stored == 90 ? 10 : 90);
    lucky->luckyChance = 9;
    EXPECT_FALSE(editor->OnClickSave());
    EXPECT_EQ(lucky->luckyChance, 9);
    EXPECT_TRUE(SkinManager::isEditor);
    editor->OnClickCancel();
    EXPECT_EQ(skins->GetEditorValue(chest), stored);
    EXPECT_FALSE(SkinManager::isEditor);

    editor->OnSkinEditorSelect(SkinTypeEnum::BodyEditor, 1);
    editor->OnValueUpdate(stored == 90 ? 10 : 90);
    lucky->luckyChance = 10;
    PassLock();
    EXPECT_TRUE(editor->OnClickSave());
    EXPECT_EQ(lucky->luckyChance, 0);
    EXPECT_FALSE(shop->pageOpen());  // saving closes the shop, which keeps the save
    skins->ResetEditorData();
    EXPECT_EQ(skins->GetEditorValue(chest), stored == 90 ? 10 : 90);
}

}  // namespace
