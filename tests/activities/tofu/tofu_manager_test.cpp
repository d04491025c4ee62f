// The mini-game in the running app: the layer's reset reaches the game, the back
// key leaves from the start screen, and a trip out to the wallpaper mid-run
// leaves the run where it was.
#include "activities/tofu/tofu_manager.h"

#include <gtest/gtest.h>

#include "activities/tofu/tofu_ui.h"
#include "economy/dressing/skin_controller.h"
#include "economy/skins/skin_manager.h"
#include "framework/app/app_manager.h"
#include "framework/data/local_data_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "tests/support/app_harness.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

class TofuInApp : public ::testing::Test {
  protected:
    void SetUp() override {
        LiveWallpaperManagerDroid::isInActivity = true;
        h.Build();
        h.Seconds(4);
        AppManager::Instance()->LaunchTofuGame();
        h.Frames(2);
    }
    tofu::TofuGame& game() { return TofuManager::Instance()->game; }
    AppHarness h;
};

TEST_F(TofuInApp, TheLayerOpensTheGameOnItsStartScreenAndBackLeavesIt) {
    ASSERT_TRUE(AppManager::isInTofuGame);
    ASSERT_NE(TofuManager::Instance(), nullptr);
    EXPECT_EQ(game().screen, tofu::TofuScreen::Start);
    UIManager::Instance()->OnBackBtnPressed();
    EXPECT_FALSE(AppManager::isInTofuGame) << "the start screen's back leaves the game";
}

TEST_F(TofuInApp, BackDuringARunGoesHomeAndTheRunWaitsForTheReturn) {
    game().StartPlay();
    h.Seconds(1.2);
    ASSERT_EQ(game().blocks.size(), 2u);
    UIManager::Instance()->OnBackBtnPressed();
    EXPECT_TRUE(AppManager::isInTofuGame) << "during a run the key goes to the home screen";
    LiveWallpaperManagerDroid::isInActivity = false;
    h.Frames(1);
    const double t = game().time;
    const float x = game().blocks.back().x;
    h.Seconds(5);
    EXPECT_NEAR(game().time, t, 0.05) << "the run stands still while she is on the wallpaper";
    EXPECT_TRUE(game().isPlaying);
    LiveWallpaperManagerDroid::isInActivity = true;
    h.Frames(2);
    EXPECT_TRUE(AppManager::isInTofuGame);
    EXPECT_EQ(game().screen, tofu::TofuScreen::Playing) << "coming back continues the run";
    h.Seconds(0.5);
    EXPECT_GT(game().time, t + 0.3);
    EXPECT_NE(game().blocks.back().x, x);
}

// The jump comes from the screen: a touch that begins anywhere makes her jump once the
// tap guide is done; before that only the guide's own button acts, and a touch
// elsewhere does nothing.
TEST_F(TofuInApp, ATouchThatBeginsOnTheScreenMakesHerJump) {
    game().StartPlay();
    h.Seconds(0.3);
    ASSERT_TRUE(game().isPlaying);
    ASSERT_FALSE(LocalDataManager::Instance()->isTofuGuide());
    // Until the guide shows (the first block nears her), a touch does nothing.
    engine::Input::Tap({540, 200});
    h.Frames(3);
    EXPECT_FALSE(game().isJump);
    for (int i = 0; i < 600 && !game().guideShown; ++i) h.Frames(1);
    ASSERT_TRUE(game().guideShown);
    engine::Input::Tap({540, 200});
    h.Frames(3);
    EXPECT_FALSE(game().isJump) << "a touch beside the tap guide";
    // The guide's button, where a finger sees it.
    TofuUIUtil* ui = TofuManager::Instance()->uiUtil.get();
    engine::Object* guide = ui->tofuPlayingUI->tofuGuide;
    ASSERT_TRUE(guide->activeInHierarchy());
    engine::Input::Tap(guide->GetComponent<engine::RectTransform>()->worldRect().center());
    h.Frames(3);
    EXPECT_TRUE(game().isJump);
    EXPECT_FALSE(game().guideShown);

    // With the guide done, a touch anywhere jumps, and a held finger jumps once.
    while (!LocalDataManager::Instance()->isTofuGuide()) LocalDataManager::Instance()->TofuGuide();
    for (int i = 0; i < 300 && game().isJump; ++i) h.Frames(1);  // she lands
    ASSERT_TRUE(game().isPlaying);
    ASSERT_FALSE(game().isJump);
    engine::Input::Press(3, {100, 2000});
    h.Frames(2);
    EXPECT_TRUE(game().isJump);
}

// Her copy in the game is her model in the stored outfit, and its animator's bools
// follow the run: "Jump" from a touch until she lands, and a side hit throws her
// off to the side the block pushes her.
TEST_F(TofuInApp, HerCopyIsDressedAndItsAnimatorFollowsTheJumpAndTheFall) {
    TofuManager* m = TofuManager::Instance();
    engine::Object* role = m->tofuRole.get();
    ASSERT_NE(role, nullptr);
    auto* dresser = role->GetComponent<SkinController>();
    ASSERT_NE(dresser, nullptr);
    EXPECT_EQ(dresser->roleSkin, SkinManager::Instance()->roleSkin);
    engine::Animator* a = m->roleAnimator.get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->currentState(), "Idle");

    while (!LocalDataManager::Instance()->isTofuGuide()) LocalDataManager::Instance()->TofuGuide();
    game().StartPlay();
    h.Seconds(1.2);
    ASSERT_TRUE(game().isPlaying);
    engine::Input::Tap({540, 1200});
    h.Frames(3);
    ASSERT_TRUE(game().isJump);
    EXPECT_TRUE(a->GetBool("Jump"));
    h.Frames(10);
    EXPECT_EQ(a->currentState(), "Jump");
    for (int i = 0; i < 600 && game().isJump; ++i) h.Frames(1);
    ASSERT_FALSE(game().isJump);
    h.Frames(1);
    EXPECT_FALSE(a->GetBool("Jump"));

    // No more taps: the sliding block meets her from the side.
    for (int i = 0; i < 1200 && game().isPlaying; ++i) h.Frames(1);
    ASSERT_FALSE(game().isPlaying);
    const bool towardPlusX = game().blocks.back().moveDir > 0;
    // The game stands still after the hit, but the bools still follow its flags.
    h.Frames(2);
    EXPECT_EQ(a->GetBool("FlyLeft"), towardPlusX);
    EXPECT_EQ(a->GetBool("FlyRight"), !towardPlusX);
    EXPECT_FALSE(a->GetBool("Flying"));
    h.Frames(10);
    EXPECT_EQ(a->currentState(), towardPlusX ? "FlyLeft" : "FlyRight");
}

TEST_F(TofuInApp, HerBoxIsTallerInShoes) {
    EXPECT_FLOAT_EQ(tofu::TofuGame::RoleHeightFor(0), 0.9f);
    EXPECT_FLOAT_EQ(tofu::TofuGame::RoleHeightFor(3), 1.0f);
    SkinManager::Instance()->roleSkin->shoes = 2;
    game().ResetTofuGame();
    EXPECT_FLOAT_EQ(game().roleHeight, 1.0f);
    SkinManager::Instance()->roleSkin->shoes = 0;
    game().ResetTofuGame();
    EXPECT_FLOAT_EQ(game().roleHeight, 0.9f);
}

}  // namespace
