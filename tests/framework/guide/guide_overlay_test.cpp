// The tutorial over the started app, driven by touches on the screen as a user
// gives them: the overlay points at the lucky heart, a tap beside it does nothing,
// a tap on it does the heart's own action and finishes the tutorial; steps whose
// target is missing end without their action; her touch reactions in the app view
// start once the tutorial is done.
#include <gtest/gtest.h>

#include <memory>

#include "character/role.h"
#include "character/role_manager.h"
#include "economy/gold/offline_manager.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/guide/guide_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "tests/support/app_harness.h"
#include "tools/notes/node_ui.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

class GuideOverlay : public ::testing::Test {
  protected:
    void Start(bool tutorialDone = false) {
        host = std::make_shared<host::SimulatedAndroidHost>();
        host->SetWallpaperSet(true);
        LiveWallpaperManagerDroid::isInActivity = true;
        AppSceneConfig cfg;
        cfg.javaHost = host;
        h.Build(cfg);
        if (tutorialDone) DataUtil::SetBool("isGuideAll", true);
        ASSERT_TRUE(h.FramesUntil("LoadingEvent.AppLayerInit()", 400));
        h.Seconds(0.5);
    }
    void TearDown() override { LiveWallpaperManagerDroid::isInActivity = false; }
    void Tap(engine::Vector2 at) {
        engine::Input::Tap(at);
        h.Frames(3);
    }
    engine::Vector2 PointOf(const engine::Object& o) {
        return o.GetComponent<engine::RectTransform>()->worldRect().center();
    }
    GuideUI& ui() { return *GuideUI::Instance(); }
    bool Shown(const engine::Handle<engine::Object>& o) { return o && o->activeInHierarchy(); }

    AppHarness h;
    std::shared_ptr<host::SimulatedAndroidHost> host;
};

TEST_F(GuideOverlay, ANewUserFinishesTheTutorialByTappingTheHeartItPointsAt) {
    Start();
    ASSERT_TRUE(GuideManager::IsInit());
    ASSERT_TRUE(GuideUI::IsInit());
    ASSERT_EQ(GuideUI::currentStep(), GuideEnum::LuckySkin);
    // The overlay shows its backdrop, mask and pointer over the heart's screen point.
    engine::Object* heart = LuckySkinManager::Instance()->HeartObj.get();
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(Shown(ui().content));
    EXPECT_TRUE(Shown(ui().contentMask));
    EXPECT_TRUE(Shown(ui().guideBg));
    EXPECT_TRUE(Shown(ui().guideMask));
    EXPECT_TRUE(Shown(ui().touchImage));
    EXPECT_FALSE(Shown(ui().shakeGuide));
    EXPECT_TRUE(ui().targetIsScreenPoint);
    const engine::Vector2 at = PointOf(*heart);
    EXPECT_EQ(PointOf(*ui().touchImage), at);
    EXPECT_EQ(PointOf(*ui().guideMask), at);

    // A tap beside the target lands on the backdrop: nothing happens.
    const int chances = LuckySkinManager::LuckyChance();
    Tap(at + engine::Vector2{-300, 0});
    EXPECT_EQ(GuideUI::currentStep(), GuideEnum::LuckySkin);
    EXPECT_EQ(LuckySkinManager::LuckyChance(), chances);
    EXPECT_FALSE(GuideManager::isAllGuideComplete());

    // A tap on it does the heart's own action and finishes the tutorial for good.
    Tap(at);
    EXPECT_EQ(LuckySkinManager::LuckyChance(), chances - 1);
    EXPECT_TRUE(GuideManager::isAllGuideComplete());
    EXPECT_TRUE(DataUtil::GetBoolOrDefault("isGuideAll", false));
    EXPECT_FALSE(GuideUI::isShowing());
    EXPECT_FALSE(Shown(ui().content));
    // With the overlay gone the heart takes the finger itself.
    h.Seconds(3);
    const int before = LuckySkinManager::LuckyChance();
    Tap(at);
    EXPECT_EQ(LuckySkinManager::LuckyChance(), before - 1);
}

TEST_F(GuideOverlay, OnTheWallpaperTheOverlayShowsNothingAndTakesNoTouch) {
    Start();
    ASSERT_TRUE(Shown(ui().content));
    LiveWallpaperManagerDroid::isInActivity = false;
    h.Frames(3);
    EXPECT_FALSE(Shown(ui().content));
    EXPECT_EQ(GuideUI::currentStep(), GuideEnum::LuckySkin);
    LiveWallpaperManagerDroid::isInActivity = true;
    h.Frames(3);
    EXPECT_TRUE(Shown(ui().content));
}

TEST_F(GuideOverlay, StepsWithoutTheirTargetEndWithoutTheirAction) {
    Start(true);  // no tutorial runs on its own
    DataUtil::SetBool("isGuideAll", false);
    const int gold = LocalDataManager::Instance()->gold;
    // The offline screen is closed, the note list too, and the panel's dance button
    // hidden: each step ends at once, pays nothing, opens nothing, starts no dance.
    GuideUI::ShowSteps({GuideEnum::OfflineGet, GuideEnum::DanceBtn, GuideEnum::ClickNoteClose,
                        GuideEnum::OfflineGet});
    h.Seconds(6);
    EXPECT_EQ(LocalDataManager::Instance()->gold, gold);
    EXPECT_EQ(h.CountOf("RoleEvent.StartDance(9999)"), 0);
    EXPECT_FALSE(UIManager::isActive(UIEnum::OfflineUI));
    EXPECT_TRUE(GuideManager::isAllGuideComplete());
    EXPECT_FALSE(GuideUI::isShowing());
}

TEST_F(GuideOverlay, TheNoteListsCloseButtonIsATargetAndATapThereClosesTheList) {
    Start(true);
    DataUtil::SetBool("isGuideAll", false);
    UIManager::Instance()->Show(UIEnum::Node);
    h.Frames(2);
    ASSERT_TRUE(UIManager::isActive(UIEnum::Node));
    GuideUI::ShowSteps({GuideEnum::ClickNoteClose});
    ASSERT_EQ(GuideUI::currentStep(), GuideEnum::ClickNoteClose);
    engine::Object* close = UIManager::GetUI(UIEnum::Node)->Find("root/CloseBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(ui().targetScreenPoint, PointOf(*close));
    Tap(ui().targetScreenPoint);
    h.Seconds(0.5);
    EXPECT_FALSE(UIManager::isActive(UIEnum::Node));
    EXPECT_TRUE(GuideManager::isAllGuideComplete());
}

TEST_F(GuideOverlay, HerStepsPointAtHerThroughTheCamera) {
    Start(true);
    DataUtil::SetBool("isGuideAll", false);
    GuideUI::ShowSteps({GuideEnum::ClickHead, GuideEnum::CloseAlertMainBnts});
    ASSERT_EQ(GuideUI::currentStep(), GuideEnum::ClickHead);
    EXPECT_FALSE(ui().targetIsScreenPoint);
    const engine::Vector2 head = ui().targetScreenPoint;
    EXPECT_NE(head, engine::Canvas::ScreenSize() * 0.5f);
    Tap(head);
    EXPECT_EQ(h.CountOf("RoleEvent.AttackHead(9999)"), 1);
    h.Seconds(1.6);
    ASSERT_EQ(GuideUI::currentStep(), GuideEnum::CloseAlertMainBnts);
    // The same point, 0.3 world units to her left: further left on the screen.
    EXPECT_LT(ui().targetScreenPoint.x, head.x);
}

TEST_F(GuideOverlay, OnceTheTutorialIsDoneATapOnHerHeadInTheAppViewMakesHerReact) {
    Start(true);
    h.Seconds(3);
    Role* her = RoleManager::Instance()->mainRole();
    ASSERT_NE(her, nullptr);
    engine::Object* bone = her->gameObject().Find("Skeleton/Head_M");
    ASSERT_NE(bone, nullptr);
    auto* box = bone->GetComponent<engine::BoxCollider>();
    const engine::Vector3 s =
        engine::Camera::main()->WorldToScreenPoint((box->worldMin() + box->worldMax()) * 0.5f);
    Tap({s.x, s.y});
    EXPECT_EQ(h.CountOf("RoleEvent.AttackHead(9999)"), 1);
}

}  // namespace
