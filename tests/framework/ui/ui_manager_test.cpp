/*
 * Tests the screen manager with small recording screens in place of the real ones: load order,
 * opening and closing with their animation, unknown screens, and what the back key does.
 * RegisterScreen puts a template in the registry, Load builds a manager over chosen templates and
 * completes their loads by hand, and the tests then call Show and Hide or fire the back-key event.
 * Screens write their hook calls to a shared log, while the analytics manager keeps the show and
 * hide events. Animated screens need frames to finish opening or closing; those registered without
 * tween change at once.
 */
#include "framework/ui/ui_manager.h"

#include <gtest/gtest.h>

#include "economy/gold/buy_food_ui.h"
#include "economy/gold/gold_shop_ui.h"
#include "economy/gold/luck_spin_ui.h"
#include "economy/lucky/lucky_get_skin_ui.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/shop/buy_skin_ui.h"
#include "economy/shop/skin_shop_ui.h"
#include "framework/app/app_manager.h"
#include "framework/ui/back_key_links.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"
#include "tools/chat/chat_screens.h"
#include "tools/clock/clock_ui.h"
#include "tools/notes/node_ui.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
using engine::Vector3;

// Points at the running fixture's log. The templates create the screens, so a test has no chance
// to hand each one its log; while this is null, Record does nothing.
std::vector<std::string>* g_log = nullptr;

class TestUI : public BaseUI {
  public:
    bool tween = true;
    void Record(const std::string& s) {
        if (g_log) g_log->push_back(engine::EnumName(uiEnum) + ":" + s);
    }
    // The template's tween choice reaches UITween here, which works because the template sets
    // tween when it builds the object, before OnInit runs.
    void OnInit() override {
        UITween = tween;
        Record("init");
    }
    void OnShow() override { Record("show"); }
    void OnHide() override { Record("hide"); }
    void InitData(int v) override { Record("int" + std::to_string(v)); }
    void InitData(const std::string& v) override { Record("str" + v); }
};

// Registers a template under `name` whose screen answers to `ui`. The screen gets a child called
// root, the node whose scale the open and close animations change.
void RegisterScreen(const std::string& name, ScreenId ui, bool tween = true) {
    engine::TemplateRegistry::Register({name, [ui, tween](engine::Object& o) {
                                            auto* s = o.AddComponent<TestUI>();
                                            s->uiEnum = ui;
                                            s->tween = tween;
                                            auto& r = engine::ui::Node(o, "root");
                                            s->root = r.handle();
                                        }});
}

class Screens : public ::testing::Test {
  protected:
    engine::Runtime rt;
    std::vector<std::string> log;
    UIManager* mgr = nullptr;

    void SetUp() override {
        g_log = &log;
        MLog::SetLogger(true, true, true);
        LiveWallpaperManagerDroid::isInActivity = true;  // app mode
        // Loads stay pending until CompleteLoad is called, which lets a test choose the order in
        // which screens arrive.
        rt.resources().SetCompletion(engine::LoadCompletion::Manual);
        rt.Instantiate("UmengManager");  // the analytics manager takes the events
    }
    // Runs before the fixture's members are destroyed. The log is declared after the runtime and
    // so goes first; a hook that ran while the runtime shuts down would otherwise write to a dead
    // vector.
    void TearDown() override { g_log = nullptr; }

    /// A manager over the given screen templates, loaded with completions in `order`.
    void Load(const std::vector<std::string>& paths, std::vector<int> order = {}) {
        engine::Object* o = rt.Instantiate("UIManager");
        mgr = o->GetComponent<UIManager>();
        mgr->uipath = paths;
        mgr->OnCreate();
        // Taken once, before anything completes, so the numbers in `order` are positions in the
        // order the loads were started. An empty `order` completes them in that same order.
        auto pending = rt.resources().PendingLoads();
        if (order.empty())
            for (size_t i = 0; i < pending.size(); ++i) order.push_back(static_cast<int>(i));
        for (int i : order) rt.resources().CompleteLoad(pending[static_cast<size_t>(i)].id);
        // Drops the init entries, so a test that calls Load sees what happened after loading.
        log.clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60);
    }
    int Events(const std::string& name, const std::string& value) {
        int n = 0;
        for (auto& e : UmengManager::SentEvents()) n += e.first == name && e.second == value;
        return n;
    }
};

TEST_F(Screens, RegistersInCompletionOrderAndOpensTheThreeStartScreensWhenAllArrived) {
    RegisterScreen("T_Main", UIEnum::Main, false);
    RegisterScreen("T_Shop", UIEnum::Shop, false);
    RegisterScreen("T_Gold", UIEnum::AddGoldEffect, false);
    RegisterScreen("T_Setting", UIEnum::Setting);
    engine::LogCapture cap;
    engine::Object* o = rt.Instantiate("UIManager");
    mgr = o->GetComponent<UIManager>();
    mgr->uipath = {"T_Main", "T_Shop", "T_Gold", "T_Setting"};
    mgr->OnCreate();
    auto pending = rt.resources().PendingLoads();
    ASSERT_EQ(pending.size(), 4u);  // every load started before any completes
    // Completes Setting, Shop and Main but holds back index 2, the gold effect. Nothing may open
    // yet, although two of the three start screens are there.
    for (int i : {3, 1, 0}) rt.resources().CompleteLoad(pending[static_cast<size_t>(i)].id);
    EXPECT_EQ(log, (std::vector<std::string>{"Setting:init", "Shop:init", "Main:init"}));
    EXPECT_TRUE(UIManager::OpenScreens().empty());
    rt.resources().CompleteLoad(pending[2].id);
    EXPECT_TRUE(cap.Contains("初始化UIAddGoldEffect"));
    // The list comes back in the screens' own order, not in that of arrival: Shop arrived before
    // Main, and the gold effect last. The canvas children below do keep the order of arrival.
    EXPECT_EQ(UIManager::OpenScreens(),
              (std::vector<ScreenId>{UIEnum::Shop, UIEnum::Main, UIEnum::AddGoldEffect}));
    // Child order under the canvas is completion order.
    auto& kids = mgr->canvas->children();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[0]->name(), "T_Setting");
    EXPECT_EQ(kids[3]->name(), "T_Gold");
}

TEST_F(Screens, ABadPathLogsAndBlocksTheAutoOpen) {
    RegisterScreen("T_Main", UIEnum::Main, false);
    RegisterScreen("T_Main2", UIEnum::Main, false);  // same value: the first one stays
    engine::LogCapture cap;
    Load({"T_Main", "NoSuchScreen"});
    EXPECT_TRUE(cap.Contains("UI ErrorNoSuchScreen"));
    EXPECT_FALSE(UIManager::isActive(UIEnum::Main));
    // A second manager over two templates with the same screen id. T_Main completes first and
    // keeps the place; T_Main2 does not replace it.
    Load({"T_Main", "T_Main2"});
    EXPECT_FALSE(UIManager::isActive(UIEnum::Main));
    EXPECT_EQ(UIManager::GetUI(UIEnum::Main)->name(), "T_Main");
}

TEST_F(Screens, OpenAnimationRunsOnShowAfterInitDataAndCloseKeepsItActiveUntilTheEnd) {
    RegisterScreen("T_Setting", UIEnum::Setting);
    Load({"T_Setting"});
    ASSERT_NE(mgr, nullptr);
    mgr->Show(UIEnum::Setting, 7);
    auto* ui = UIManager::GetUI<TestUI>(UIEnum::Setting);
    EXPECT_EQ(ui->root->transform().localScale, (Vector3{0.1f, 0.1f, 0.1f}));
    // The data is delivered inside Show, before any frame, while OnShow waits for the end of the
    // animation. 11 frames are about 0.18 s and the 12th reaches 0.2 s.
    EXPECT_EQ(log, std::vector<std::string>{"Setting:int7"});
    Frames(11);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // 0.2 s
    EXPECT_EQ(log, (std::vector<std::string>{"Setting:int7", "Setting:show"}));
    EXPECT_EQ(ui->root->transform().localScale, Vector3::one());
    // Showing an open screen: event and data again, no second OnShow.
    mgr->Show(UIEnum::Setting, "x");
    Frames(20);
    EXPECT_EQ(log.back(), "Setting:strx");
    EXPECT_EQ(Events("ui_show", "Setting"), 2);

    mgr->Hide(UIEnum::Setting);
    Frames(6);
    EXPECT_TRUE(UIManager::isActive(UIEnum::Setting));
    // Six frames are 0.1 s, half of the close. Show hands over its data at once but does not stop
    // the close, so int1 stands in the log before hide and the screen is inactive after six more
    // frames.
    mgr->Show(UIEnum::Setting, 1);  // during the close: data delivered, still ends closed
    Frames(6);
    EXPECT_FALSE(UIManager::isActive(UIEnum::Setting));
    EXPECT_EQ(log.back(), "Setting:hide");
    EXPECT_EQ(log[log.size() - 2], "Setting:int1");
    mgr->Hide(UIEnum::Setting);  // closed already: the event only
    EXPECT_EQ(Events("ui_hide", "Setting"), 2);
}

TEST_F(Screens, HideDuringOpeningSkipsOnShowButRunsOnHide) {
    RegisterScreen("T_Setting", UIEnum::Setting);
    Load({"T_Setting"});
    mgr->Show(UIEnum::Setting);
    Frames(3);
    mgr->Hide(UIEnum::Setting);
    Frames(30);
    // Thirty frames are 0.5 s, longer than the whole 0.2 s opening, so an OnShow left over from
    // the interrupted opening would have shown up by now.
    EXPECT_EQ(log, std::vector<std::string>{"Setting:hide"});
    EXPECT_EQ(UIManager::GetUI(UIEnum::Setting)->Find("root")->transform().localScale,
              Vector3::zero());
}

TEST_F(Screens, UnknownValuesLogAndSendNothing) {
    Load({});
    engine::LogCapture cap;
    mgr->Show(UIEnum::ChatUI, 3);
    mgr->Hide(UIEnum::ChatUI);
    EXPECT_EQ(mgr->_Show(UIEnum::ChatUI), nullptr);
    // One line for each of the three calls, Show, Hide and _Show; none of them sends an analytics
    // event.
    EXPECT_EQ(cap.Count("获取ui失败"), 3);
    EXPECT_TRUE(UmengManager::SentEvents().empty());
    EXPECT_FALSE(UIManager::isActive(UIEnum::ChatUI));
}

// One back-key case: the screens open before the press, those open after it, and whether the
// return to the home screen is logged. The lists may be in any order, since the test sorts the
// expected one.
struct BackCase {
    std::vector<ScreenId> open;
    std::vector<ScreenId> after;  // open after one back key
    bool home;
};

TEST_F(Screens, BackKeyClosesOneScreenByPriorityOrGoesHome) {
    const std::vector<std::pair<std::string, ScreenId>> all = {{"B_Node", UIEnum::Node},
                                                               {"B_NodeItem", UIEnum::NodeItem},
                                                               {"B_Clock", UIEnum::Clock},
                                                               {"B_ClockItem", UIEnum::ClockItem},
                                                               {"B_Gold", UIEnum::GoldShopUI},
                                                               {"B_Setting", UIEnum::Setting},
                                                               {"B_Food", UIEnum::BuyFoodUI},
                                                               {"B_BuySkin", UIEnum::BuySkinUI},
                                                               {"B_Lucky", UIEnum::LuckyGetSkinUI},
                                                               {"B_Spin", UIEnum::LuckSpinUI}};
    std::vector<std::string> paths;
    // All are registered without tween, so Show and Hide take effect at once and the cases need no
    // frames between them.
    for (auto& [n, ui] : all) {
        RegisterScreen(n, ui, false);
        paths.push_back(n);
    }
    Load(paths);
    auto* amObj = rt.CreateObject("AppManager");
    amObj->AddComponent<AppManager>()->SetEnabled(false);
    namespace U = UIEnum;
    // One press closes at most one screen. NodeItem closes when Node is open too, but alone it
    // stays and the app does not go home either. BuyFoodUI is passed over: alone it stays open
    // while the app goes home, and next to Setting it is Setting that closes.
    std::vector<BackCase> cases = {
        {{U::Clock, U::ClockItem}, {U::Clock}, false},
        {{U::Clock}, {}, false},
        {{U::NodeItem}, {U::NodeItem}, false},   // no rule matches
        {{U::BuyFoodUI}, {U::BuyFoodUI}, true},  // not a back-key screen
        {{U::GoldShopUI, U::Setting}, {U::Setting}, false},
        {{U::Node, U::NodeItem, U::Clock}, {U::Node, U::Clock}, false},
        {{U::Setting, U::BuyFoodUI}, {U::BuyFoodUI}, false},
        {{U::LuckyGetSkinUI, U::BuySkinUI}, {U::LuckyGetSkinUI}, false},
        {{U::LuckSpinUI}, {}, false},
        {{}, {}, true},
    };
    for (auto& c : cases) {
        // Closes whatever the case before left open, such as Clock after the first one.
        for (auto& [n, ui] : all) mgr->Hide(ui);
        for (auto ui : c.open) mgr->Show(ui);
        engine::LogCapture cap;
        LiveWallpaperManagerDroid::onBackBtnPressed.Invoke();
        auto after = UIManager::OpenScreens();
        auto want = c.after;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(after, want) << c.open.size();
        EXPECT_EQ(cap.Contains("返回到桌面"), c.home) << c.open.size();
    }
    // Wallpaper mode: no effect at all.
    for (auto& [n, ui] : all) mgr->Hide(ui);
    // Setting is a screen the back key closes in app mode, as a case above shows, so its staying
    // open here is due to the mode.
    mgr->Show(U::Setting);
    LiveWallpaperManagerDroid::isInActivity = false;
    engine::LogCapture cap;
    LiveWallpaperManagerDroid::onBackBtnPressed.Invoke();
    EXPECT_TRUE(UIManager::isActive(U::Setting));
    EXPECT_FALSE(cap.Contains("返回到桌面"));
}

TEST_F(Screens, BackKeyInTheMiniGameAsksTheGameFirst) {
    Load({});
    auto* amObj = rt.CreateObject("AppManager");
    amObj->AddComponent<AppManager>()->SetEnabled(false);
    AppManager::isInTofuGame = true;
    struct CountingGame : ITofuBackKey {
        int asked = 0;
        bool handles = true;
        bool OnBackKey() override {
            ++asked;
            return handles;
        }
    };
    auto game = std::make_shared<CountingGame>();
    // The binding and isInTofuGame are static and outlive this test, so the earlier binding is
    // kept here and both are put back at the end. The checks between are EXPECTs, which do not
    // return early, so those last lines are reached.
    auto app = Service<ITofuBackKey>::Bound();
    Service<ITofuBackKey>::Bind(game);
    int& asked = game->asked;
    bool& handles = game->handles;
    engine::LogCapture cap;
    LiveWallpaperManagerDroid::onBackBtnPressed.Invoke();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(cap.Contains("返回到桌面"));
    // When the game declines the key, the usual rules apply; with no screen open that means going
    // home.
    handles = false;
    LiveWallpaperManagerDroid::onBackBtnPressed.Invoke();
    EXPECT_TRUE(cap.Contains("返回到桌面"));
    AppManager::isInTofuGame = false;
    Service<ITofuBackKey>::Bind(app);
}
}  // namespace
