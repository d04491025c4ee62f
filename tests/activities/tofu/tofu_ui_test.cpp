// The stacking game's screens in the running app: they follow the run, the relive
// screen counts down and waits for its video, the result pays its gold once (twice
// the gold only for a paid video), the ad-wait overlay gives up after 30 s, the
// offers before a run start it, and the ranking's rows follow the replies.
#include "activities/tofu/tofu_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "activities/sound/music_manager.h"
#include "activities/tofu/tofu_manager.h"
#include "economy/sdk/ad_manager.h"
#include "framework/app/app_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_manager.h"
#include "framework/screens/tips_ui.h"
#include "tests/support/app_harness.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

// Starts the whole app for each test, opens the mini-game in it and offers helpers that press
// buttons, raise ad events and play a run to its end. The accessors look the manager up at each
// call, so they work only once SetUp has launched the game.
class TofuScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        LiveWallpaperManagerDroid::isInActivity = true;
        h.Build();
        h.Seconds(4);
        AppManager::Instance()->LaunchTofuGame();
        h.Frames(2);
        // A fatal failure in SetUp makes the test body be skipped, so no test goes on with a
        // missing manager.
        ASSERT_NE(TofuManager::Instance(), nullptr);
        // The tap guide is done, so the blocks slide on and a missed tap is a side hit.
        while (!Data().isTofuGuide()) Data().TofuGuide();
        // By default there is no ad, so a test that wants a video has to make one ready itself.
        AdManager::SetRewardedAdReady(false);
    }
    static LocalDataManager& Data() { return *LocalDataManager::Instance(); }
    static tofu::TofuGame& game() { return TofuManager::Instance()->game; }
    static TofuUIUtil& ui() { return *TofuManager::Instance()->uiUtil.get(); }
    // Finds the button below the given screen and taps it. A tap that is not taken fails the test,
    // so pressing a hidden button is an error here; a test that expects a refusal calls Tap
    // directly.
    static void Press(engine::Component* screen, const char* button) {
        engine::Object* o = screen->gameObject().Find(button);
        ASSERT_NE(o, nullptr) << button;
        EXPECT_TRUE(engine::UIInput::Tap(*o)) << button;
    }
    // On asks whether an object is really visible, parents included, and takes null as not
    // visible. Shown reads only the screen's own flag, which can stay set while a parent is
    // hidden.
    static bool On(const engine::Object* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const engine::Component* screen) { return screen->gameObject().activeSelf(); }
    // Delivers an ad outcome straight to the listeners, so a test decides when a video completes
    // or fails, and of which kind it was.
    static void Raise(AdEvent AdManager::*event, VideoAdEnum kind) {
        (AdManager::Instance()->*event).Raise(kind);
    }
    // Runs the app frame by frame until the condition holds, for at most limit seconds counted as
    // 60 frames each. The condition is tested before the first frame and once more after the last;
    // a timeout returns false, which callers have to check.
    bool Until(const std::function<bool()>& done, double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (done()) return true;
            h.Frames(1);
        }
        return done();
    }
    /// A run with `score` points that ends by the next block's side hit.
    void DieWith(int score) {
        Press(ui().tofuGameUI, "PlayBtn");
        // Score and gold are written only after the second block has come, when the run is under
        // way. No tap follows, so the sliding block ends the run.
        ASSERT_TRUE(Until([] { return game().blocks.size() > 1; }, 2));
        game().score = score;
        // The result screen's x3 and the payouts in units of 3 gold rest on this number.
        game().GetGoldCount = 3;
        ASSERT_TRUE(Until([] { return !game().isPlaying; }, 5));
    }
    void OpenRelive() {
        // 12 points are enough for the relive offer, while the 5 points used in OpenResult lead
        // straight to the result.
        DieWith(12);
        ASSERT_TRUE(Until([] { return Shown(ui().tofuReliveUI); }, 5));
    }
    void OpenResult() {
        DieWith(5);
        ASSERT_TRUE(Until([] { return Shown(ui().tofuGameOverUI); }, 5));
    }
    AppHarness h;
};

TEST_F(TofuScreens, OneScreenAtATimeFollowsTheRun) {
    EXPECT_TRUE(Shown(ui().tofuGameUI));
    EXPECT_FALSE(Shown(ui().tofuPlayingUI));
    Press(ui().tofuGameUI, "PlayBtn");
    // The screens follow the game's state in their own update, so a frame has to pass before they
    // are checked.
    h.Frames(1);
    EXPECT_FALSE(Shown(ui().tofuGameUI));
    EXPECT_TRUE(Shown(ui().tofuPlayingUI));
    EXPECT_EQ(ui().tofuPlayingUI->goldText->text, "0") << "the run's gold reads 0 at every show";
    EXPECT_EQ(ui().tofuPlayingUI->alertText->color.a, 0) << "the alert waits for its animation";
    ASSERT_TRUE(Until([] { return !game().isPlaying; }, 5));
    const std::vector<std::string>& calls = MusicManager::Instance()->calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "GameStart"), calls.end());
    // Read right after the run ended, before further frames could add another sound to the list.
    EXPECT_EQ(calls.back(), "GameFail") << "the game's sounds go through the sound unit";
    EXPECT_TRUE(Shown(ui().tofuPlayingUI)) << "the screen stays for the 4 s of the death";
    ASSERT_TRUE(Until([] { return Shown(ui().tofuGameUI); }, 5)) << "no points: the start screen";
    EXPECT_FALSE(Shown(ui().tofuPlayingUI));
    EXPECT_FALSE(Shown(ui().tofuReliveUI));
    EXPECT_FALSE(Shown(ui().tofuGameOverUI));
}

TEST_F(TofuScreens, TheScreensHideWithTheMiniGameAndShowAgainWhereTheyWere) {
    Press(ui().tofuGameUI, "BackBtn");
    h.Frames(1);
    EXPECT_FALSE(AppManager::isInTofuGame);
    // Asks for visibility with the parents included, since leaving the mini-game may hide the
    // screen from above.
    EXPECT_FALSE(ui().tofuGameUI->gameObject().activeInHierarchy());
    AppManager::Instance()->LaunchTofuGame();
    h.Frames(2);
    EXPECT_TRUE(ui().tofuGameUI->gameObject().activeInHierarchy());
    EXPECT_FALSE(Shown(ui().tofuPlayingUI));
}

TEST_F(TofuScreens, TheReliveCountdownShowsFiveToZeroAndHandsOverAfterFiveSeconds) {
    OpenRelive();
    TofuReliveUI& r = *ui().tofuReliveUI;
    EXPECT_EQ(r.finishScore, 12);
    // Begins with the digit shown at opening, then the loop adds a digit only when it changes, so
    // a repeated or skipped one would show in the list.
    std::vector<int> digits{r.digit()};
    double opened = game().time, closeAt = -1;
    while (Shown(&r)) {
        h.Frames(1);
        if (digits.back() != r.digit()) digits.push_back(r.digit());
        // The -1 marks that the button has not been seen yet, so only the first frame showing it
        // sets the time.
        if (closeAt < 0 && On(r.closeBtn)) closeAt = game().time - opened;
        // Stops the test if the screen never closes; without it the loop would run for ever.
        ASSERT_LT(game().time - opened, 6) << "the countdown never ended";
    }
    EXPECT_EQ(digits, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_NEAR(closeAt, 2, 0.05) << "the close button shows after 2 s";
    // 0.05 s allows for three frames of 60 to the second.
    EXPECT_NEAR(game().time - opened, 5, 0.05);
    EXPECT_TRUE(Shown(ui().tofuGameOverUI)) << "score and gold above 0: the result";
}

TEST_F(TofuScreens, TheCountdownWaitsForTheVideoResumesWhenItFailsAndAPaidVideoRelives) {
    OpenRelive();
    TofuReliveUI& r = *ui().tofuReliveUI;
    AdManager::SetRewardedAdReady(true);
    h.Frames(10);
    Press(&r, "VideoBtn");
    // Taken directly after the press with no frame between, so any later change means that the
    // countdown ran during the video.
    const float left = game().reliveEndTime;
    h.Seconds(3);
    EXPECT_TRUE(r.isWatchingAd);
    EXPECT_FLOAT_EQ(game().reliveEndTime, left) << "the countdown stands while the video plays";
    Raise(&AdManager::RewardVideoFail, VideoAdEnum::TO_FU_GOLD);
    h.Frames(5);
    EXPECT_FLOAT_EQ(game().reliveEndTime, left) << "another kind's failure changes nothing";
    Raise(&AdManager::RewardVideoFail, VideoAdEnum::TO_FU_RELIVE);
    // 30 frames are half a second, so a countdown that runs again must have lost more than 0.4 s.
    h.Frames(30);
    EXPECT_LT(game().reliveEndTime, left - 0.4f) << "the countdown goes on after a failure";

    // The failed video is over, so a relive takes a new press and a completion of its own.
    Press(&r, "VideoBtn");
    Raise(&AdManager::RewardVideoComplete, VideoAdEnum::TO_FU_RELIVE);
    h.Frames(2);
    EXPECT_EQ(game().reliveCount, 1);
    EXPECT_FALSE(Shown(&r));
    EXPECT_TRUE(Shown(ui().tofuPlayingUI));
    // The pause has to end with the offer and must not be left set for the run that goes on.
    EXPECT_FALSE(game().reliveCountdownPaused);
}

TEST_F(TofuScreens, TheCloseButtonEndsTheReliveOffer) {
    OpenRelive();
    // The close button is hidden for the first 2 s, and Press would fail on it before that.
    h.Seconds(2.1);
    Press(ui().tofuReliveUI, "CloseBtn");
    h.Frames(1);
    EXPECT_FALSE(Shown(ui().tofuReliveUI));
    EXPECT_TRUE(Shown(ui().tofuGameOverUI));
    EXPECT_EQ(game().reliveCount, 0);
}

TEST_F(TofuScreens, WithoutAnAdTheWaitOverlayGivesUpAfterThirtySecondsAndGrantsNothing) {
    OpenResult();
    TofuGameOverUI& o = *ui().tofuGameOverUI;
    // Noted before the press, so that the comparison after the wait shows that giving up pays
    // nothing.
    const int gold = Data().gold;
    Press(&o, "DoubleBtn");
    h.Frames(1);
    EXPECT_TRUE(On(o.LoadingBg));
    EXPECT_TRUE(o.IsLoadingAd);
    // With the frame before, this stops just short of 30 s; the 0.6 s that follow pass the limit.
    h.Seconds(29.5);
    EXPECT_TRUE(On(o.LoadingBg));
    h.Seconds(0.6);
    EXPECT_FALSE(On(o.LoadingBg));
    // Must stop the test when no tip was shown, because the next check reads the last one.
    ASSERT_FALSE(TipsUI::shown().empty());
    EXPECT_EQ(TipsUI::shown().back(),
              LanguageManager::Instance()->GetLanguage(LanguageEnum::DontHaveAd));
    EXPECT_EQ(Data().gold, gold);
    EXPECT_TRUE(Shown(&o)) << "the result still offers its claims";

    // An ad that arrives during the wait closes the overlay; the user presses again.
    Press(&o, "DoubleBtn");
    h.Seconds(1);
    // The ad becoming ready only ends the wait: no video was started, and nothing is granted for
    // it.
    AdManager::SetRewardedAdReady(true);
    h.Frames(2);
    EXPECT_FALSE(o.IsLoadingAd);
    EXPECT_FALSE(On(o.LoadingBg));
}

TEST_F(TofuScreens, TheResultPaysOnceAndDoublesOnlyForItsPaidVideo) {
    struct Case {
        const char* name;
        std::function<void(TofuScreens&)> act;
        int paid;  // gold added, in units of the run's gold
    };
    const std::vector<Case> cases = {
        {"normal claim, pressed twice",
         [](TofuScreens&) {
             // Both presses come without a frame between them, so the second still reaches the
             // button. The gold must be paid once all the same.
             Press(ui().tofuGameOverUI, "NormalBtn");
             Press(ui().tofuGameOverUI, "NormalBtn");
         },
         1},
        {"close", [](TofuScreens&) { Press(ui().tofuGameOverUI, "CloseBtn"); }, 0},
        {"double claim paid twice",
         [](TofuScreens&) {
             AdManager::SetRewardedAdReady(true);
             Press(ui().tofuGameOverUI, "DoubleBtn");
             // The first completion pays twice the run's gold, 6 in all; the second, for a video
             // already paid, must add nothing.
             Raise(&AdManager::RewardVideoComplete, VideoAdEnum::TOFU_DOUBLE_GOLD);
             Raise(&AdManager::RewardVideoComplete, VideoAdEnum::TOFU_DOUBLE_GOLD);
         },
         2},
        {"another kind's video",
         [](TofuScreens&) {
             // A completion of another kind must not pay here. The screen is then closed by hand,
             // because nothing else would end it.
             Raise(&AdManager::RewardVideoComplete, VideoAdEnum::TO_FU_GOLD);
             Press(ui().tofuGameOverUI, "CloseBtn");
         },
         0},
    };
    // The cases share one running app, so each has to end on the start screen, from which the next
    // OpenResult presses PlayBtn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenResult();
        EXPECT_EQ(ui().tofuGameOverUI->curGoldText->text, "x3");
        const int gold = Data().gold;
        c.act(*this);
        ASSERT_TRUE(Until([] { return Shown(ui().tofuGameUI); }, 1.5));
        EXPECT_EQ(Data().gold, gold + 3 * c.paid);
        EXPECT_FALSE(Shown(ui().tofuGameOverUI));
        // The best score is kept even when the gold is not claimed, and stays 5 because each run
        // here ends with 5 points.
        EXPECT_EQ(Data().maxScore, 5);
        AdManager::SetRewardedAdReady(false);
    }
}

TEST_F(TofuScreens, ALongRunRaisesHerMoodToItsScoreAndCountsThePlay) {
    // The mood has to start below 60, or the rise checked at the end would prove nothing.
    ASSERT_LT(Data().GetMoodValue(), 60);
    OpenRelive();
    // Changed after the offer opened with 12 points: mood and best score must follow the game's
    // score at the end, not the one the offer was opened with.
    game().score = 60;
    EXPECT_FALSE(engine::UIInput::Tap(*ui().tofuReliveUI->closeBtn)) << "hidden for 2 s";
    EXPECT_TRUE(Shown(ui().tofuReliveUI));
    h.Seconds(2.1);
    Press(ui().tofuReliveUI, "CloseBtn");
    h.Frames(1);
    Press(ui().tofuGameOverUI, "CloseBtn");
    h.Frames(2);
    EXPECT_EQ(Data().GetMoodValue(), 60);
    EXPECT_EQ(Data().maxScore, 60);
    EXPECT_EQ(DataUtil::GetInt("play_count", 0), 1);
}

TEST_F(TofuScreens, TheStartScreenNeverShowsItsDoubleGoldButtonAndPulsesOnlyWithoutDoubleGold) {
    TofuGameUI& s = *ui().tofuGameUI;
    h.Frames(2);
    EXPECT_FALSE(On(s.doubleGoldBtn));
    EXPECT_TRUE(s.scaleAnimationPlaying);
    Data().AddDoubleGoldEndTime();
    h.Frames(2);
    EXPECT_FALSE(On(s.doubleGoldBtn));
    EXPECT_FALSE(s.scaleAnimationPlaying);
    // The pulse can stop at any size, so the scale has to be put back to one when it does.
    EXPECT_EQ(s.scaleTarget->transform().localScale, engine::Vector3::one());
}

TEST_F(TofuScreens, TheGoldTrialPlaysTheTryAnimationThenStartsTheRun) {
    ui().tofuGoldTryUI->Show();
    Press(ui().tofuGoldTryUI, "TryBtn");
    EXPECT_FALSE(Shown(ui().tofuGoldTryUI));
    EXPECT_TRUE(Data().hasDoubleGold()) << "five minutes of double gold";
    EXPECT_TRUE(On(ui().tofuGameUI->goldIcon));
    // The trial waits for the animation: double gold is already granted here, but the run begins
    // only when the icon has gone.
    EXPECT_FALSE(game().isPlaying);
    h.Seconds(1.1);
    EXPECT_FALSE(On(ui().tofuGameUI->goldIcon));
    EXPECT_TRUE(game().isPlaying);
    EXPECT_TRUE(Shown(ui().tofuPlayingUI));
}

TEST_F(TofuScreens, TheGoldOfferShowsOnceInTwoMinutesAndItsVideoStartsADoubledRun) {
    AdManager::SetRewardedAdReady(true);
    h.Frames(2);
    game().ShowDoubleGoldUI();
    h.Frames(1);
    TofuGoldUI& o = *ui().tofuGoldUI;
    EXPECT_TRUE(Shown(&o));
    EXPECT_FALSE(Shown(ui().tofuGameUI));
    EXPECT_FALSE(On(o.closeBtn));
    h.Seconds(2.1);
    EXPECT_TRUE(On(o.closeBtn));
    Press(&o, "VideoBtn");
    Raise(&AdManager::RewardVideoComplete, VideoAdEnum::TO_FU_GOLD);
    // The completion grants the double gold and starts the run together, with no press on PlayBtn.
    h.Frames(1);
    EXPECT_TRUE(Data().hasDoubleGold());
    EXPECT_TRUE(game().isPlaying);
    EXPECT_FALSE(Shown(&o));
    // Within two minutes the offer is skipped: the run starts at once.
    game().ResetGame();
    // Clears the double gold won above, so that it cannot be the reason why the offer is skipped;
    // what remains is the offer shown moments ago.
    Data().doubleGoldEndTime = {};
    game().ShowDoubleGoldUI();
    EXPECT_TRUE(game().isPlaying);
}

TEST_F(TofuScreens, TheRankingRowsFollowTheRepliesAndKeepRowsPastAShorterList) {
    // Lists n users with ids from 1 and scores falling from base, so reply(4, 90) shows 90, 89, 88
    // and 87.
    auto reply = [](int n, int base) {
        std::string s = R"({"ok":true,"us":[)";
        for (int i = 0; i < n; ++i)
            s += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i + 1) +
                 R"(,"nickName":"p)" + std::to_string(i) + R"(","head":"2","maxScore":)" +
                 std::to_string(base - i) + "}";
        return s + "]}";
    };
    TofuManager& m = *TofuManager::Instance();
    // The test drives the ranking's data directly, and the screen takes it over in the next frame,
    // hence the frame after each step.
    m.rank.Show();
    h.Frames(1);
    TofuGameRankUI& r = *ui().tofuGameRankUI;
    EXPECT_TRUE(Shown(&r));
    EXPECT_TRUE(On(r.LoadImg));
    m.rank.OnReply(true, reply(4, 90), std::nullopt);
    h.Frames(1);
    EXPECT_FALSE(On(r.LoadImg));
    ASSERT_EQ(r.rowCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(On(&r.item(i)->ThreeRankImg->gameObject()), i < 3) << "medals for ranks 1 to 3";
        EXPECT_EQ(r.item(i)->RankNumText->text, std::to_string(i + 1));
    }
    EXPECT_EQ(r.item(3)->BgImg->color, engine::Color::white());
    // Only the first two rows are rewritten, with 50 and 49. The fourth keeps its 87 from the
    // first reply.
    m.rank.OnReply(true, reply(2, 50), std::nullopt);
    h.Frames(1);
    ASSERT_EQ(r.rowCount(), 4u);
    EXPECT_EQ(r.item(0)->ScoreText->text, "50");
    EXPECT_EQ(r.item(3)->ScoreText->text, "87") << "a row past the shorter list keeps its text";
    Press(&r, "BackBtn");
    h.Frames(1);
    EXPECT_FALSE(Shown(&r));
    // The back button has to clear the flag in the ranking's data as well as hide the screen,
    // since the screen follows that data.
    EXPECT_FALSE(m.rank.shown);
}

}  // namespace
