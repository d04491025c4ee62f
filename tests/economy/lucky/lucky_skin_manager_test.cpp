// Lucky chances: the heart spends one on a surprise drawn from a pinned random
// source, the count never drops below zero, and the random outfit keeps one of
// hair, clothes and shoes.
#include <algorithm>

#include "framework/data/data_util.h"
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

}  // namespace
