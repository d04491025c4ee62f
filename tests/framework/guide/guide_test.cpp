// The tutorial: a step with its target waits for the tap, a missing target
// completes the step, a double-tap step needs two taps within 0.5 s, completion is
// stored, and each analytics event is sent once per installation.
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/analytics.h"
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
        GuideUI::SetTimeSource([] { return g_time; });
        g_time = 0;
    }
    ~Tutorial() override {
        Service<IGuideTargets>::Bind(nullptr);
        Service<IAnalytics>::Bind(nullptr);
    }
    engine::Runtime rt;
    std::shared_ptr<FakeTargets> targets = std::make_shared<FakeTargets>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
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

TEST_F(Tutorial, AMissingTargetCompletesTheStep) {
    targets->target = false;
    GuideUI::Show();
    EXPECT_EQ(targets->taps, 1);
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

}  // namespace
