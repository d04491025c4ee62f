// The tutorial: a step with its target waits for the tap, a missing target
// completes the step, a double-tap step needs two taps within 0.5 s, completion is
// stored, and each analytics event is sent once per installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/app/app_host.h"
#include "framework/core/analytics.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "framework/guide/guide_manager.h"
#include "platform/engine/core/runtime.h"

namespace {

double g_time = 0;

struct FakeTargets : IGuideTargets {
    bool target = true;
    int taps = 0;
    bool HasMainRole() override { return true; }
    bool HasTarget(GuideEnum) override { return target; }
    void Tap(GuideEnum) override { ++taps; }
};

struct FakeHost : IAppHost {
    bool inActivity = true;
    bool IsInActivity() const override { return inActivity; }
};

struct FakeAnalytics : IAnalytics {
    std::vector<std::string> events;
    bool IsPresent() const override { return true; }
    void SendEvent(const std::string& name, const std::string&) override { events.push_back(name); }
};

class Tutorial : public ::testing::Test {
  protected:
    Tutorial() {
        Service<IGuideTargets>::Bind(targets);
        Service<IAnalytics>::Bind(analytics);
        Service<IAppHost>::Bind(host);
        GuideUI::SetTimeSource([] { return g_time; });
        g_time = 0;
    }
    ~Tutorial() override {
        Service<IGuideTargets>::Bind(nullptr);
        Service<IAnalytics>::Bind(nullptr);
        Service<IAppHost>::Bind(nullptr);
    }
    /// Frames of 0.1 s until `seconds` have passed on the engine clock.
    void Pass(double seconds) {
        for (double end = g_time + seconds - 1e-9; g_time < end;) {
            g_time += 0.1;
            rt.Step(0.1f);
        }
    }
    engine::Runtime rt;
    std::shared_ptr<FakeTargets> targets = std::make_shared<FakeTargets>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
};

TEST_F(Tutorial, OneTapOnTheHeartFinishesItForGood) {
    GuideUI::Show();
    EXPECT_TRUE(GuideUI::isShowing());
    EXPECT_EQ(GuideUI::currentStep(), GuideEnum::LuckySkin);
    GuideUI::Show();  // already showing: nothing changes
    EXPECT_EQ(GuideUI::showCount(), 1);
    GuideUI::OnClickGuide();
    EXPECT_EQ(targets->taps, 1);
    EXPECT_FALSE(GuideUI::isShowing());
    EXPECT_TRUE(GuideManager::isAllGuideComplete());
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"guide_progress_1_show", "guide_progress_1_click"}));
    GuideUI::Show();  // finished: only hides
    EXPECT_FALSE(GuideUI::isShowing());
    EXPECT_EQ(targets->taps, 1);
}

// A step whose target is missing ends without its action: nothing is paid or
// opened for a target that is not there.
TEST_F(Tutorial, AMissingTargetEndsTheStepWithoutItsAction) {
    targets->target = false;
    GuideUI::Show();
    EXPECT_EQ(targets->taps, 0);
    EXPECT_FALSE(GuideUI::isShowing());
    EXPECT_TRUE(GuideManager::isAllGuideComplete());
}

TEST_F(Tutorial, EventsAreSentOncePerInstallation) {
    GuideUI::SendOnce("guide_progress_3_show");
    GuideUI::SendOnce("guide_progress_3_show");
    EXPECT_EQ(analytics->events.size(), 1u);
    DataUtil::SetBool("guide_progress_3_show", false);  // preferences cleared
    GuideUI::SendOnce("guide_progress_3_show");
    EXPECT_EQ(analytics->events.size(), 2u);
}

// Between steps the overlay stops blocking touches and the next step shows after
// 1.5 s (3 s after the random-outfit step); a tap while waiting does nothing.
TEST_F(Tutorial, StepsFollowEachOtherAfterTheirPause) {
    struct Case {
        GuideEnum first;
        double pause;
    };
    for (Case c : {Case{GuideEnum::ClickHead, 1.5}, Case{GuideEnum::GuideRandomStart, 3}}) {
        DataUtil::SetBool("isGuideAll", false);
        targets->taps = 0;
        GuideUI::ShowSteps({c.first, GuideEnum::ClickShop});
        ASSERT_EQ(GuideUI::currentStep(), c.first);
        GuideUI::OnClickGuide();
        EXPECT_EQ(targets->taps, 1);
        EXPECT_TRUE(GuideUI::isShowing());  // the overlay stays, waiting
        GuideUI::OnClickGuide();            // nothing to tap while it waits
        EXPECT_EQ(targets->taps, 1);
        Pass(c.pause - 0.2);
        EXPECT_EQ(GuideUI::currentStep(), c.first) << GuideUI::Describe();
        Pass(0.3);
        EXPECT_EQ(GuideUI::currentStep(), GuideEnum::ClickShop) << GuideUI::Describe();
        GuideUI::OnClickGuide();
        EXPECT_EQ(targets->taps, 2);
        EXPECT_FALSE(GuideUI::isShowing());
        EXPECT_TRUE(GuideManager::isAllGuideComplete());
    }
}

// While the program runs as the wallpaper a due step waits, trying again every 2 s,
// and shows once the app view is up.
TEST_F(Tutorial, InWallpaperModeTheStepWaitsForTheAppView) {
    host->inActivity = false;
    GuideUI::Show();
    EXPECT_FALSE(GuideUI::isShowing());
    Pass(5);
    EXPECT_FALSE(GuideUI::isShowing());
    host->inActivity = true;
    Pass(2.1);
    EXPECT_TRUE(GuideUI::isShowing());
    EXPECT_EQ(GuideUI::currentStep(), GuideEnum::LuckySkin);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"guide_progress_1_show"});
}

// Shake steps end on the character's events, not on a tap; without a shake from
// the user, one is sent for her after 10 s.
TEST_F(Tutorial, ShakeStepsEndOnTheCharactersEvents) {
    std::vector<std::string> sent;
    EventManager::SetObserver(
        [&](const std::string& type, const std::string& member, const std::string& args) {
            sent.push_back(type + "." + member + "(" + args + ")");
        });
    GuideUI::ShowSteps({GuideEnum::ShakeLeave, GuideEnum::ShakeEnter, GuideEnum::Shake});
    EXPECT_NE(GuideUI::Describe().find("ShakeLeave (shake the phone)"), std::string::npos);
    GuideUI::OnClickGuide();  // a tap does not end it (it has no tap action)
    EXPECT_EQ(GuideUI::currentStep(), GuideEnum::ShakeLeave);
    EXPECT_EQ(targets->taps, 0);
    EventManager::Send(RoleEvent::ShakeLeave);
    Pass(2.9);
    EXPECT_EQ(GuideUI::currentStep(), GuideEnum::ShakeLeave);
    Pass(0.2);
    ASSERT_EQ(GuideUI::currentStep(), GuideEnum::ShakeEnter);
    EventManager::Send(RoleEvent::ShakeEnter);  // she starts back ...
    Pass(3);
    EXPECT_EQ(GuideUI::currentStep(), GuideEnum::ShakeEnter);
    EventManager::Send(RoleEvent::ShakeEnterComplete);  // ... and is back
    Pass(1.6);
    ASSERT_EQ(GuideUI::currentStep(), GuideEnum::Shake);
    sent.clear();
    Pass(9.8);
    EXPECT_TRUE(sent.empty());
    Pass(0.3);  // 10 s without a shake: one is sent for her, which ends the step
    EXPECT_NE(std::find(sent.begin(), sent.end(),
                        "RoleEvent.Shake(" + std::to_string(ConstValue::MainRoleId) + ")"),
              sent.end());
    Pass(5.1);
    EXPECT_FALSE(GuideUI::isShowing());
    EXPECT_TRUE(GuideManager::isAllGuideComplete());
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{
                  "guide_progress_shake_leave_show", "guide_progress_1_click",
                  "guide_progress_shake_leave_click", "guide_progress_shake_enter_show",
                  "guide_progress_shake_enter_click", "guide_progress_1_show"}));
    EventManager::SetObserver(nullptr);
}

}  // namespace
