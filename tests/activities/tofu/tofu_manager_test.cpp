// The mini-game in the running app: the layer's reset reaches the game, the back
// key leaves from the start screen, and a trip out to the wallpaper mid-run
// leaves the run where it was.
#include "activities/tofu/tofu_manager.h"

#include <gtest/gtest.h>

#include "framework/app/app_manager.h"
#include "framework/ui/ui_manager.h"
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

}  // namespace
