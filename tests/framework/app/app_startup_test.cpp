/*
 * Starts the app on a simulated engine and checks which loading, mode and character events it
 * sends, in what order, and what its layers show. AppHarness builds the scene, steps frames and
 * keeps the bus's events as text, which the tests look up or compare. The Startup and AppView
 * tests swap the real managers for small probes that note their creation order, while the
 * HostRequests and StoredBools tests start the shipped scene. App or wallpaper mode is a static
 * flag on LiveWallpaperManagerDroid: it is set before the scene is built and flipped later to
 * mimic entering or leaving the app.
 */
#include <gtest/gtest.h>

#include "economy/catalogue/skin_types.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/app/app_manager.h"
#include "framework/app/layers.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "framework/guide/guide_manager.h"
#include "framework/language/language_manager.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/log.h"
#include "tests/support/app_harness.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

// Managers that record the order of their initialisation and what they could see.
std::vector<std::string> g_initOrder;

// The number makes each instantiation a type of its own, with its own BaseInstance singleton, so
// the probes can be created and looked up apart from one another.
template <int N>
class ProbeManager : public BaseInstance<ProbeManager<N>> {
  protected:
    void OnInit() override {
        std::string seen = "Probe" + std::to_string(N);
        // Only 1 and 2 have a predecessor to look for. If it is missing, the recorded name
        // becomes, say, Probe1(missing earlier), and the order comparisons fail. For other numbers
        // the branch is discarded at compile time.
        if constexpr (N == 1 || N == 2)
            if (!ProbeManager<N - 1>::IsInit()) seen += "(missing earlier)";
        g_initOrder.push_back(seen);
    }
};

// Registered during static initialisation, before a test runs, so that a layer's manager list can
// name the template.
engine::TemplateRegistrar kProbe0("Probe0",
                                  [](engine::Object& o) { o.AddComponent<ProbeManager<0>>(); });
engine::TemplateRegistrar kProbe1("Probe1",
                                  [](engine::Object& o) { o.AddComponent<ProbeManager<1>>(); });
engine::TemplateRegistrar kProbe2("Probe2",
                                  [](engine::Object& o) { o.AddComponent<ProbeManager<2>>(); });
engine::TemplateRegistrar kProbeApp("ProbeApp",
                                    [](engine::Object& o) { o.AddComponent<ProbeManager<9>>(); });

class Startup : public ::testing::Test {
  protected:
    // The record is a global and would carry names over from an earlier test.
    void SetUp() override { g_initOrder.clear(); }
    void Start(bool appMode, std::vector<std::string> base = {"Probe0", "Probe1", "Probe2"}) {
        // Set ahead of Build, since the flag is static and may still hold the last test's value.
        LiveWallpaperManagerDroid::isInActivity = appMode;
        AppSceneConfig cfg;
        cfg.useContentLists = false;
        cfg.baseLayerManagers = std::move(base);
        cfg.appLayerManagers = {"ProbeApp"};
        h.Build(cfg);
    }
    AppManager& app() { return *AppManager::Instance(); }
    AppHarness h;
};

TEST_F(Startup, AppModeSendsTheLoadingSequenceAndNoModeChange) {
    Start(true);
    h.Frames(1);
    EXPECT_EQ(h.events, (std::vector<std::string>{"LoadingEvent.StartLoad(100)",
                                                  "LoadingEvent.LoadProgress(10)"}));
    // One frame and 2.9 s stay short of the 3 s loading time, so 100 must still be absent; IndexOf
    // answers -1 for that.
    h.Seconds(2.9);
    EXPECT_EQ(h.IndexOf("LoadingEvent.LoadProgress(100)"), -1) << "progress 100 before 3 s";
    ASSERT_TRUE(h.FramesUntil("LoadingEvent.AppLayerInit()"));
    // The app layer shows itself 0.1 s after it announced its managers.
    EXPECT_FALSE(AppLayer::Instance()->isShown);
    h.Seconds(0.12);
    EXPECT_TRUE(AppLayer::Instance()->isShown);
    std::vector<std::string> expected = {
        "LoadingEvent.StartLoad(100)",    "LoadingEvent.LoadProgress(10)",
        "LoadingEvent.LoadProgress(100)", "LoadingEvent.BaseLayerInit()",
        "LoadingEvent.LoadComplete()",    "LoadingEvent.AppLayerInit()"};
    // AppEvent entries are collected too, so a stray mode change would break the comparison below.
    std::vector<std::string> loading;
    for (auto& e : h.events)
        if (e.rfind("LoadingEvent.", 0) == 0 || e.rfind("AppEvent.", 0) == 0) loading.push_back(e);
    EXPECT_EQ(loading, expected);
    // Probe9 comes last, as the app layer's managers are created after the base layer's.
    EXPECT_EQ(g_initOrder, (std::vector<std::string>{"Probe0", "Probe1", "Probe2", "Probe9"}));
    EXPECT_EQ(h.CountOf("AppEvent.WallpaperStateChange(True)") +
                  h.CountOf("AppEvent.WallpaperStateChange(False)"),
              0);
}

TEST_F(Startup, WallpaperModeAppliesTheWallpaperViewOnTheFirstFrameAfterBaseLayerInit) {
    Start(false);
    ASSERT_TRUE(h.FramesUntil("LoadingEvent.BaseLayerInit()"));
    int complete = h.IndexOf("LoadingEvent.LoadComplete()");
    ASSERT_GE(complete, 0);
    // Neighbouring indexes prove that no other event slips in between.
    EXPECT_EQ(h.IndexOf("LoadingEvent.BaseLayerInit()"), complete - 1);
    EXPECT_EQ(h.IndexOf("AppEvent.WallpaperStateChange(True)"), -1);
    h.Frames(1);
    // The mode change was still absent one frame earlier, and now it is the very next event after
    // LoadComplete.
    EXPECT_EQ(h.IndexOf("AppEvent.WallpaperStateChange(True)"), complete + 1);
    EXPECT_TRUE(BaseLayer::Instance()->isShown);
    h.Seconds(1);
    EXPECT_EQ(h.IndexOf("LoadingEvent.AppLayerInit()"), -1) << "app layer loads only in app view";

    // Entering the app view loads the app layer for the first time.
    LiveWallpaperManagerDroid::isInActivity = true;
    h.Frames(3);
    EXPECT_GE(h.IndexOf("AppEvent.WallpaperStateChange(False)"), 0);
    EXPECT_GE(h.IndexOf("LoadingEvent.AppLayerInit()"), 0);
    h.Seconds(0.2);
    EXPECT_TRUE(AppLayer::Instance()->isShown);

    // Leaving hides the app layer; the base layer with the character stays.
    LiveWallpaperManagerDroid::isInActivity = false;
    h.Frames(1);
    EXPECT_FALSE(AppLayer::Instance()->isShown);
    EXPECT_FALSE(AppLayer::Instance()->gameObject().activeSelf());
    EXPECT_TRUE(BaseLayer::Instance()->isShown);
}

TEST_F(Startup, ManagersAreCreatedInListOrderWhateverOrderTheirLoadsFinishIn) {
    Start(false);
    // Switched on before the loading time has passed, so the manager templates requested after it
    // stay pending.
    h.rt->resources().SetCompletion(engine::LoadCompletion::Manual);
    h.Seconds(3.05);
    // Only the manager templates' loads (the shipped bundle's open waits there too).
    std::vector<engine::Resources::Pending> pending;
    for (auto& p : h.rt->resources().PendingLoads())
        if (p.name.rfind("Probe", 0) == 0) pending.push_back(p);
    ASSERT_EQ(pending.size(), 3u);
    // The loads finish in the order 2, 0, 1. Nothing may be created while the middle one is open;
    // its end then releases all three in list order.
    h.rt->resources().CompleteLoad(pending[2].id);
    h.rt->resources().CompleteLoad(pending[0].id);
    EXPECT_TRUE(g_initOrder.empty());
    h.rt->resources().CompleteLoad(pending[1].id);
    EXPECT_EQ(g_initOrder, (std::vector<std::string>{"Probe0", "Probe1", "Probe2"}));
    EXPECT_GE(h.IndexOf("LoadingEvent.BaseLayerInit()"), 0);
    // Each manager sits under its layer.
    EXPECT_EQ(ProbeManager<1>::Instance()->gameObject().parent(),
              &BaseLayer::Instance()->gameObject());
}

TEST_F(Startup, AMissingManagerTemplateKeepsTheAppOnItsLoadingScreen) {
    // No template is registered here as NoSuchManager, and one good manager beside it is not
    // enough to finish the layer.
    Start(true, {"Probe0", "NoSuchManager"});
    h.Seconds(5);
    EXPECT_EQ(h.IndexOf("LoadingEvent.BaseLayerInit()"), -1);
    EXPECT_EQ(h.IndexOf("LoadingEvent.LoadComplete()"), -1);
    EXPECT_TRUE(app().waitingBaseLayer);
}

TEST_F(Startup, SetWallpaperWatchedForOneSecondAssumesSuccessUntilTheNextRequest) {
    Start(true, {"UmengManager", "Probe0", "Probe1", "Probe2"});
    h.Seconds(3.2);
    app().SetWallpaper();
    // 0.9 s is still inside the one-second watch; the further 0.2 s goes past its end.
    h.Seconds(0.9);
    EXPECT_FALSE(AppManager::IsSelfWallpaper());
    h.Seconds(0.2);
    EXPECT_TRUE(AppManager::IsSelfWallpaper());
    // The extra frame gives the success event time to go out, and the assert guards the call of
    // back().
    h.Frames(1);
    ASSERT_FALSE(UmengManager::SentEvents().empty());
    EXPECT_EQ(UmengManager::SentEvents().back().first, "btn_set_wallpaper_success");
    // A new request drops the earlier assumption at once, before another frame runs.
    app().SetWallpaper();
    EXPECT_FALSE(AppManager::IsSelfWallpaper());
    // Going to the wallpaper during the watch means the host decides, not the timer.
    LiveWallpaperManagerDroid::isInActivity = false;
    h.Seconds(1.2);
    EXPECT_FALSE(AppManager::IsSelfWallpaper());
}

TEST_F(Startup, ScreenStatusDrivesTheCharacterEvents) {
    Start(true);
    h.Frames(1);
    // Drops the loading events, as the comparison below is exact.
    h.events.clear();
    using S = ScreenStatus;
    // Four statuses go in and three events come out, so the one that must stay silent is checked
    // as well.
    for (S s : {S::LockedAndOff, S::LockedAndAOD, S::LockedAndOn, S::Unlocked})
        LiveWallpaperManagerDroid::screenDisplayStatusUpdated.Invoke(s);
    EXPECT_EQ(h.events, (std::vector<std::string>{"RoleEvent.Idle(9999)", "RoleEvent.Idle(9999)",
                                                  "RoleEvent.SayHi(9999)"}));
}

TEST_F(Startup, MiniGameLaunchFromTheWallpaperOpensAResetGameThatSurvivesATripOut) {
    Start(false);
    h.Seconds(3.2);
    // Asked for in wallpaper mode, the launch is only noted in a flag; the game opens once the app
    // view is entered.
    app().LaunchTofuGame();
    EXPECT_TRUE(app().pendingTofuLaunch);
    LiveWallpaperManagerDroid::isInActivity = true;
    h.Frames(2);
    EXPECT_TRUE(AppManager::isInTofuGame);
    // The layer's load resets the game as it ends, and the launch asks for a reset.
    const int resets = TofuLayer::Instance()->resetCount;
    EXPECT_EQ(resets, 2);
    EXPECT_FALSE(BaseLayer::Instance()->isShown);
    EXPECT_EQ(h.CountOf("RoleEvent.Idle(9999)"), 1) << "hiding the base layer idles her once";
    LiveWallpaperManagerDroid::isInActivity = false;
    h.Frames(1);
    EXPECT_TRUE(BaseLayer::Instance()->isShown);
    LiveWallpaperManagerDroid::isInActivity = true;
    h.Frames(1);
    EXPECT_TRUE(TofuLayer::Instance()->isShown);
    EXPECT_EQ(TofuLayer::Instance()->resetCount, resets) << "coming back continues the game";
    // The second idle comes from hiding the base layer again on the return to the game.
    EXPECT_EQ(h.CountOf("RoleEvent.Idle(9999)"), 2);
}

TEST_F(Startup, RatingRequestFromTheWallpaperStillShowsTheAppView) {
    Start(false);
    h.Seconds(3.2);
    // The request also waits as a flag until the app view comes up. Acting on it must not swallow
    // the app layer's normal delayed show, which the last check allows 0.2 s for.
    app().LaunchActivitySend5Star();
    EXPECT_TRUE(app().pendingRating);
    LiveWallpaperManagerDroid::isInActivity = true;
    h.Frames(3);
    EXPECT_FALSE(app().pendingRating);
    h.Seconds(0.2);
    EXPECT_TRUE(AppLayer::Instance()->isShown);
}

TEST_F(Startup, TheDelayedShowOfTheAppLayerWaitsForAppModeStill) {
    Start(true);
    // Long enough for the app layer to announce its managers, too short for its delayed show. The
    // mode flips in that gap, so the show has to look at the mode again when it falls due.
    h.Seconds(3.05);
    h.Frames(2);
    ASSERT_GE(h.IndexOf("LoadingEvent.AppLayerInit()"), 0);
    LiveWallpaperManagerDroid::isInActivity = false;  // left within the 0.1 s
    h.Seconds(0.3);
    EXPECT_FALSE(AppLayer::Instance()->isShown);
}

TEST_F(Startup, TheUnlockListMigrationRunsOnceAndResetsSelectionsNoLongerInTheCatalogue) {
    // Stored before the start, because the migration runs during it.
    DataUtil::SetIntList("hair_unlock_ids", {0, 99, 2, 2});
    DataUtil::SetInt("role_skin_hair", 99);
    DataUtil::SetInt("role_skin_clothes", 1);
    DataUtil::SetIntList("clothes_unlock_ids", {0, 1});
    DataUtil::SetInt("role_skin_pet", 2);
    Start(true);
    h.Frames(1);
    // 99 is dropped, while 0 and the repeated 2 stay in their order.
    EXPECT_EQ(DataUtil::GetIntList("hair_unlock_ids"), (std::vector<int>{0, 2, 2}));
    // The chosen hair was the dropped 99, so the choice falls back to 0; the clothes choice 1 is
    // kept.
    EXPECT_EQ(DataUtil::GetInt("role_skin_hair"), 0);
    EXPECT_EQ(DataUtil::GetInt("role_skin_clothes"), 1);
    EXPECT_EQ(DataUtil::GetInt("role_skin_pet"), 0);
    EXPECT_TRUE(DataUtil::GetBool("HaveSwitchData_4"));
    // A second run leaves the lists alone.
    DataUtil::SetIntList("hair_unlock_ids", {77});
    // Called directly, with the flag from the first run already stored; the new list must come
    // through untouched.
    app().SwitchSkinData();
    EXPECT_EQ(DataUtil::GetIntList("hair_unlock_ids"), (std::vector<int>{77}));
}

TEST(FatchData, KeepsOrderAndRepeatsOfIdsInTheCatalogue) {
    SkinData_SO::List items;
    for (int id : {5, 1, 3}) {
        auto it = std::make_shared<SkinDataItem>();
        it->skinId = id;
        items.push_back(it);
    }
    // The result follows the id list and not the catalogue's 5, 1, 3: 4 and 0 have no item and are
    // dropped, and 3 is kept both times.
    EXPECT_EQ(AppManager::FatchData({3, 4, 1, 3, 0}, items), (std::vector<int>{3, 1, 3}));
    EXPECT_TRUE(AppManager::FatchData({}, items).empty());
}

}  // namespace

namespace {
TEST(HostRequests, ALocalisedNoticeReachesTheHostInTheCurrentLanguage) {
    AppHarness h;
    auto phone = std::make_shared<host::SimulatedAndroidHost>();
    LiveWallpaperManagerDroid::Initialize(phone);
    LiveWallpaperManagerDroid::isInActivity = true;
    h.Build();
    AppManager::NoticeMessage(LanguageEnum::Alert_Drink);  // before the table: logged, dropped
    EXPECT_EQ(phone->CountOf("noticeMessage"), 0);
    ASSERT_TRUE(h.FramesUntil("LoadingEvent.BaseLayerInit()"));
    AppManager::NoticeMessage(LanguageEnum::Alert_Drink);
    auto calls = phone->CallsTo("noticeMessage");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 1u);
    // std::get throws if the argument is not a string. The emptiness check below keeps two empty
    // texts from passing as equal.
    EXPECT_EQ(std::get<std::string>(calls[0].args[0]),
              LanguageManager::Instance()->GetLanguage(LanguageEnum::Alert_Drink));
    EXPECT_FALSE(std::get<std::string>(calls[0].args[0]).empty());
}
}  // namespace

namespace {
// Adds nothing to Startup; it gives these tests a suite name of their own.
class AppView : public Startup {};

TEST_F(AppView, TheTutorialWaitsUntilTheAppIsTheWallpaper) {
    auto phone = std::make_shared<host::SimulatedAndroidHost>();
    LiveWallpaperManagerDroid::Initialize(phone);
    Start(true);
    h.Seconds(3.3);
    ASSERT_TRUE(AppLayer::Instance()->isShown);
    EXPECT_TRUE(AppLayer::Instance()->guidePending);
    EXPECT_EQ(GuideUI::showCount(), 0);
    phone->SetWallpaperSet(true);
    h.Frames(2);  // polled in one frame, acted on by the app layer's next update
    EXPECT_EQ(GuideUI::showCount(), 1);
    EXPECT_FALSE(AppLayer::Instance()->guidePending);
    h.Frames(5);
    EXPECT_EQ(GuideUI::showCount(), 1);
}

TEST_F(AppView, ACompletedTutorialShowsTheBannerInsteadAndLoadsHappenOnce) {
    // Stored before the start, because the app layer looks at it when it shows itself.
    DataUtil::SetBool("isGuideAll", true);
    Start(true);
    h.Seconds(3.3);
    ASSERT_TRUE(AppLayer::Instance()->isShown);
    EXPECT_EQ(GuideUI::showCount(), 0);
    EXPECT_EQ(AdManager::bannerShows(), 1);
    // A second create of a loaded layer only shows it; loading again does nothing.
    AppLayer* app = AppLayer::Instance();
    // Hidden first, so that the isShown check below proves that OnCreate showed it again.
    app->HideLayer();
    app->LoadManager(false);
    app->OnCreate();
    EXPECT_TRUE(app->isShown);
    h.Frames(3);
    EXPECT_EQ(h.CountOf("LoadingEvent.AppLayerInit()"), 1);
    // Three base probes and one app probe; a second load of the layer would raise the count.
    EXPECT_EQ(g_initOrder.size(), 4u);
}

TEST_F(AppView, FocusChangesReportWhetherTheAppIsTheWallpaper) {
    Start(true);
    h.Frames(1);
    // The analytics manager, here before the base layer's managers arrive.
    h.rt->Instantiate("UmengManager");
    AdManager::isIntersitialDisplay = true;
    h.rt->SetFocus(false);
    h.rt->SetFocus(true);
    // Once the one-second watch has run out the app counts as the wallpaper, which turns the
    // second hide into its with_wallpaper form.
    app().SetWallpaper();
    h.Seconds(1.1);
    h.rt->SetFocus(false);
    std::vector<std::string> names;
    // Other app_ events are filtered out, so that the list holds the focus changes alone.
    for (auto& [name, value] : UmengManager::SentEvents())
        if (name.rfind("app_", 0) == 0 && name != "app_install" && name != "app_open_new" &&
            name.find("loaded") == std::string::npos)
            names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"app_hide_without_wallpaper", "app_show",
                                               "app_hide_with_wallpaper"}));
}
}  // namespace

namespace {
using StoredTexts = std::vector<std::pair<std::string, std::string>>;

// The whole shipped scene in app mode, started over a store that holds `texts`.
struct ShippedAppStart {
    // The texts go into the store before Build, because start-up reads its flags from there. The
    // body runs after the members are made, so the log already captures what Build writes.
    explicit ShippedAppStart(const StoredTexts& texts) {
        MLog::SetLogger(true, true, true);
        for (const auto& [key, text] : texts) store->SetString(key, text);
        LiveWallpaperManagerDroid::isInActivity = true;
        h.Build();
    }
    // Declared before the harness, whose initialiser takes it; members are made in the order of
    // their declaration.
    std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
    AppHarness h{store};
    engine::LogCapture log;
};

TEST(StoredBools, AFlagTextThatDoesNotParseReadsAsItsDefaultAndStartUpGoesOn) {
    struct Case {
        // The raw store key, which is DataUtil's name with Bool added: GetBool("HaveSwitchData_4")
        // reads HaveSwitchData_4Bool.
        const char* key;
        const char* text;
    };
    // The flags read by start-up and by the app layer's show.
    const Case cases[] = {
        {"HaveSwitchData_4Bool", "yes"},
        {"isGuideAllBool", "1"},
        {"app_installBool", "installed"},
        // Read by the managers of the app layer as they start.
        {"first_offline_rewardBool", "Today"},
        {"HaveSwitchData_3Bool", "on"},
        {"isOldPlayerBool", "maybe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ShippedAppStart app(StoredTexts{{c.key, c.text}});
        bool baseLayer = app.h.FramesUntil("LoadingEvent.BaseLayerInit()", 400);
        EXPECT_TRUE(baseLayer);
        EXPECT_GE(app.h.IndexOf("LoadingEvent.LoadComplete()"), 0);
        app.h.Seconds(0.2);
        EXPECT_TRUE(AppLayer::IsInit());
        // The checks above do not end the test, so a case whose start-up failed is left here,
        // before Instance() is dereferenced, and the next case still runs.
        if (!baseLayer || !AppLayer::IsInit()) continue;
        EXPECT_TRUE(AppLayer::Instance()->isShown);
        // The show ran to its end: the tutorial (not complete by default) waits for
        // the app to become the wallpaper.
        EXPECT_TRUE(AppLayer::Instance()->guidePending);
        EXPECT_FALSE(app.log.Contains("exception")) << "a read threw";
        EXPECT_EQ(app.log.Count(c.key), 1) << "one line names the unreadable text";
    }
}

TEST(StoredBools, AFirstRunLogsNoParseFailureForKeysNeverWritten) {
    ShippedAppStart app(StoredTexts{});
    ASSERT_TRUE(app.h.FramesUntil("LoadingEvent.AppLayerInit()", 400));
    app.h.Seconds(1);
    // An absent key must take its default quietly; this message belongs to text that is there and
    // cannot be parsed.
    for (const auto& line : app.log.lines())
        EXPECT_EQ(line.text.find("not recognized as a valid Boolean"), std::string::npos)
            << line.text;
    EXPECT_TRUE(DataUtil::GetBool("app_install")) << "the first run is recorded";
}
}  // namespace
