// Giving the player an item in the started app: a purchase with gold in the unlock
// dialog and a lucky offer won with a rewarded video, each taken by a finger on its
// button. Either way the item joins its kind's stored list, she wears it, and the
// bus hears the selection and the new skin once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "character/role.h"
#include "character/role_manager.h"
#include "economy/dressing/skin_controller.h"
#include "economy/lucky/lucky_get_skin_ui.h"
#include "economy/sdk/ad_manager.h"
#include "economy/shop/buy_skin_ui.h"
#include "economy/shop/skin_shop_ui.h"
#include "economy/skins/skin_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/scene/mesh.h"
#include "platform/engine/ui/layout.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "tests/framework/screens/screen_fixture.h"

namespace {

using K = SkinTypeEnum;

class Grants : public AppScreens {
  protected:
    void SetUp() override {
        AppScreens::SetUp();
        if (HasFatalFailure()) return;
        local = LocalDataManager::Instance();
        skins = SkinManager::Instance();
        ASSERT_NE(local, nullptr);
        ASSERT_NE(skins, nullptr);
        h.Seconds(6);  // she has come in and stands idle
    }
    /// The first catalogue item of `kind` that is not in its stored list.
    std::shared_ptr<SkinDataItem> LockedItem(K kind) {
        for (auto& item : *skins->data().getDatasByType(kind))
            if (!local->IsStoredUnlock(kind, item->skinId)) return item;
        return nullptr;
    }
    /// A finger on the centre of the named button of a screen: it must be the topmost
    /// widget there.
    void TapButton(const std::string& path) {
        engine::Object* button = Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->activeInHierarchy()) << path;
        auto hits =
            engine::UIInput::RaycastAll(*h.rt, engine::EnsureRect(*button).worldRect().center());
        ASSERT_FALSE(hits.empty()) << path;
        bool onButton = false;
        for (engine::Object* o = hits.front(); o && !onButton; o = o->parent())
            onButton = o == button;
        ASSERT_TRUE(onButton) << path << " is covered by " << hits.front()->name();
        engine::UIInput::Tap(*hits.front());
        h.Frames(2);
    }
    /// Her hair as her model shows it, once its part has loaded.
    std::string HairMesh() {
        h.rt->resources().CompleteAll();
        h.Frames(2);
        Role* role = RoleManager::Instance()->mainRole();
        auto* dresser = role ? role->gameObject().GetComponent<SkinController>() : nullptr;
        engine::Object* hair = dresser ? dresser->hair.get() : nullptr;
        auto* r = hair ? hair->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
        return r && r->sharedMesh() ? r->sharedMesh()->name : "";
    }
    /// The item is in its stored list as a fresh read of the store sees it, is her
    /// stored choice and is on her, and was announced once.
    void ExpectGranted(const SkinDataItem& item, int announcedBefore) {
        std::vector<int> stored = DataUtil::GetIntList("hair_unlock_ids");
        EXPECT_NE(std::find(stored.begin(), stored.end(), item.skinId), stored.end());
        EXPECT_TRUE(local->IsStoredUnlock(item.TypeEnum, item.skinId));
        EXPECT_EQ(skins->GetCurUseSkinId(K::Hair), item.skinId);
        EXPECT_EQ(DataUtil::GetInt("role_skin_hair", -1), item.skinId);
        EXPECT_EQ(HairMesh(), "Hair" + std::to_string(item.skinId));
        EXPECT_EQ(h.CountOf("RoleEvent.BuyNewSkin(Hair)"), announcedBefore + 1);
        EXPECT_EQ(h.CountOf("ListenerType.SkinSelect(Hair, " + std::to_string(item.skinId) + ")"),
                  1);
    }
    LocalDataManager* local = nullptr;
    SkinManager* skins = nullptr;
};

TEST_F(Grants, GoldInTheUnlockDialogBuysTheItemAndSheWearsIt) {
    auto item = LockedItem(K::Hair);
    ASSERT_NE(item, nullptr);
    local->ChangeGold(item->gold + 7 - local->gold);
    // Nothing in the app opens the dialog while every item counts as unlocked: it is
    // given its item and shown as the shop would.
    auto* dialog = UIManager::GetUI<BuySkinUI>(UIEnum::BuySkinUI);
    ASSERT_NE(dialog, nullptr);
    dialog->PreSetData(item);
    UIManager::Instance()->Show(UIEnum::BuySkinUI);
    h.Frames(30);
    TapButton("AppLayer/UIManager/Canvas/BuySkinUI/root/GoldBuyBtn");
    EXPECT_EQ(local->gold, 7);
    ExpectGranted(*item, 0);
    h.Frames(30);
    EXPECT_FALSE(UIManager::isActive(UIEnum::BuySkinUI));
}

TEST_F(Grants, TheLuckyOffersVideoWinsTheItemAndSheWearsIt) {
    AdManager::InitAd();
    h.Frames(2);
    AdManager::SetRewardedAdReady(true);
    h.Frames(2);
    ASSERT_TRUE(AdManager::IsRewardedAdReady());
    auto* shop = UIManager::GetUI<SkinShopUI>(UIEnum::Shop);
    ASSERT_NE(shop, nullptr);
    // The offer is drawn on the shop's close: pinned draws offer one (the first), from
    // the second kind with locked items (the accessories come first, then the hair),
    // its first locked item.
    auto item = LockedItem(K::Hair);
    ASSERT_NE(item, nullptr);
    shop->OnClickShowPage(1);
    h.Frames(30);
    int draws = 0;
    shop->randomRange = [&draws](int min, int) { return draws++ == 1 ? 1 : min; };
    shop->OnClickClose(0.2f);
    h.Frames(30);
    ASSERT_TRUE(UIManager::isActive(UIEnum::LuckyGetSkinUI));
    ASSERT_EQ(shop->lastLuckyOffer, item);
    TapButton("AppLayer/UIManager/Canvas/LuckyGetSkinUI/root/VideoGetBtn");
    EXPECT_FALSE(local->IsStoredUnlock(item->TypeEnum, item->skinId)) << "not before the reward";
    ASSERT_TRUE(sdk::Ads::Simulated()->Display(sdk::AdUnit::Rewarded));
    h.Frames(1);
    ASSERT_TRUE(sdk::Ads::Simulated()->Complete(sdk::AdUnit::Rewarded));
    h.Frames(1);
    ASSERT_TRUE(sdk::Ads::Simulated()->Close(sdk::AdUnit::Rewarded));
    h.Frames(2);
    ExpectGranted(*item, 0);
    h.Frames(30);
    EXPECT_FALSE(UIManager::isActive(UIEnum::LuckyGetSkinUI));
}

}  // namespace
