#include "wallpaper/navigation/wittingback_app_call_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/mlog.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

// A screen manager (requests are recorded only while one exists) and the
// navigation manager; targets record that they ran.
class DeferredNavigation : public ::testing::Test {
  protected:
    engine::Runtime rt;
    WittingbackAppCallManager* nav = nullptr;
    std::vector<std::string> ran;

    void SetUp() override {
        rt.Instantiate("UIManager")->GetComponent<UIManager>()->OnCreate();
        nav =
            rt.Instantiate("WittingbackAppCallManager")->GetComponent<WittingbackAppCallManager>();
        for (auto type : {BackAppCallType::Clock, BackAppCallType::Note})
            WittingbackAppCallManager::RegisterTarget(
                type, [this, type] { ran.push_back(engine::EnumName(type)); });
        LiveWallpaperManagerDroid::isInActivity = false;
        Step();
    }
    void TearDown() override { LiveWallpaperManagerDroid::isInActivity = false; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60);
    }
};

TEST_F(DeferredNavigation, ARequestInAppModeRunsOnTheNextFrameExactlyOnce) {
    LiveWallpaperManagerDroid::isInActivity = true;
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Clock);
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, std::vector<std::string>{"Clock"});
    EXPECT_FALSE(nav->IsWittingbackAppCall);
    Step(3);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DeferredNavigation, ARequestOnTheWallpaperWaitsForTheActivityAndOnlyTheLastRuns) {
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Note);
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Clock);
    Step(10);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(nav->IsWittingbackAppCall);
    LiveWallpaperManagerDroid::isInActivity = true;
    Step();
    EXPECT_EQ(ran, std::vector<std::string>{"Clock"});
}

TEST_F(DeferredNavigation, TargetsThatGoNowhereOnlyClearTheRequest) {
    LiveWallpaperManagerDroid::isInActivity = true;
    engine::LogCapture log;
    MLog::SetLogger(true, true, true);
    struct Case {
        BackAppCallType type;
        bool logged;
    };
    // None and the piggy bank go nowhere by design; a target no feature has
    // registered yet says so.
    for (Case c : {Case{BackAppCallType::None, false}, Case{BackAppCallType::PiggyBankUI, false},
                   Case{BackAppCallType::RandomSkin, true}}) {
        SCOPED_TRACE(engine::EnumName(c.type));
        log.Clear();
        WittingbackAppCallManager::SetCallBackType(c.type);
        Step();
        EXPECT_FALSE(nav->IsWittingbackAppCall);
        EXPECT_EQ(log.Contains("nowhere to go for " + engine::EnumName(c.type)), c.logged);
    }
    EXPECT_TRUE(ran.empty());
}

TEST_F(DeferredNavigation, WithoutAScreenManagerTheRequestIsLost) {
    rt.DestroyImmediate(rt.Find("UIManager"));
    LiveWallpaperManagerDroid::isInActivity = true;
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Clock);
    Step();
    EXPECT_FALSE(nav->IsWittingbackAppCall);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
