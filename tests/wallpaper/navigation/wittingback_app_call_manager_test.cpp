#include "wallpaper/navigation/wittingback_app_call_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_links.h"
#include "economy/gold/gold_shop_ui.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/shop/buy_skin_ui.h"
#include "economy/shop/skin_shop_ui.h"
#include "framework/core/mlog.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "tools/chat/chat_screens.h"
#include "tools/clock/clock_ui.h"
#include "tools/notes/node_ui.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

// A screen manager (requests are recorded only while one exists) and the
// navigation manager; targets record that they ran.
class DeferredNavigation : public ::testing::Test {
  protected:
    engine::Runtime rt;
    WittingbackAppCallManager* nav = nullptr;
    std::vector<std::string> ran;

    // The screen manager comes first because requests depend on it. The closing step gives both
    // managers one frame with no request pending, so the tests start from a settled state.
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
    // The recorders capture `this`, while the table that holds them outlives the fixture; left
    // registered, they would write into a destroyed `ran`.
    void TearDown() override {
        LiveWallpaperManagerDroid::isInActivity = false;
        // The recording targets go; the built-in steps come back.
        for (auto type : {BackAppCallType::Clock, BackAppCallType::Note})
            WittingbackAppCallManager::RegisterTarget(type, nullptr);
    }
    // One call to `rt.Step` is one frame of a sixtieth of a second, so `n` counts frames.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60);
    }
};

TEST_F(DeferredNavigation, ARequestInAppModeRunsOnTheNextFrameExactlyOnce) {
    LiveWallpaperManagerDroid::isInActivity = true;
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Clock);
    // Making the request runs nothing by itself, even in app mode; the target runs from the frame
    // update that follows.
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, std::vector<std::string>{"Clock"});
    EXPECT_FALSE(nav->IsWittingbackAppCall);
    // Further frames must not repeat the target, which shows that the request was cleared when it
    // ran.
    Step(3);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DeferredNavigation, ARequestOnTheWallpaperWaitsForTheActivityAndOnlyTheLastRuns) {
    // There is a single slot for a pending request: Clock overwrites Note, so Note never runs,
    // even after the activity opens.
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Note);
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Clock);
    Step(10);
    EXPECT_TRUE(ran.empty());
    // Still pending after ten frames on the wallpaper: waiting neither drops the request nor times
    // it out.
    EXPECT_TRUE(nav->IsWittingbackAppCall);
    LiveWallpaperManagerDroid::isInActivity = true;
    Step();
    EXPECT_EQ(ran, std::vector<std::string>{"Clock"});
}

TEST_F(DeferredNavigation, TargetsThatGoNowhereOnlyClearTheRequest) {
    LiveWallpaperManagerDroid::isInActivity = true;
    engine::LogCapture log;
    // Logging is switched on because the cases below tell a deliberate dead end from an
    // unregistered target only by the logged line.
    MLog::SetLogger(true, true, true);
    struct Case {
        BackAppCallType type;
        bool logged;
    };
    // None and the piggy bank go nowhere by design; a target no feature has
    // registered yet says so.
    WittingbackAppCallManager::RegisterTarget(BackAppCallType::RandomSkin, nullptr);
    for (Case c : {Case{BackAppCallType::None, false}, Case{BackAppCallType::PiggyBankUI, false},
                   Case{BackAppCallType::RandomSkin, true}}) {
        SCOPED_TRACE(engine::EnumName(c.type));
        // Emptied for each case, so a line left by an earlier request cannot decide this one.
        log.Clear();
        WittingbackAppCallManager::SetCallBackType(c.type);
        Step();
        EXPECT_FALSE(nav->IsWittingbackAppCall);
        EXPECT_EQ(log.Contains("nowhere to go for " + engine::EnumName(c.type)), c.logged);
    }
    EXPECT_TRUE(ran.empty());
    // The RandomSkin target was removed above from a table shared by the whole process, so the
    // targets are registered again for the tests that follow.
    RegisterNavigationTargets();
}

TEST_F(DeferredNavigation, TheShopAndLuckyTargetsReachTheirFeatures) {
    LiveWallpaperManagerDroid::isInActivity = true;
    // Takes the lucky-chance request; its counter is the only trace of that request checked below.
    auto* lucky = rt.CreateObject("Lucky")->AddComponent<LuckySkinManager>();
    engine::TemplateRegistry::Register(
        {"Nav_Shop", [](engine::Object& o) { o.AddComponent<SkinShopUI>(); }});
    UIManager* ui = UIManager::Instance();
    // The list is replaced and `OnCreate` run a second time, so that the manager builds the shop
    // from the template just registered.
    ui->uipath = {"Nav_Shop"};
    ui->OnCreate();
    Step(2);
    auto* shop = UIManager::GetUI<SkinShopUI>(UIEnum::Shop);
    ASSERT_NE(shop, nullptr);
    std::vector<int> shownPages;
    for (auto type : {BackAppCallType::RandomSkin, BackAppCallType::OpenSkinShopUI,
                      BackAppCallType::OpenFoodUI, BackAppCallType::ShowGetLuckyChanceAd}) {
        int before = shop->curPage;
        WittingbackAppCallManager::SetCallBackType(type);
        Step();
        // A page is recorded when the request changed it, and for the food request in either case.
        // Four requests must give three entries, so exactly one of the other three leaves the page
        // alone.
        if (shop->curPage != before || type == BackAppCallType::OpenFoodUI)
            shownPages.push_back(shop->curPage);
        Step(20);  // past the shop's input lock
    }
    EXPECT_EQ(shownPages, (std::vector<int>{6, 1, 6}));
    // Exactly one over all four requests: the lucky target asks for a video once, and none of the
    // shop targets asks for one.
    EXPECT_EQ(lucky->rewardVideosAsked, 1);
}

TEST_F(DeferredNavigation, WithoutAScreenManagerTheRequestIsLost) {
    // Destroyed at once rather than at the end of a frame, so no screen manager exists when the
    // request is made on the lines below.
    rt.DestroyImmediate(rt.Find("UIManager"));
    LiveWallpaperManagerDroid::isInActivity = true;
    // App mode is on, so a kept request would have run in the next step. Neither the flag nor the
    // recorder shows it: the request was dropped, not postponed.
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Clock);
    Step();
    EXPECT_FALSE(nav->IsWittingbackAppCall);
    EXPECT_TRUE(ran.empty());
}

}  // namespace

namespace {

// A screen with no content and its tween switched off, so that whether it is open can be read one
// frame after a request.
class PlainUI : public BaseUI {
  protected:
    void OnInit() override { UITween = false; }
};

// Every row of the navigation table over a few open screens: which stay open.
class NavigationRows : public ::testing::Test {
  protected:
    engine::Runtime rt;
    UIManager* ui = nullptr;
    // The order matters: the open screens are gathered by walking this list and compared as
    // vectors, so each row below has to name its screens in the same order.
    std::vector<ScreenId> all = {UIEnum::Node,       UIEnum::NodeItem,  UIEnum::Clock,
                                 UIEnum::GoldShopUI, UIEnum::BuySkinUI, UIEnum::ChatCheckUI,
                                 UIEnum::ChatUI};

    void SetUp() override {
        std::vector<std::string> paths;
        for (ScreenId e : all) {
            // Each screen gets its own template, such as "Nav_Clock", which differs only in the id
            // its lambda captured.
            std::string name = "Nav_" + engine::EnumName(e);
            engine::TemplateRegistry::Register(
                {name, [e](engine::Object& o) { o.AddComponent<PlainUI>()->uiEnum = e; }});
            paths.push_back(name);
        }
        ui = rt.Instantiate("UIManager")->GetComponent<UIManager>();
        ui->uipath = paths;
        ui->OnCreate();
        rt.Instantiate("WittingbackAppCallManager");
        rt.Instantiate("UmengManager");  // the analytics manager takes the events
        LiveWallpaperManagerDroid::isInActivity = true;
        rt.Step(1.0f / 60);
    }
    void TearDown() override { LiveWallpaperManagerDroid::isInActivity = false; }
};

TEST_F(NavigationRows, EachRowClosesItsPopupsAndOpensItsScreen) {
    using T = BackAppCallType;
    namespace U = UIEnum;
    // `open` is what must remain one frame after the request, starting from all seven screens
    // open. Note, for example, keeps Node, closes NodeItem, Clock, GoldShopUI and BuySkinUI, and
    // leaves both chat screens alone.
    struct Row {
        T type;
        std::vector<ScreenId> open;
    };
    const std::vector<ScreenId> allOpen = all;
    const Row rows[] = {
        {T::Note, {U::Node, U::ChatCheckUI, U::ChatUI}},
        {T::Clock, {U::Clock, U::ChatCheckUI, U::ChatUI}},
        {T::GoldShopUI, {U::GoldShopUI, U::ChatCheckUI, U::ChatUI}},
        {T::Chat, {U::ChatCheckUI, U::ChatUI}},
        {T::OpenSkinShopUI, {U::ChatCheckUI, U::ChatUI}},
        {T::OpenFoodUI, {U::ChatCheckUI, U::ChatUI}},
        {T::RandomSkin, {U::ChatCheckUI, U::ChatUI}},
        {T::ShowGetLuckyChanceAd, {U::ChatCheckUI, U::ChatUI}},
        {T::TofuGame, {U::ChatCheckUI, U::ChatUI}},
        {T::Game, {U::ChatCheckUI, U::ChatUI}},
        {T::None, allOpen},
        {T::PiggyBankUI, allOpen},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(engine::EnumName(r.type));
        // All screens are shown again for each row, because the row before has closed some;
        // otherwise a row could pass on its predecessor's work.
        for (ScreenId e : all) ui->Show(e);
        WittingbackAppCallManager::SetCallBackType(r.type);
        rt.Step(1.0f / 60);
        std::vector<ScreenId> open;
        for (ScreenId e : all)
            if (UIManager::isActive(e)) open.push_back(e);
        EXPECT_EQ(open, r.open);
    }
}

TEST_F(NavigationRows, ChatShowsTheCheckScreenAndAnOpenChatAgain) {
    ui->Show(UIEnum::ChatUI);
    // Taken after ChatUI was opened, so the show event from that setup is not counted. The event
    // list is static and may already hold entries from other tests, so only those past this index
    // are read.
    size_t before = UmengManager::SentEvents().size();
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Chat);
    rt.Step(1.0f / 60);
    std::vector<std::string> shows;
    const auto& events = UmengManager::SentEvents();
    for (size_t i = before; i < events.size(); ++i)
        if (events[i].first == "ui_show") shows.push_back(events[i].second);
    // Both the set and the order are checked: the check screen first, then the chat that was
    // already open is shown once more.
    EXPECT_EQ(shows, (std::vector<std::string>{"ChatCheckUI", "ChatUI"}));
}

TEST_F(NavigationRows, HideOtherUIReportsEveryListedScreenOpenOrNot) {
    size_t before = UmengManager::SentEvents().size();
    // This test has opened no screen itself, so the hide events have to come from going through
    // the list, not from screens it had shown.
    WittingbackAppCallManager::Instance()->HideOtherUI(UIEnum::Node);
    int hides = 0;
    const auto& events = UmengManager::SentEvents();
    // The comparison adds 1 for a hide event and 0 for any other. Of the five pop-ups the rows
    // above see closed, Node is the one kept, which leaves four.
    for (size_t i = before; i < events.size(); ++i) hides += events[i].first == "ui_hide";
    // The registered pop-ups but the kept one (an unregistered screen has nothing to report).
    EXPECT_EQ(hides, 4);
}

}  // namespace
