/*
 * Plays the spin wheel screen over simulated frames, a clock the tests move and simulated video
 * rewards, and checks which slot wins, what is paid and when the next video spin opens. The
 * fixture shows the screen once and keeps a pointer to it. A round goes from the start of a spin
 * through Land to OnRewardUIBtnPressed, then some frames and a new Show before the next round.
 * ExpectedSlot works out the winner from the wheel's angle, apart from the screen's own search, so
 * the two can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "economy/gold/luck_spin_ui.h"
#include "tests/economy/gold/gold_fixture.h"

namespace {

class Wheel : public GoldScreens {
  protected:
    LuckSpinUI* w = nullptr;
    void SetUp() override {
        GoldScreens::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so this one has to stop by
        // itself.
        if (HasFatalFailure()) return;
        UIManager::Instance()->Show(UIEnum::LuckSpinUI, 1);
        h.Frames(20);
        w = &Screen<LuckSpinUI>(UIEnum::LuckSpinUI);
    }
    /// Runs frames until the spin has landed (at most a minute of frames).
    void Land() {
        // The bound turns a spin that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 3600 && w->isSpinning; ++i) h.Frames(1);
        ASSERT_FALSE(w->isSpinning);
    }
    /// The slot the pointer is over, worked out from the wheel's angle alone: slot i
    /// sits i * 45 degrees clockwise from the top, the pointer is at the top.
    int ExpectedSlot() {
        const float turned = w->SpinTable.get()->transform().localRotation.EulerAngles().z;
        int best = 0;
        float bestOff = 1e9f;
        for (int i = 0; i < 8; ++i) {
            // Adding 720 keeps the dividend positive, since fmod keeps its sign. With the wheel
            // turned by 100, slot 2 gives 710, then 350, then 10 after the fold below; slot 3
            // gives 35, so slot 2 wins.
            float off = std::fmod(static_cast<float>(i) * 45.0f - turned + 720.0f, 360.0f);
            off = std::min(off, 360.0f - off);
            // On a tie the later slot wins, as in NearestSlot: turned by 22.5, slots 0 and 1 are
            // both 22.5 away and 1 is taken. The tolerance keeps rounding from deciding it.
            if (off <= bestOff + 1e-3f) {
                best = i;
                bestOff = off;
            }
        }
        return best;
    }
    int SlotIndex(engine::Object* slot) {
        for (size_t i = 0; i < w->allrewards.size(); ++i)
            if (w->allrewards[i].get() == slot) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Wheel, TheFreeSpinIsOfferedOnceThenOnlyTheVideoSpinRemains) {
    EXPECT_TRUE(On(w->FreeButton));
    EXPECT_FALSE(On(w->WatchBtn));
    Press(std::string(kCanvas) + "LuckSpinUI/root/SpinUI/FreeButton");
    EXPECT_TRUE(w->isSpinning);
    EXPECT_FALSE(On(w->FreeButton));
    EXPECT_TRUE(On(w->WatchBtn));
    // The free spin is stored as used at the press, while the wheel still turns.
    EXPECT_TRUE(DataUtil::GetBool("isUseFreeSpin", false));
    Land();
    w->OnRewardUIBtnPressed();
    h.Frames(30);
    UIManager::Instance()->Show(UIEnum::LuckSpinUI, 1);
    h.Frames(20);
    EXPECT_FALSE(On(w->FreeButton));
    EXPECT_TRUE(On(w->WatchBtn));
}

TEST_F(Wheel, TheWinnerIsTheSlotUnderThePointerForEachPeakSpeed) {
    const float peaks[] = {200.0f, 213.7f, 241.0f, 250.5f, 266.6f, 288.8f, 300.0f};
    for (float peak : peaks) {
        SCOPED_TRACE(peak);
        const int before = Gold();
        w->OnFreeButtonPressed();
        if (!w->isSpinning) {  // the free spin is gone: spin as after a video
            Reward(VideoAdEnum::SPIN);
        }
        ASSERT_TRUE(w->isSpinning);
        // Starting a spin sets a peak speed of its own, so the test's value has to replace it
        // after the start and before Land runs the frames.
        w->peakSpeed = peak;
        Land();
        EXPECT_EQ(SlotIndex(w->landedSlot.get()), ExpectedSlot());
        EXPECT_TRUE(On(w->RewardUI));
        EXPECT_FALSE(On(w->SpinUI));
        const int coins = w->LandedCoins();
        EXPECT_EQ(w->RewardUICoinsNumText.get()->text, "X" + std::to_string(coins));
        w->OnRewardUIBtnPressed();
        EXPECT_EQ(Gold(), before + coins);
        h.Frames(30);
        UIManager::Instance()->Show(UIEnum::LuckSpinUI, 1);
        h.Frames(20);
        // Allow the next video spin.
        MoveClock(w->AdTime + 2);
        h.Frames(1);
    }
}

TEST_F(Wheel, SeededPeakSpeedsLandOnTheSlotUnderThePointerThroughATurnedParent) {
    // The wheel view itself tipped, turned and shrunk: the slots' world positions
    // come through two rotated parents, the pointer's through one.
    engine::Object* view = w->SpinUI.get();
    // Only the parent is turned; the table's local rotation, which ExpectedSlot reads, stays as
    // the spin leaves it.
    view->transform().localRotation = engine::Quaternion::Euler(25, 10, 30);
    view->transform().localScale = {0.5f, 0.5f, 0.5f};
    struct Case {
        uint64_t seed;
    };
    const Case cases[] = {{1}, {7}, {42}, {1234}, {99991}, {2026}, {31337}, {5}};
    std::set<int> landed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // The peak speed is drawn when the spin starts, so the seed must be set first.
        h.rt->random().Seed(c.seed);
        if (!DataUtil::GetBool("isUseFreeSpin", false))
            w->OnFreeButtonPressed();
        else
            Reward(VideoAdEnum::SPIN);
        ASSERT_TRUE(w->isSpinning);
        EXPECT_GE(w->peakSpeed, LuckSpinUI::kMinPeak);
        EXPECT_LE(w->peakSpeed, LuckSpinUI::kMaxPeak);
        Land();
        const int expected = ExpectedSlot();
        EXPECT_EQ(SlotIndex(w->landedSlot.get()), expected);
        landed.insert(expected);
        const int before = Gold();
        w->OnRewardUIBtnPressed();
        EXPECT_EQ(Gold(), before + w->LandedCoins());
        h.Frames(30);
        UIManager::Instance()->Show(UIEnum::LuckSpinUI, 1);
        h.Frames(20);
    }
    // The seeds are not all one outcome, so the table tests more than one slot.
    EXPECT_GT(landed.size(), 2u);
}

TEST_F(Wheel, APointerExactlyBetweenTwoSlotsAwardsTheLaterOne) {
    engine::Object* table = w->SpinTable.get();
    table->transform().localRotation = engine::Quaternion{};
    // Seen from the pointer at (0, 300), both slots are equally far, about 316. The list is cut to
    // these two because another slot could be nearer.
    w->allrewards[0].get()->transform().localPosition = {-100, 0, 0};
    w->allrewards[1].get()->transform().localPosition = {100, 0, 0};
    w->allrewards.resize(2);
    w->Pointer.get()->transform().SetPosition(table->transform().TransformPoint({0, 300, 0}));
    EXPECT_EQ(SlotIndex(w->NearestSlot()), 1);
}

TEST_F(Wheel, TheVideoSpinWaitsItsTimeAndAClockSetBackNeverLocksItLonger) {
    w->OnFreeButtonPressed();
    Land();
    w->OnRewardUIBtnPressed();
    h.Frames(30);
    UIManager::Instance()->Show(UIEnum::LuckSpinUI, 1);
    h.Frames(5);
    Reward(VideoAdEnum::SPIN);
    h.Frames(1);
    const std::string wait = w->CoodTimeText.get()->text;
    EXPECT_TRUE(wait == "05 : 00" || wait == "04 : 59") << wait;
    EXPECT_TRUE(On(w->ColdTime));
    EXPECT_FALSE(On(w->HaveVideo));
    EXPECT_EQ(DataUtil::GetString("NextWatchAdTime", ""), std::to_string(w->nextWatchAdTime));
    Land();
    w->OnRewardUIBtnPressed();
    h.Frames(30);
    UIManager::Instance()->Show(UIEnum::LuckSpinUI, 1);
    h.Frames(1);

    // From here time moves only by MoveClock, so the exact second of the stored time can be held
    // while the button is pressed.
    h.rt->SetClockFollowsFrames(false);
    const int64_t due = w->nextWatchAdTime;
    MoveClock(static_cast<double>(due - w->Now()));
    ASSERT_EQ(w->Now(), due);
    // Reading the events also uses them up, so the next call returns only what the press below
    // sent.
    NewEvents();
    w->OnWatchVideoBtnPressed();
    const auto refused = NewEvents();
    EXPECT_EQ(std::find(refused.begin(), refused.end(), "btn_luck_spin_video"), refused.end())
        << "refused at exactly the stored time";
    MoveClock(1);
    w->OnWatchVideoBtnPressed();
    auto later = NewEvents();
    EXPECT_NE(std::find(later.begin(), later.end(), "btn_luck_spin_video"), later.end())
        << "allowed one second after the stored time";

    // Ten hours back: the wait shown is never longer than one wait.
    MoveClock(-10 * 3600);
    h.Frames(1);
    EXPECT_LE(w->coolDownSeconds, w->AdTime);
    EXPECT_EQ(w->CoodTimeText.get()->text, "05 : 00");
    // Capping only the text would leave the stored time hours ahead and the video still locked
    // here. The stored time itself has to come down to one wait from now.
    MoveClock(w->AdTime + 1);
    h.Frames(1);
    EXPECT_TRUE(On(w->HaveVideo));
}

TEST_F(Wheel, AnUnreadableStoredTimeAllowsTheVideoSpin) {
    DataUtil::SetBool("isUseFreeSpin", true);
    DataUtil::SetString("NextWatchAdTime", "soon");
    UIManager::Instance()->Show(UIEnum::LuckSpinUI, 1);
    h.Frames(1);
    // Text that is no number counts as 0, a time long past, so no wait applies.
    EXPECT_EQ(w->nextWatchAdTime, 0);
    EXPECT_TRUE(On(w->HaveVideo));
}

TEST_F(Wheel, TheWaitTextPadsBothParts) {
    EXPECT_EQ(LuckSpinUI::WaitText(125), "02 : 05");
    EXPECT_EQ(LuckSpinUI::WaitText(900), "15 : 00");
    EXPECT_EQ(LuckSpinUI::WaitText(9), "00 : 09");
}

TEST_F(Wheel, TheBackKeyRefusesWhileSpinningAndCollectsAShownReward) {
    w->OnFreeButtonPressed();
    h.Frames(3);
    UIManager::Instance()->OnBackBtnPressed();
    h.Frames(30);
    EXPECT_TRUE(UIManager::isActive(UIEnum::LuckSpinUI)) << "no close while spinning";
    w->OnCloseBtnPressed();
    h.Frames(30);
    EXPECT_TRUE(UIManager::isActive(UIEnum::LuckSpinUI));
    Land();
    w->OnCloseBtnPressed();
    h.Frames(30);
    EXPECT_TRUE(UIManager::isActive(UIEnum::LuckSpinUI)) << "the close button waits on the reward";
    const int before = Gold();
    // Unlike the close button, the back key collects the shown reward and then closes the screen.
    UIManager::Instance()->OnBackBtnPressed();
    h.Frames(30);
    EXPECT_EQ(Gold(), before + w->LandedCoins());
    EXPECT_FALSE(UIManager::isActive(UIEnum::LuckSpinUI));
}

TEST_F(Wheel, TheDoubleRewardPaysTwiceTheSlotOnce) {
    w->OnFreeButtonPressed();
    Land();
    // The slot the wheel stopped on depends on the drawn speed, so a known one replaces it: twice
    // 50 is the 100 expected below.
    w->landedSlot = w->allrewards[0];  // the 50-gold slot
    const int before = Gold();
    Reward(VideoAdEnum::LUCK_SPIN_DOUBLE_GOLD);
    EXPECT_EQ(Gold(), before + 100);
    Reward(VideoAdEnum::LUCK_SPIN_DOUBLE_GOLD);
    EXPECT_EQ(Gold(), before + 100) << "a second reward pays nothing";
    Reward(VideoAdEnum::FREE_GOLD);
    h.Frames(30);
    EXPECT_FALSE(UIManager::isActive(UIEnum::LuckSpinUI));
}

}  // namespace
