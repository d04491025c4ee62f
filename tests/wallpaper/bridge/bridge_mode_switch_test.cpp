// The app's two modes driven through the simulated Android host, end to end:
// device events on the host's thread, the bridge's state, the app manager's poll
// and its layer switch.
#include <gtest/gtest.h>

#include "economy/sdk/umeng_manager.h"
#include "framework/app/app_manager.h"
#include "framework/app/layers.h"
#include "platform/android/simulated_android_host.h"
#include "tests/support/app_harness.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

class BridgeModeSwitch : public ::testing::Test {
  protected:
    AppHarness h;
    std::shared_ptr<host::SimulatedAndroidHost> host =
        std::make_shared<host::SimulatedAndroidHost>();

    void SetUp() override {
        host->SetReactions(true);  // the phone answers launch and back-to-home requests
        LiveWallpaperManagerDroid::Initialize(host);
        h.Build();
        ASSERT_TRUE(h.FramesUntil("LoadingEvent.BaseLayerInit()"));
        h.Frames(1);
    }
    void TearDown() override { host->Flush(); }
    /// What the phone raised reaches the app on its next frame.
    void NextFrame() {
        host->Flush();
        h.Frames(1);
    }
    int ModeChanges(bool wallpaper) const {
        return h.CountOf(std::string("AppEvent.WallpaperStateChange(") +
                         (wallpaper ? "True" : "False") + ")");
    }
    AppManager& app() { return *AppManager::Instance(); }
};

TEST_F(BridgeModeSwitch, EnteringAndLeavingTheActivitySwitchesBetweenTheTwoViews) {
    // Started as the wallpaper: base layer only, the app layer not even loaded.
    EXPECT_EQ(ModeChanges(true), 1);
    EXPECT_TRUE(BaseLayer::Instance()->isShown);
    EXPECT_EQ(h.IndexOf("LoadingEvent.AppLayerInit()"), -1);

    host->EnterActivity(true);
    NextFrame();
    EXPECT_EQ(ModeChanges(false), 1);
    h.Seconds(0.3);
    EXPECT_GE(h.IndexOf("LoadingEvent.AppLayerInit()"), 0);
    ASSERT_TRUE(AppLayer::IsInit());
    EXPECT_TRUE(AppLayer::Instance()->isShown);
    EXPECT_TRUE(BaseLayer::Instance()->isShown);

    // Back to the home screen from the app view, through the bridge's request.
    app().BackDesk();
    EXPECT_EQ(host->CountOf("backDesk"), 1);
    NextFrame();
    EXPECT_EQ(ModeChanges(true), 2);
    EXPECT_FALSE(AppLayer::Instance()->isShown);
    EXPECT_TRUE(BaseLayer::Instance()->isShown);

    // A tap on the wallpaper that needs the app view opens the activity.
    app().LaunchActivity();
    EXPECT_EQ(host->CountOf("launchVarnelActivity"), 1);
    NextFrame();
    EXPECT_EQ(ModeChanges(false), 2);
    h.Seconds(0.2);
    EXPECT_TRUE(AppLayer::Instance()->isShown);
}

TEST_F(BridgeModeSwitch, InAndOutBeforeTheNextFrameLeavesTheWallpaperViewAlone) {
    host->EnterActivity(true);
    host->EnterActivity(false);
    NextFrame();
    h.Frames(2);
    EXPECT_EQ(ModeChanges(false), 0);
    EXPECT_EQ(ModeChanges(true), 1);
    EXPECT_EQ(h.IndexOf("LoadingEvent.AppLayerInit()"), -1);
}

TEST_F(BridgeModeSwitch, LockStatesFromThePhoneReachTheCharacter) {
    h.events.clear();
    for (int status : {0, 1, 2, 3}) host->SetScreenStatus(status);
    NextFrame();
    EXPECT_EQ(h.events, (std::vector<std::string>{"RoleEvent.Idle(9999)", "RoleEvent.Idle(9999)",
                                                  "RoleEvent.SayHi(9999)"}));
    EXPECT_EQ(LiveWallpaperManagerDroid::screenStatus, ScreenStatus::Unlocked);
}

TEST_F(BridgeModeSwitch, TheWallpaperBeingSetOnThePhoneIsSeenByThePoll) {
    EXPECT_FALSE(AppManager::IsSelfWallpaper());
    int polls = host->CountOf("isWallpaperSet");
    h.Frames(3);
    EXPECT_EQ(host->CountOf("isWallpaperSet"), polls + 3) << "one poll per frame";
    host->SetWallpaperSet(true);
    h.Frames(2);
    EXPECT_TRUE(AppManager::IsSelfWallpaper());
    int successes = 0;
    for (auto& [name, params] : UmengManager::SentEvents())
        successes += name == "btn_set_wallpaper_success";
    EXPECT_EQ(successes, 1);
    app().ClearWallpaper();  // the phone unsets it
    h.Frames(2);
    EXPECT_FALSE(AppManager::IsSelfWallpaper());
}

}  // namespace
