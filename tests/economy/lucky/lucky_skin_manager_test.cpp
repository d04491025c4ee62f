// Lucky chances: the heart spends one on a surprise drawn from a pinned random
// source, the count never drops below zero, and the random outfit keeps one of
// hair, clothes and shoes.
#include <algorithm>

#include "economy/lucky/add_random_chance.h"
#include "economy/lucky/luck_skin_ui_controller.h"
#include "economy/lucky/lucky_get_skin_ui.h"
#include "economy/lucky/random_skin_lock_controller.h"
#include "economy/sdk/ad_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "tests/economy/skin_fixture.h"

namespace {

class LuckyTest : public SkinFixture {
  protected:
    LuckyTest() {
        lucky = LuckySkinManager::Instance();
        lucky->randomRange = [this](int min, int max) {
            int v = draws.empty() ? min : draws.front();
            if (!draws.empty()) draws.erase(draws.begin());
            return std::clamp(v, min, max - 1);
        };
        lucky->randomValue = [this] { return value; };
    }
    LuckySkinManager* lucky = nullptr;
    std::vector<int> draws;
    float value = 0.5f;
};

TEST_F(LuckyTest, TheHeartSpendsAChanceOnTheDrawnSurprise) {
    struct Case {
        std::vector<int> draws;
        const char* event;
    };
    for (const Case& c :
         {Case{{10}, "RoleEvent.RandomSkin(9999)"}, Case{{60}, "RoleEvent.ChangePaper(9999)"},
          Case{{96, 96}, "RoleEvent.EatApple(9999)"}, Case{{96, 80}, "RoleEvent.EatBread(9999)"},
          Case{{96, 10}, "RoleEvent.EatCola(9999)"}}) {
        role->ChangeState(RoleState::Idle);  // the last surprise may still run
        lucky->luckyChance = 1;
        lucky->heartCooldown = 0;
        draws = c.draws;
        sent.clear();
        lucky->OnClickHeart();
        EXPECT_TRUE(Sent(c.event)) << c.event;
        EXPECT_EQ(lucky->luckyChance, 0);
        EXPECT_EQ(DataUtil::GetInt("luckySkinChance", -1), 0);
    }
    role->ChangeState(RoleState::Idle);
    lucky->heartCooldown = 0;
    sent.clear();
    lucky->OnClickHeart();  // none left
    EXPECT_TRUE(Sent("RoleEvent.MainAlet(9999)"));
    EXPECT_EQ(lucky->luckyChance, 0);
}

TEST_F(LuckyTest, ATapWithinTheCooldownIsIgnoredAndTheCountNeverGoesNegative) {
    lucky->luckyChance = 5;
    lucky->OnClickHeart();
    lucky->OnClickHeart();
    EXPECT_EQ(lucky->luckyChance, 4);
    // A tap refused while she spins still starts the cooldown.
    for (int i = 0; i < 130; ++i) Frame();
    role->ChangeState(RoleState::Round);
    ASSERT_TRUE(role->isRound());
    lucky->OnClickHeart();
    EXPECT_EQ(lucky->luckyChance, 4);
    EXPECT_GT(lucky->heartCooldown, 1.9f);
    lucky->ChangeLuckyChance(-100);
    EXPECT_EQ(lucky->luckyChance, 0);
    lucky->ChangeLuckyChance(INT32_MAX);
    lucky->ChangeLuckyChance(INT32_MAX);
    EXPECT_EQ(lucky->luckyChance, INT32_MAX);
}

TEST_F(LuckyTest, TheRandomOutfitKeepsTheDroppedKindAndRemovesAccessoryAndPet) {
    int shoes = skins->GetCurUseSkinId(SkinTypeEnum::Shoes);
    draws = {2, 3, 3};  // drop shoes; hair 3, clothes 3
    value = 0.5f;       // no accessory, no pet
    lucky->OnRoundStateComplete();
    EXPECT_EQ(skins->GetCurUseSkinId(SkinTypeEnum::Shoes), shoes);
    EXPECT_EQ(skins->GetCurUseSkinId(SkinTypeEnum::Hair), 3);
    EXPECT_EQ(skins->GetCurUseSkinId(SkinTypeEnum::Clothes), 3);
    EXPECT_EQ(skins->GetCurUseSkinId(SkinTypeEnum::Accessory), 0);
    EXPECT_EQ(skins->GetCurUseSkinId(SkinTypeEnum::Pet), 0);
}

// The chances that come back by themselves: one per whole 300 s since the stored
// time, up to 30, the rest of the time dropped; a clock that went back starts over.
TEST_F(LuckyTest, ChancesComeBackEveryFiveMinutesUpToThirty) {
    const engine::DateTime now = engine::DateTime::Make(2026, 3, 1, 12, 0, 0);
    struct Case {
        int count;
        bool stored;        // a time was stored before
        double secondsAgo;  // how long ago (negative: in the future)
        int expected;
        bool timeMovesToNow;
    };
    for (const Case& c : {
             Case{30, false, 0, 30, true},            // first check: the time is stored
             Case{28, true, 20 * 60, 30, true},       // +4 capped at 30
             Case{10, true, 14 * 60 + 59, 12, true},  // +2, the 299 s left over dropped
             Case{10, true, 299, 10, false},          // not yet
             Case{35, true, 3600, 35, true},          // above the cap (from videos)
             Case{10, true, -7200, 10, true},         // the clock went back: starts over
         }) {
        clock->Set(now);
        lucky->luckyChance = c.count;
        DataUtil::DeleteKey("lastGetLuckyChanceTimeStr");
        const engine::DateTime stored = now.AddSeconds(-c.secondsAgo);
        if (c.stored) DataUtil::SetString("lastGetLuckyChanceTimeStr", stored.ToText());
        lucky->FatchLuckyTime();
        EXPECT_EQ(lucky->luckyChance, c.expected) << c.count << " " << c.secondsAgo;
        const std::string after = DataUtil::GetString("lastGetLuckyChanceTimeStr", "");
        EXPECT_EQ(after, (c.timeMovesToNow ? now : stored).ToText()) << c.secondsAgo;
    }
    // Unreadable text is read as no time at all.
    DataUtil::SetString("lastGetLuckyChanceTimeStr", "yesterday-ish");
    lucky->luckyChance = 3;
    lucky->FatchLuckyTime();
    EXPECT_EQ(lucky->luckyChance, 3);
    EXPECT_EQ(DataUtil::GetString("lastGetLuckyChanceTimeStr", ""), now.ToText());
    // An old player's chances are unlimited: nothing is counted.
    lucky->isOldPlayer = true;
    clock->Set(now.AddHours(2));
    lucky->FatchLuckyTime();
    EXPECT_EQ(lucky->luckyChance, 3);
}

class HeartTest : public LuckyTest {
  protected:
    HeartTest() {
        LuckySkinManager::RegisterTemplates();
        rt.Instantiate("LuckySkinManager");  // the newest manager takes over
        lucky = LuckySkinManager::Instance();
        lucky->OnCreate();  // as the app layer does: the stored count (30 at first)
        lucky->randomRange = [](int min, int) { return min; };
        lucky->randomValue = [] { return 0.5f; };
        widget = lucky->luckSkinUIController.get();
        Frame();
    }
    std::string Text() const { return widget->ChanceNum_Text->text; }
    float Fill() const { return widget->FillImg->fillAmount; }
    LuckSkinUIController* widget = nullptr;
};

TEST_F(HeartTest, TheWidgetShowsTheCountTheRefillAndTakesTheTap) {
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Text(), "30");
    // Half-way to the next chance at 20.
    lucky->luckyChance = 20;
    DataUtil::SetString("lastGetLuckyChanceTimeStr", clock->LocalNow().AddSeconds(-150).ToText());
    lucky->FatchLuckyTime();
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    // The tap spends one and the text follows; the "+n" text floats up on a gain.
    ASSERT_TRUE(engine::UIInput::Tap(*lucky->HeartObj));
    EXPECT_EQ(lucky->luckyChance, 19);
    EXPECT_EQ(Text(), "19");
    lucky->ChangeLuckyChance(5);
    EXPECT_EQ(lucky->ShowEffectObj->text, "+5");
    EXPECT_TRUE(lucky->addEffectPlaying);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(lucky->addEffectPlaying);
    // While the body editor shows, the heart is hidden.
    SkinManager::isEditor = true;
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_FALSE(lucky->HeartObj->activeSelf());
    SkinManager::isEditor = false;
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_TRUE(lucky->HeartObj->activeSelf());
    // Unlimited chances show their sign and a full heart.
    lucky->isOldPlayer = true;
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_EQ(Text(), "∞");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

// The random-outfit panel: keeping the outfit costs three chances (with fewer,
// nothing changes); closing puts back the five ids worn before, as does the switch
// to the wallpaper.
class PanelTest : public LuckyTest {
  protected:
    PanelTest() {
        RandomSkinLockController::Build(*rt.CreateObject("Panel"));
        panel = rt.FindObjectOfType<RandomSkinLockController>(true);
        skins->UpdateHair(1);
        skins->UpdateClothes(1);
        skins->UpdateShoes(1);
        skins->UpdateAccessory(1);
        skins->UpdatePet(1);
        draws = {0, 3, 3, 2, 2};  // keep hair; clothes 3, shoes 3, accessory 2, pet 2
        value = 0.1f;             // with an accessory and a pet
    }
    std::vector<int> Worn() const {
        std::vector<int> ids;
        for (SkinTypeEnum k : {SkinTypeEnum::Hair, SkinTypeEnum::Clothes, SkinTypeEnum::Shoes,
                               SkinTypeEnum::Accessory, SkinTypeEnum::Pet})
            ids.push_back(skins->GetCurUseSkinId(k));
        return ids;
    }
    RandomSkinLockController* panel = nullptr;
};

TEST_F(PanelTest, KeepingCostsThreeChancesAndClosingPutsTheOldLookBack) {
    ASSERT_NE(panel, nullptr);
    const std::vector<int> before = Worn();
    panel->ShowRandom();
    EXPECT_TRUE(RandomSkinLockController::IsRandomSkinLockPanelShowing);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1);
    const std::vector<int> random = Worn();
    EXPECT_EQ(random, (std::vector<int>{1, 3, 3, 2, 2}));
    lucky->luckyChance = 2;  // too few: nothing changes
    EXPECT_FALSE(panel->OnBuyButtonPressed());
    EXPECT_TRUE(RandomSkinLockController::IsRandomSkinLockPanelShowing);
    EXPECT_EQ(lucky->luckyChance, 2);
    panel->OnCloseButtonPressed();
    EXPECT_FALSE(RandomSkinLockController::IsRandomSkinLockPanelShowing);
    EXPECT_EQ(Worn(), before);

    draws = {0, 3, 3, 2, 2};
    panel->ShowRandom();
    lucky->luckyChance = 3;
    EXPECT_TRUE(panel->OnBuyButtonPressed());
    EXPECT_EQ(lucky->luckyChance, 0);
    EXPECT_FALSE(RandomSkinLockController::IsRandomSkinLockPanelShowing);
    EXPECT_EQ(Worn(), random);
    EXPECT_EQ(DataUtil::GetInt("luckySkinChance", -1), 0);
}

TEST_F(PanelTest, TheSwitchToTheWallpaperClosesItAndPutsTheOldLookBack) {
    const std::vector<int> before = Worn();
    panel->ShowRandom();
    ASSERT_NE(Worn(), before);
    for (int i = 0; i < 31; ++i) Frame();  // no activity: the program runs as the wallpaper
    EXPECT_FALSE(RandomSkinLockController::IsRandomSkinLockPanelShowing);
    EXPECT_EQ(Worn(), before);
}

// Five random-outfit chances for 100 gold (with less, nothing is taken) or for a
// video of its own kind; with no video ready the dialog waits 30 s, then gives up.
TEST_F(LuckyTest, TheRandomChanceDialogSellsFiveForGoldOrAVideo) {
    auto* d = rt.CreateObject("AddRandomChance")->AddComponent<AddRandomChance>();
    LocalDataManager& local = *LocalDataManager::Instance();
    local.RandomUpdateChance = 0;
    local.ChangeGold(-local.gold);
    local.ChangeGold(99);
    EXPECT_FALSE(d->OnClickGoldBuy());
    EXPECT_EQ(local.gold, 99);
    EXPECT_EQ(local.RandomUpdateChance, 0);
    local.ChangeGold(1);
    EXPECT_TRUE(d->OnClickGoldBuy());
    EXPECT_EQ(local.gold, 0);
    EXPECT_EQ(local.RandomUpdateChance, 5);
    EXPECT_EQ(DataUtil::GetInt("RandomUpdateChance", -1), 5);
    d->OnRewardVideoComplete(VideoAdEnum::LuckyGetSkin);  // another dialog's reward
    EXPECT_EQ(local.RandomUpdateChance, 5);
    d->OnRewardVideoComplete(VideoAdEnum::AddRandomUpdateChance);
    EXPECT_EQ(local.RandomUpdateChance, 10);

    AdManager::SetRewardedAdReady(false);
    d->OnClickVideoGet();
    EXPECT_TRUE(d->IsLoadingAd);
    for (int i = 0; i < 29 * 60; ++i) Frame();
    EXPECT_TRUE(d->IsLoadingAd);
    for (int i = 0; i < 2 * 60; ++i) Frame();
    EXPECT_FALSE(d->IsLoadingAd);
    EXPECT_FLOAT_EQ(d->adWaitTimer, AddRandomChance::kAdWaitSeconds);
}

}  // namespace
