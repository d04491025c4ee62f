/*
 * Feeds simulated touches to MouseController and checks which role events come out. The fixture
 * builds a body of small box colliders in front of a camera, turns part positions into screen
 * pixels and steps the runtime so that the controller reads the input frame by frame. An observer
 * on the event manager writes each role event down as text, which the tests compare with the
 * expected list. Many conditions that drop a touch are static flags that outlive a fixture, so
 * their values have to be set deliberately.
 */
#include "character/mouse_controller.h"

#include <gtest/gtest.h>

#include "character/role_states.h"
#include "economy/lucky/random_skin_lock_controller.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "framework/guide/guide_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "tools/clock/clock_and_note_ui.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A body of named boxes in front of the main camera, no character manager: the
// touch step still picks and sends (the manager would act on the events).
class TouchTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    // Both pointers refer to components on objects created in rt and are not to be used beyond its
    // life.
    engine::Camera* cam = nullptr;
    MouseController* mc = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        engine::Screen::SetSize(1080, 2400);
        rt.Instantiate("UmengManager");  // the analytics manager takes the events
        auto* camObj = rt.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        // The body stands in the plane z = 0, four units from the camera.
        camObj->transform().localPosition = {0, 1, -4};
        cam = camObj->AddComponent<engine::Camera>();
        auto* body = rt.CreateObject("Body");
        struct Part {
            const char* name;
            Vector3 pos;
        };
        const Part parts[] = {
            {"Head_M", {0, 1.6f, 0}},         {"Chest_M", {0, 1.3f, 0}},
            {"Hip_L", {0.12f, 0.95f, 0}},     {"Hip_R", {-0.12f, 0.95f, 0}},
            {"Knee_L", {0.1f, 0.5f, 0}},      {"Knee_R", {-0.1f, 0.5f, 0}},
            {"Elbow_L", {0.35f, 1.1f, 0}},    {"Elbow_R", {-0.35f, 1.1f, 0}},
            {"Shoulder_L", {0.2f, 1.42f, 0}}, {"Shoulder_R", {-0.2f, 1.42f, 0}},
            {"Foot_L", {0.1f, 0.05f, 0}},  // a collider that is no body part of the table
        };
        for (const auto& p : parts) {
            auto* o = rt.CreateObject(p.name, body);
            o->transform().localPosition = p.pos;
            // Each box reaches 0.06 from its centre. The hips, at 0.12 either side of the middle,
            // therefore leave a gap of 0.12, and a tap at the centre of one part does not land on
            // its neighbour.
            o->AddComponent<engine::BoxCollider>()->size = {0.12f, 0.12f, 0.12f};
        }
        mc = rt.CreateObject("MouseController")->AddComponent<MouseController>();
        AppManager::selfWallpaperPolled = true;  // this app is the live wallpaper
        // The key is static, so a limb looked at in an earlier test would still be remembered
        // here.
        LookAroundState::new_key->clear();
        EventManager::SetObserver(
            [this](const std::string& type, const std::string& member, const std::string& args) {
                // Other event types are left out, so a test may compare the whole list exactly.
                if (type == "RoleEvent") events.push_back(member + "(" + args + ")");
            });
        rt.Step(1.0f / 60);
    }
    // The observer captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { EventManager::SetObserver(nullptr); }

    // The depth in s.z is dropped, since touches are given in pixels only.
    Vector2 ScreenOf(const std::string& part) {
        Vector3 s = cam->WorldToScreenPoint(rt.Find("Body/" + part)->transform().position());
        return {s.x, s.y};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60);
    }
    // Press, move and release are all entered before a frame runs. The four frames that follow let
    // the controller work through them and take about 0.067 seconds, which matters to the test
    // with the 0.1 second delay.
    void Drag(Vector2 from, Vector2 to) {
        engine::Input::Press(0, from);
        engine::Input::Move(0, (from + to) * 0.5f);
        engine::Input::Release(0, to);
        Frames(4);
    }
    // A tap is a drag of length zero, with press and release on the same object.
    void Tap(const std::string& part) { Drag(ScreenOf(part), ScreenOf(part)); }
    // Returns the names of everything sent so far, not just the latest, so a caller has to cut off
    // the older entries.
    std::vector<std::string> Analytics() {
        std::vector<std::string> out;
        for (auto& [name, value] : UmengManager::SentEvents()) out.push_back(name);
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(TouchTest, EachBodyPartSendsItsEventAndAnalyticsName) {
    struct Case {
        const char* part;
        const char* event;
        const char* analytics;  // "" for none
        const char* lookKey;    // "" when no limb look
    };
    // Elbow and shoulder of one side share a look key. The right arm also shares its analytics
    // name with the knees, while the left arm sends none.
    const Case cases[] = {
        {"Head_M", "AttackHead(9999)", "role_click_head", ""},
        {"Chest_M", "CoverChest(9999)", "", ""},
        {"Hip_L", "CoverLegs(9999)", "", ""},
        {"Hip_R", "CoverLegs(9999)", "", ""},
        {"Knee_L", "LookAroundBody(9999)", "role_click_foot", "LookLegLeft"},
        {"Knee_R", "LookAroundBody(9999)", "role_click_foot", "LookLegRight"},
        {"Elbow_L", "LookAroundBody(9999)", "", "LookHandLeft"},
        {"Shoulder_L", "LookAroundBody(9999)", "", "LookHandLeft"},
        {"Elbow_R", "LookAroundBody(9999)", "role_click_foot", "LookHandRight"},
        {"Shoulder_R", "LookAroundBody(9999)", "role_click_foot", "LookHandRight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        events.clear();
        // Without this the shoulder case would start with the key its elbow case had just left,
        // and could count as a second tap on the same limb.
        LookAroundState::new_key->clear();
        size_t sentBefore = UmengManager::SentEvents().size();
        Tap(c.part);
        EXPECT_EQ(events, Strings{c.event});
        Strings analytics = Analytics();
        // Drops the entries that were there before the tap. With three sent earlier and one sent
        // now, the first three go and one name is left to compare.
        analytics.erase(analytics.begin(), analytics.begin() + static_cast<long>(sentBefore));
        EXPECT_EQ(analytics, std::string(c.analytics).empty() ? Strings{} : Strings{c.analytics});
        EXPECT_EQ(*LookAroundState::new_key, c.lookKey);
    }
}

TEST_F(TouchTest, ASwipeMustExceedFiftyPixelsAndTurnsHerTheOtherWay) {
    struct Case {
        float dx;  // release minus press, screen pixels
        Strings expected;
    };
    // The limit is exclusive: 50 pixels either way does nothing, 51 turns her. A move to the left
    // gives TurnRight and a move to the right gives TurnLeft.
    const Case cases[] = {
        {-50, {}},
        {50, {}},
        {-51, {"TurnRight(9999)"}},
        {51, {"TurnLeft(9999)"}},
        {-300, {"TurnRight(9999)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        events.clear();
        Vector2 from{540, 2200};  // empty space above her head
        // The extra 30 pixels upwards show that only the sideways part counts. A move of 50 across
        // and 30 up is about 58 pixels long, yet it must not turn her.
        Drag(from, {from.x + c.dx, from.y + 30});
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(TouchTest, PressAndReleaseOnDifferentPartsIsNoTapButMayBeASwipe) {
    Vector2 head = ScreenOf("Head_M"), chest = ScreenOf("Chest_M");
    Drag(head, chest);  // nearly vertical: neither a tap nor a turn
    EXPECT_EQ(events, Strings{});
    // Press on one elbow, release on the other: the objects differ, so the move decides.
    Vector2 elbowR = ScreenOf("Elbow_R"), elbowL = ScreenOf("Elbow_L");
    // Makes sure the elbows are far enough apart on the screen for the drag to count as a swipe;
    // otherwise the expected turn would not follow.
    ASSERT_GT(elbowL.x - elbowR.x, 51);
    Drag(elbowR, elbowL);
    EXPECT_EQ(events, Strings{"TurnLeft(9999)"});
}

TEST_F(TouchTest, ATapOnAColliderOutsideTheTableDoesNothingNotEvenASwipe) {
    // Press and release hit the same object, so this is handled as a tap, and the name then
    // matches no entry.
    Tap("Foot_L");
    EXPECT_EQ(events, Strings{});
    // A long press without movement is still a tap: no time limit applies.
    engine::Input::Press(0, ScreenOf("Head_M"));
    // About 3.3 seconds at 60 Hz.
    Frames(200);
    engine::Input::Release(0, ScreenOf("Head_M"));
    Frames(2);
    EXPECT_EQ(events, Strings{"AttackHead(9999)"});
}

TEST_F(TouchTest, TheSameLimbTwiceStandsHerUpAndLooksAgainATenthOfASecondLater) {
    Tap("Knee_L");
    EXPECT_EQ(events, Strings{"LookAroundBody(9999)"});
    events.clear();
    Tap("Knee_L");  // 4 frames at 60 Hz: under 0.1 s
    EXPECT_EQ(events, Strings{"Idle(9999)"});
    // The list is not cleared after the Idle check, so the next comparison shows the order too:
    // she stands up first, and the look follows once the delay is over.
    rt.RunFor(0.1);
    EXPECT_EQ(events, (Strings{"Idle(9999)", "LookAroundBody(9999)"}));
    events.clear();
    // The remembered key is LookLegLeft and this tap asks for LookLegRight, so there is no Idle in
    // between.
    Tap("Knee_R");  // another limb looks at once
    EXPECT_EQ(events, Strings{"LookAroundBody(9999)"});
    EXPECT_EQ(*LookAroundState::new_key, "LookLegRight");
}

TEST_F(TouchTest, LockingSkipsExactlyOneFrameOfTouchHandling) {
    // The test sets the flag once and never resets it; the controller clears it after the frame it
    // skips.
    MouseController::Locking = true;
    Tap("Head_M");  // its press falls in the locked frame and is not followed
    EXPECT_EQ(events, Strings{});
    EXPECT_FALSE(MouseController::Locking);
    Tap("Head_M");
    EXPECT_EQ(events, Strings{"AttackHead(9999)"});
}

TEST_F(TouchTest, AReleaseInAGatedFrameIsLostAndTheNextPressStartsAnew) {
    engine::Input::Press(0, ScreenOf("Head_M"));
    // These frames let the controller read the press before the pop-up closes the gate, so only
    // the release is lost.
    Frames(2);
    ClockAndNoteUI::IsPopShowing = true;
    engine::Input::Release(0, ScreenOf("Head_M"));
    Frames(2);
    ClockAndNoteUI::IsPopShowing = false;
    Frames(2);
    EXPECT_EQ(events, Strings{});
    // If the press on the head were still pending, this touch would not be a clean tap on the
    // chest. The single CoverChest shows that the old press is gone.
    Tap("Chest_M");
    EXPECT_EQ(events, Strings{"CoverChest(9999)"});
}

TEST_F(TouchTest, GatesStopTheTouchStep) {
    struct Case {
        const char* name;
        std::function<void()> set;
        bool reaches;
    };
    // In the app view touches are also dropped when there is no tutorial manager, so one has to
    // exist for the case with a completed tutorial to get through.
    auto* guide = rt.CreateObject("GuideManager")->AddComponent<GuideManager>();
    (void)guide;
    // A settings screen registered with the screen manager, closed at first.
    engine::Object* settings = rt.CreateObject("SettingUI");
    settings->AddComponent<BaseUI>()->uiEnum = UIEnum::Setting;
    // The settings gate finds the screen through this table, so the entry must be there before the
    // cases open it.
    UIManager::screenTable()[UIEnum::Setting] = settings->handle();
    const Case cases[] = {
        {"not the live wallpaper", [] { AppManager::selfWallpaperPolled = false; }, false},
        {"a clock or note pop-up", [] { ClockAndNoteUI::IsPopShowing = true; }, false},
        {"app view, tutorial not complete", [] { LiveWallpaperManagerDroid::isInActivity = true; },
         false},
        {"app view, tutorial complete",
         [] {
             LiveWallpaperManagerDroid::isInActivity = true;
             DataUtil::SetBool("isGuideAll", true);
         },
         true},
        {"app view, settings open",
         [settings] {
             LiveWallpaperManagerDroid::isInActivity = true;
             // The tutorial is marked complete so that the open settings screen is the only thing
             // left to stop the touch.
             DataUtil::SetBool("isGuideAll", true);
             settings->SetActive(true);
         },
         false},
        {"wallpaper, settings open (no app-view gates)", [settings] { settings->SetActive(true); },
         true},
        {"app view, skin editor",
         [] {
             LiveWallpaperManagerDroid::isInActivity = true;
             DataUtil::SetBool("isGuideAll", true);
             SkinManager::isEditor = true;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything goes back to the open state before the case applies its own change. Without
        // this, a flag set by an earlier case would stay on and hide which gate is at work.
        AppManager::selfWallpaperPolled = true;
        ClockAndNoteUI::IsPopShowing = false;
        LiveWallpaperManagerDroid::isInActivity = false;
        DataUtil::SetBool("isGuideAll", false);
        SkinManager::isEditor = false;
        settings->SetActive(false);
        c.set();
        events.clear();
        Tap("Head_M");
        EXPECT_EQ(events, c.reaches ? Strings{"AttackHead(9999)"} : Strings{});
    }
    // The last case leaves the app view and the editor switched on, and these static flags would
    // carry over into the next test.
    AppManager::selfWallpaperPolled = true;
    ClockAndNoteUI::IsPopShowing = false;
    LiveWallpaperManagerDroid::isInActivity = false;
    SkinManager::isEditor = false;
}

// Each case is checked twice, by the reason text and by a real tap, so the two cannot drift apart.
// An empty reason must go with a tap that sends AttackHead.
TEST_F(TouchTest, TheReasonGivenForIgnoringATouchIsTheGateThatDropsIt) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::string reason;  // "": the tap is read
    };
    // The order of the cases matters. The tutorial manager is created partway through and stays
    // for the rest of the test, so the case without one has to come before it, and the later app
    // view cases depend on it being there.
    const Case cases[] = {
        {"home screen", [] {}, ""},
        {"not the live wallpaper", [] { AppManager::selfWallpaperPolled = false; },
         "not the selected wallpaper"},
        {"a clock or note pop-up", [] { ClockAndNoteUI::IsPopShowing = true; },
         "a clock or note pop-up shows"},
        {"app view without a tutorial manager",
         [] {
             LiveWallpaperManagerDroid::isInActivity = true;
             DataUtil::SetBool("isGuideAll", true);
         },
         "no tutorial manager in the app view"},
        {"app view, tutorial not complete",
         [this] {
             rt.CreateObject("GuideManager")->AddComponent<GuideManager>();
             LiveWallpaperManagerDroid::isInActivity = true;
         },
         "the tutorial is not complete"},
        {"app view, tutorial complete",
         [] {
             LiveWallpaperManagerDroid::isInActivity = true;
             DataUtil::SetBool("isGuideAll", true);
         },
         ""},
        {"app view, body editor",
         [] {
             LiveWallpaperManagerDroid::isInActivity = true;
             DataUtil::SetBool("isGuideAll", true);
             SkinManager::isEditor = true;
         },
         "the body editor is open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppManager::selfWallpaperPolled = true;
        ClockAndNoteUI::IsPopShowing = false;
        LiveWallpaperManagerDroid::isInActivity = false;
        DataUtil::SetBool("isGuideAll", false);
        SkinManager::isEditor = false;
        c.set();
        // Asked before the tap, while the flags are exactly as the case left them.
        EXPECT_EQ(MouseController::IgnoredBecause(), c.reason);
        events.clear();
        Tap("Head_M");
        EXPECT_EQ(events, c.reason.empty() ? Strings{"AttackHead(9999)"} : Strings{});
    }
    AppManager::selfWallpaperPolled = true;
    ClockAndNoteUI::IsPopShowing = false;
    LiveWallpaperManagerDroid::isInActivity = false;
    SkinManager::isEditor = false;
}

TEST_F(TouchTest, PickObjectFindsTheNearestColliderOrNone) {
    Vector2 head = ScreenOf("Head_M");
    // PickObject is static and takes the same screen pixels that ScreenOf returns.
    engine::Object* hit = MouseController::PickObject(head.x, head.y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Head_M");
    // A point in the corner of the screen, where no part of the body is.
    EXPECT_EQ(MouseController::PickObject(5, 5), nullptr);
    cam->SetEnabled(false);  // no main camera: nothing is hit
    EXPECT_EQ(MouseController::PickObject(head.x, head.y), nullptr);
}

}  // namespace
