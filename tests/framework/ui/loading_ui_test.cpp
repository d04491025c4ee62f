/*
 * Drives the start-up screen through the loading events and its buttons, then checks the bar's
 * width, the analytics events and the stored flags. Launch builds a fresh runtime over one shared
 * preference store, so a second call within a test acts as the next start of the same install. The
 * events set where the bar should go and the stepped frames move it there, so widths are read
 * after a Step. Once the screen has closed, ui must not be used until Launch sets it again.
 */
#include "framework/ui/loading_ui.h"

#include <gtest/gtest.h>

#include "economy/sdk/umeng_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"

namespace {
std::vector<std::string> EventNames() {
    std::vector<std::string> out;
    for (auto& e : UmengManager::SentEvents()) out.push_back(e.first);
    return out;
}

class Loading : public ::testing::Test {
  protected:
    std::shared_ptr<engine::PrefStore> prefs = std::make_shared<engine::MemoryPrefStore>();
    std::unique_ptr<engine::Runtime> rt;
    LoadingUI* ui = nullptr;
    void Launch() {
        // Destroys the old runtime before the new one is built; without this line make_unique
        // would construct the second while the first is still alive.
        rt.reset();
        rt = std::make_unique<engine::Runtime>(engine::Runtime::Options{.prefs = prefs});
        rt->Instantiate("UmengManager");  // the analytics manager takes the events
        ui = rt->Instantiate("LoadingUI")->GetComponent<LoadingUI>();
        rt->Step(1.0f / 60);  // start hook: subscribed, bar at 0 x 60
    }
    float Width() { return ui->progress->sizeDelta().x; }
    void SetUp() override { Launch(); }
};

TEST_F(Loading, BarFollowsTheStartUpEventsAndTheScreenGoesOnCompletion) {
    EXPECT_EQ(ui->progress->sizeDelta(), (engine::Vector2{0, 60}));
    EXPECT_FALSE(ui->joinBtn->activeSelf());
    EventManager::Send<int>(LoadingEvent::StartLoad, 100);
    EventManager::Send<int>(LoadingEvent::LoadProgress, 10);
    rt->Step(1.0f / 60);
    // The widths checked in this test fit a target of 220 + 300 * done / total: 10 of 100 gives
    // 250, and 100 of 100 gives 520.
    EXPECT_FLOAT_EQ(Width(), 50);  // 20 % of the way to 250
    for (int i = 0; i < 100; ++i) rt->Step(1.0f / 60);
    EXPECT_NEAR(Width(), 250, 0.01);
    EventManager::Send<int>(LoadingEvent::LoadProgress, 100);
    for (int i = 0; i < 30; ++i) rt->Step(1.0f / 60);
    EXPECT_EQ(Width(), 520);  // snapped once within 1 px
    EXPECT_EQ(ui->progress->sizeDelta().y, 60);

    EventManager::Send(LoadingEvent::LoadComplete);
    EXPECT_EQ(rt->Find("LoadingUI"), nullptr);  // gone at once
    EXPECT_EQ(EventManager::Count(LoadingEvent::StartLoad), 0u);
    EXPECT_EQ(EventManager::Count(LoadingEvent::LoadComplete), 0u);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"app_install", "app_open_new", "app_base_loaded"}));
    EXPECT_TRUE(DataUtil::GetBool("app_install"));

    Launch();                                        // a later launch
    EventManager::Send(LoadingEvent::LoadComplete);  // before any StartLoad: still closes
    EXPECT_EQ(rt->Find("LoadingUI"), nullptr);
    // The install flag came through the shared store, so there is no second app_install and the
    // open counts as old.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"app_open_old", "app_base_loaded"}));
}

TEST_F(Loading, PrivacyLinkAndJoinButton) {
    EXPECT_TRUE(engine::UIInput::Tap(*rt, "LoadingUI/EN"));
    EXPECT_TRUE(ui->privacyNode->activeSelf());
    EXPECT_TRUE(engine::UIInput::Tap(*rt, "LoadingUI/privacyNode/OkBtn"));
    EXPECT_FALSE(ui->privacyNode->activeSelf());
    EXPECT_FALSE(engine::UIInput::Tap(*rt, "LoadingUI/joinBtn"));  // hidden
    ui->joinBtn->SetActive(true);
    EXPECT_TRUE(engine::UIInput::Tap(*rt, "LoadingUI/joinBtn"));
    EXPECT_EQ(rt->Find("LoadingUI"), nullptr);
    EXPECT_TRUE(DataUtil::GetBool("privacy"));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"btn_app_privacy_show", "btn_app_privacy_ok",
                                                      "btn_app_join"}));
    rt->Step(1.0f / 60);
}

TEST_F(Loading, AZeroTotalKeepsTheBarAtItsStart) {
    EventManager::Send<int>(LoadingEvent::StartLoad, 0);
    EventManager::Send<int>(LoadingEvent::LoadProgress, 5);
    // With a total of 0 the share done counts as nothing, which leaves the target at 220; 60
    // frames bring the bar well within the tolerance.
    for (int i = 0; i < 60; ++i) rt->Step(1.0f / 60);
    EXPECT_NEAR(Width(), 220, 0.01);
}
}  // namespace
