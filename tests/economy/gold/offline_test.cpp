/*
 * Checks the hourly gold chest: its manager, its screen, its button and the opening time it keeps
 * as text in the store. A take or a reward ad pays and moves the opening time an hour ahead, an
 * unlock ad opens the chest early, and isLock and rewardSpan compare that time with the clock. The
 * fixture stops the clock from following frames, so time passes only through MoveClock. Restart
 * builds a second manager over the same store to show what survives.
 */
#include <gtest/gtest.h>

#include "economy/gold/offline_manager.h"
#include "tests/economy/gold/gold_fixture.h"

namespace {

class Chest : public GoldScreens {
  protected:
    OfflineManager* m = nullptr;
    void SetUp() override {
        GoldScreens::SetUp();
        if (HasFatalFailure()) return;
        // With frames no longer moving the clock, the texts can be compared to the second even
        // after many frames.
        h.rt->SetClockFollowsFrames(false);
        m = OfflineManager::Instance();
        ASSERT_NE(m, nullptr);
    }
    /// A second manager over the same store, as after a restart.
    OfflineManager& Restart() {
        engine::Object* o = h.rt->Instantiate("OfflineManager");
        auto* fresh = o->GetComponent<OfflineManager>();
        fresh->OnCreate();
        // Tests that go on using m after a restart then read the new manager, not the one before
        // it.
        m = fresh;
        return *fresh;
    }
};

TEST_F(Chest, ANewInstallationStartsOpenAndATakeLocksItForAnHour) {
    EXPECT_FALSE(m->isLock());
    EXPECT_TRUE(DataUtil::GetBool("first_offline_reward", false));
    const int before = Gold();
    UIManager::Instance()->Show(UIEnum::OfflineUI);
    h.Frames(20);
    auto& ui = Screen<OfflineUI>(UIEnum::OfflineUI);
    EXPECT_TRUE(On(ui.rewardNode));
    Press(std::string(kCanvas) + "OfflineUI/root/rewardNode/NormalBtn");
    // A second tap in the same frame, before the view turns, pays nothing.
    Press(std::string(kCanvas) + "OfflineUI/root/rewardNode/NormalBtn");
    EXPECT_EQ(Gold(), before + 100);
    EXPECT_TRUE(m->isLock());
    MoveClock(1);
    // The take set the opening 3600 s ahead; one second later 3599 s are left, which is 59 minutes
    // and 59 seconds.
    EXPECT_EQ(m->rewardSpan(), "59:59");
    // Exactly at the moment it opens, it is open; a second before, it is not.
    MoveClock(3598);
    EXPECT_TRUE(m->isLock());
    // This completes 1 + 3598 + 1 = 3600 s. The opening second itself already counts as open, and
    // the text is then empty.
    MoveClock(1);
    EXPECT_FALSE(m->isLock());
    EXPECT_EQ(m->rewardSpan(), "");
}

TEST_F(Chest, TheUnlockAdOpensItAndTheRewardAdPaysThreeHundredOnce) {
    // This take pays too, so the gold is read only later, just before the reward ad.
    m->GetNormal();
    UIManager::Instance()->Show(UIEnum::OfflineUI);
    h.Frames(20);
    auto& ui = Screen<OfflineUI>(UIEnum::OfflineUI);
    EXPECT_TRUE(On(ui.lockNode));
    EXPECT_FALSE(On(ui.rewardNode));
    Reward(VideoAdEnum::OFFLINE_UNLOCK);
    h.Frames(1);
    EXPECT_FALSE(m->isLock());
    EXPECT_TRUE(On(ui.rewardNode));
    const int before = Gold();
    Reward(VideoAdEnum::OFFLINE_REWARD);
    EXPECT_EQ(Gold(), before + 300);
    EXPECT_TRUE(m->isLock());
    Reward(VideoAdEnum::OFFLINE_REWARD);
    EXPECT_EQ(Gold(), before + 300) << "a locked chest pays nothing";
    Reward(VideoAdEnum::SPIN);
    EXPECT_TRUE(m->isLock()) << "other kinds are ignored";
}

TEST_F(Chest, TheStoredTimeRoundTripsAndAnUnreadableOneCountsAsOpen) {
    MoveClock(0.25);  // a fraction of a second is not kept
    m->GetNormal();
    const engine::DateTime kept = m->chestOpenTime;
    EXPECT_EQ(DataUtil::GetString("offline_reward", ""), kept.ToText());
    // The text holds whole seconds, so the two are equal only if the manager drops the fraction
    // from its own copy as well.
    EXPECT_EQ(Restart().chestOpenTime, kept);
    EXPECT_TRUE(m->isLock());

    DataUtil::SetString("offline_reward", "next Tuesday");
    EXPECT_FALSE(Restart().isLock());
    // The bad text has been replaced: the restart wrote a readable time that matches the one in
    // memory.
    EXPECT_EQ(engine::DateTime::Parse(DataUtil::GetString("offline_reward", "")), m->chestOpenTime);
}

// The stored moment is the phone's local time in the fixed text form, on a phone nine
// hours ahead of UTC as on any other.
TEST(ChestTime, TheStoredMomentIsThePhonesLocalTime) {
    // The offset is given in milliseconds. With it, a moment stored in UTC would read 05:07:09
    // instead of the 14:07:09 expected below, so a mix-up of the two shows.
    auto clock = std::make_shared<engine::ManualClock>(engine::DateTime::Make(2025, 3, 5, 14, 7, 9),
                                                       int64_t{9} * 3600 * 1000);
    engine::Runtime::Options o;
    o.clock = clock;
    engine::Runtime rt(o);
    OfflineManager::RegisterTemplates();
    auto start = [&rt] {
        auto* m = rt.Instantiate("OfflineManager")->GetComponent<OfflineManager>();
        m->OnCreate();
        return m;
    };
    OfflineManager* m = start();
    EXPECT_EQ(DataUtil::GetString("offline_reward", ""), "2025-03-05 14:07:09");
    EXPECT_FALSE(m->isLock());
    m->AddTime();
    EXPECT_EQ(DataUtil::GetString("offline_reward", ""), "2025-03-05 15:07:09");
    // A full hour is shown as 60 minutes; the text has no hours part.
    EXPECT_EQ(m->rewardSpan(), "60:00");
    // A restart reads it back as the same local moment.
    m = start();
    EXPECT_TRUE(m->isLock());
    clock->Set(engine::DateTime::Make(2025, 3, 5, 15, 7, 9));
    EXPECT_FALSE(m->isLock());
}

TEST_F(Chest, AClockSetBackNeverPaysTwiceNorLocksForMoreThanAnHour) {
    const int before = Gold();
    m->GetNormal();
    MoveClock(-3 * 3600);
    EXPECT_TRUE(m->isLock()) << "no second take";
    // Three hours back, the opening would be four hours away. It is brought down to one hour from
    // the new time, which is why 3600 s are enough below.
    EXPECT_EQ(m->rewardSpan(), "60:00");
    MoveClock(3600);
    EXPECT_FALSE(m->isLock());
    EXPECT_EQ(Gold(), before + 100);
}

TEST_F(Chest, TheChestButtonShowsTheTimeLeftAndOpensTheScreen) {
    engine::Object* o = h.rt->Instantiate("OfflineItem");
    auto* item = o->GetComponent<OfflineItem>();
    h.Frames(1);
    EXPECT_TRUE(On(item->UnlockItem));
    EXPECT_FALSE(On(item->LockItem));
    m->GetNormal();
    MoveClock(1);
    h.Frames(1);
    EXPECT_TRUE(On(item->LockItem));
    EXPECT_EQ(item->text.get()->text, "59:59");
    // Drops the events sent so far, so that only those of the click are compared.
    NewEvents();
    item->OnClickOpenView();
    EXPECT_EQ(NewEvents(), (std::vector<std::string>{"btn_offline", "ui_show OfflineUI"}));
}

}  // namespace
