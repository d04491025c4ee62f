// The lucky heart and the chance counts in the started app, pressed as a finger
// would.
#include <gtest/gtest.h>

#include "economy/lucky/lucky_skin_manager.h"
#include "economy/shop/skin_shop_ui.h"
#include "framework/data/local_data_manager.h"
#include "tests/framework/screens/screen_fixture.h"
#include "tools/clock/clock_and_note_ui.h"

namespace {

class LuckyInApp : public AppScreens {
  protected:
    void SetUp() override {
        AppScreens::SetUp();
        if (HasFatalFailure()) return;
        lucky = LuckySkinManager::Instance();
        ASSERT_NE(lucky, nullptr);
        h.Seconds(6);  // she has come in and stands idle
    }
    LuckySkinManager* lucky = nullptr;
};

// While an alarm's or a note's pop-up shows, the heart spends nothing; it still
// starts its cooldown, and once the pop-up has gone a tap spends a chance.
TEST_F(LuckyInApp, TheHeartIsRefusedWhileAnAlarmOrNotePopUpShows) {
    for (bool clock : {true, false}) {
        SCOPED_TRACE(clock ? "alarm" : "note");
        h.Seconds(3);  // past the cooldown and any surprise of the last tap
        const int before = LuckySkinManager::LuckyChance();
        ClockAndNoteUI::ShowClockOrNoteBtns(clock);
        ASSERT_TRUE(Press("AppLayer/LuckySkinManager/Heart"));
        EXPECT_EQ(LuckySkinManager::LuckyChance(), before);
        EXPECT_GT(lucky->heartCooldown, 1.9f);
        ClockAndNoteUI::HideAllBtns();
        h.Seconds(2.1);
        ASSERT_TRUE(Press("AppLayer/LuckySkinManager/Heart"));
        EXPECT_EQ(LuckySkinManager::LuckyChance(), before - 1);
        h.Seconds(8);
    }
}

// The heart's and the random-outfit page's counts follow the stored values.
TEST_F(LuckyInApp, TheCountsShowWhatIsStored) {
    engine::Object* heart = Find("AppLayer/LuckySkinManager/Heart/ChanceNum_Text");
    ASSERT_NE(heart, nullptr);
    EXPECT_NE(heart->GetComponent<LuckyHeartUtil>(), nullptr);
    auto* shop = UIManager::GetUI<SkinShopUI>(UIEnum::Shop);
    ASSERT_NE(shop, nullptr);
    LocalDataManager::Instance()->RandomUpdateChance = 4;
    shop->OnClickShowPage(6);
    h.Frames(20);
    ASSERT_TRUE(shop->pageOpen());
    engine::Object* count = shop->pageList[6].obj->Find("RandomUpdateChance");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Text>()->text, "4");
    LocalDataManager::Instance()->ChangeRandomUpdateChance(-1);
    h.Frames(1);
    EXPECT_EQ(count->GetComponent<engine::Text>()->text, "3");
}

// The two draws: below the threshold, against the manager's uniform value.
TEST_F(LuckyInApp, RandomBoolComparesAUniformDrawWithItsThreshold) {
    float value = 0;
    lucky->randomValue = [&value] { return value; };
    struct Case {
        float value, percent;
        bool expected;
    };
    for (const Case& c : {Case{0.2f, 0.3f, true}, Case{0.3f, 0.3f, false}, Case{0.9f, 1.0f, true},
                          Case{0.0f, 0.0f, false}}) {
        value = c.value;
        EXPECT_EQ(lucky->randomBool(c.percent), c.expected) << c.value << " < " << c.percent;
    }
    // In [10, 20]: a draw of 0.5 lands on 15.
    value = 0.5f;
    EXPECT_TRUE(lucky->randomBool(10, 20, 15.5f));
    EXPECT_FALSE(lucky->randomBool(10, 20, 15.0f));
    lucky->randomValue = nullptr;
}

}  // namespace
