/*
 * Takes rewarded, interstitial and banner ads through a simulated ad service and checks the events
 * sent, the subscribers called, the reloads, the hold times, and the revenue and daily count kept
 * in the store. A test calls one of AdManager's static entries, moves the ad on with Ready,
 * Display, Complete, Close or Fail, and runs two frames so that the outcome passes from the
 * service's queue through the main queue to the manager. Mark and Sent cut the analytics log to
 * the part of interest, while raised lists what the manager told its subscribers. After NewApp,
 * Start has to run before Init or Follow, since both need the new manager.
 */
#include "economy/sdk/ad_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy/sdk/ad_statistics_manager.h"
#include "framework/app/app_manager.h"
#include "framework/data/data_util.h"
#include "tests/economy/sdk/sdk_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using sdk::AdUnit;

// Holds one running app with its ad manager. SetUp starts the first one; tests that need a fresh
// app call NewApp and then Start, which points ads and adObject at the new manager.
class Ads : public SdkFixture {
  protected:
    AdManager* ads = nullptr;
    engine::Object* adObject = nullptr;

    void SetUp() override {
        SdkFixture::SetUp();
        Start();
    }
    /// The analytics manager, then the ad manager (not started).
    void Start() {
        Umeng();
        adObject = rt->Instantiate("AdManager");
        ads = adObject->GetComponent<AdManager>();
        ads->OnCreate();
        Frames(1);
    }
    void Init() {
        AdManager::InitAd();
        Frames(2);
    }
    /// The events sent from here on, by member (or raw) name.
    size_t mark = 0;
    // Only the position in the log is noted and nothing is removed, so Sent can be called again
    // and returns a longer list as more events arrive.
    void Mark() { mark = UmengManager::SentEvents().size(); }
    Strings Sent() {
        Strings out;
        const auto& all = UmengManager::SentEvents();
        for (size_t i = mark; i < all.size(); ++i) out.push_back(all[i].first);
        return out;
    }
    void Ready(AdUnit unit) {
        ASSERT_TRUE(sdk::Ads::Simulated()->Ready(unit));
        Frames(2);
    }
    /// Every raise of every event, as "Event(kind)".
    Strings raised;
    void Follow() {
        auto follow = [this](AdEvent& e, std::string name) {
            // The name is captured by value because the callback runs long after this lambda's
            // parameter is gone.
            e.Subscribe(this, [this, name](VideoAdEnum k) {
                raised.push_back(name + "(" + engine::EnumName(k) + ")");
            });
        };
        follow(ads->RewardVideoComplete, "Complete");
        follow(ads->RewardVideoFail, "Fail");
        follow(ads->RewardVideoDiaplayed, "Displayed");
        follow(ads->RewardVideoFailedDisplayed, "FailedDisplayed");
    }
    /// Shows a ready rewarded ad for `kind` until it is on screen.
    void Watch(VideoAdEnum kind) {
        // Leaves the ad on screen with no outcome yet. The test then calls Complete and Close for
        // a reward, or Close alone for an ad broken off.
        Ready(AdUnit::Rewarded);
        AdManager::ShowRewardVideo(kind);
        ASSERT_TRUE(sdk::Ads::Simulated()->Display(AdUnit::Rewarded));
        Frames(2);
    }
    engine::DateTime Now() { return clock->LocalNow(); }
};

TEST_F(Ads, EachStageSendsTheGenericEventThenTheFamilyOne) {
    // Every kind with a family names it; the others send the generic event twice.
    const std::pair<VideoAdEnum, const char*> families[] = {
        {VideoAdEnum::UNLOCK_SKIN, "video_unlock_skin_"},
        {VideoAdEnum::TO_FU_RELIVE, "video_tofu_relive_"},
        {VideoAdEnum::SPIN, "video_spin_"},
        {VideoAdEnum::FREE_GOLD, "video_gold_shop_"},
        {VideoAdEnum::SIGN_DOUBLE_GOLD, "video_sign_video_"},
        {VideoAdEnum::LUCK_SPIN_DOUBLE_GOLD, "video_spin_gold_"},
        {VideoAdEnum::TOFU_DOUBLE_GOLD, "video_tofu_double_gold_"},
        {VideoAdEnum::OFFLINE_UNLOCK, "video_offline_unlock_"},
        {VideoAdEnum::OFFLINE_REWARD, "video_offline_reward3_"},
        {VideoAdEnum::EnterChat, "video_enterchat_"},
    };
    // The order has to match the values of VideoStage, because the index is cast to that type
    // below.
    const char* stages[] = {"start",   "no_ad",          "have",
                            "display", "display_failed", "display_complete",
                            "reward",  "ad_click"};
    for (int k = 0; k <= 18; ++k) {
        auto kind = static_cast<VideoAdEnum>(k);
        // Without a family the name is the generic one, so kind and stage give video_start; for
        // SPIN the third stage gives video_spin_have.
        std::string family = "video_";
        for (auto& [fk, prefix] : families)
            if (fk == kind) family = prefix;
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(engine::EnumName(VideoStageEvent(kind, static_cast<VideoStage>(s))),
                      family + stages[s])
                << k << " " << stages[s];
    }
}

TEST_F(Ads, ARequestSendsItsStartThenWhatBecameOfIt) {
    struct Case {
        const char* what;
        bool init;
        bool ready;
        VideoAdEnum kind;
        Strings events;
        // Loads the request itself starts. Only a request that finds no ad after the SDK has
        // started asks for a new one.
        long long extraLoads;
    };
    const Case cases[] = {
        {"before the SDK starts, a generic kind",
         false,
         false,
         VideoAdEnum::ADD_DOUBLE_GOLD_TIME,
         {"video_start", "video_start", "video_no_ad", "video_no_ad"},
         0},
        {"no ad loaded",
         true,
         false,
         VideoAdEnum::FREE_GOLD,
         {"video_start", "video_gold_shop_start", "video_no_ad", "video_gold_shop_no_ad"},
         1},
        {"an ad is there",
         true,
         true,
         VideoAdEnum::FREE_GOLD,
         {"video_start", "video_gold_shop_start", "video_have", "video_gold_shop_have"},
         0},
        {"a kind above the families is generic",
         true,
         true,
         VideoAdEnum::LuckyGetSkin,
         {"video_start", "video_start", "video_have", "video_have"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewApp();
        Start();
        Follow();
        if (c.init) Init();
        if (c.ready) Ready(AdUnit::Rewarded);
        // Counted after Ready, so that only loads caused by the request make a difference.
        long long loads = sdk::Ads::Simulated()->state(AdUnit::Rewarded).loads;
        Mark();
        AdManager::ShowRewardVideo(c.kind);
        Frames(2);
        EXPECT_EQ(Sent(), c.events);
        EXPECT_EQ(sdk::Ads::Simulated()->state(AdUnit::Rewarded).loads, loads + c.extraLoads);
        // Being handed to the service raises nothing; the subscribers hear of an ad only once it
        // is displayed, fails or ends.
        EXPECT_TRUE(raised.empty());
        // Before the SDK starts the request is dropped early and the kind is not kept, so the
        // field still has its starting value.
        EXPECT_EQ(ads->adEnum, c.init ? c.kind : VideoAdEnum::UNLOCK_SKIN);
        if (c.ready) {
            // The request holds interstitials back for 120 s from its own moment. Two frames of
            // 1/60 s have run since then, so they are taken off first.
            EXPECT_EQ(ads->nextInterstitialAdTime, Now().AddSeconds(-2.0 / 60).AddSeconds(120));
        }
    }
}

TEST_F(Ads, ARewardedAdWatchedToTheEndReachesEverySubscriberOnceInOrder) {
    Init();
    Follow();
    Strings order;
    engine::Object* screenA = rt->CreateObject("ScreenA");
    engine::Object* screenB = rt->CreateObject("ScreenB");
    // A plain component serves as the owner of a subscription, which ties that subscription to the
    // life of its screen object.
    auto* a = screenA->AddComponent<engine::Component>();
    auto* b = screenB->AddComponent<engine::Component>();
    ads->RewardVideoComplete.Subscribe(a, [&](VideoAdEnum k) {
        order.push_back("A " + engine::EnumName(k));
        // Taken during the raise: not part of it.
        ads->RewardVideoComplete.Subscribe(a, [&](VideoAdEnum) { order.push_back("late"); });
    });
    ads->RewardVideoComplete.Subscribe(
        b, [&](VideoAdEnum k) { order.push_back("B " + engine::EnumName(k)); });

    Watch(VideoAdEnum::FREE_GOLD);
    EXPECT_EQ(raised, Strings{"Displayed(FREE_GOLD)"});
    Mark();
    // The earned reward is only noted in isGetReward at this stage; the close that follows uses
    // the flag up and clears it.
    ASSERT_TRUE(sdk::Ads::Simulated()->Complete(AdUnit::Rewarded));
    Frames(2);
    EXPECT_EQ(Sent(), (Strings{"video_reward", "video_gold_shop_reward"}));
    EXPECT_TRUE(ads->isGetReward);
    Mark();
    ASSERT_TRUE(sdk::Ads::Simulated()->Close(AdUnit::Rewarded));
    Frames(2);
    EXPECT_EQ(Sent(), (Strings{"video_display_complete", "video_gold_shop_display_complete"}));
    EXPECT_EQ(order, (Strings{"A FREE_GOLD", "B FREE_GOLD"}));
    EXPECT_EQ(raised, (Strings{"Displayed(FREE_GOLD)", "Complete(FREE_GOLD)"}));
    EXPECT_FALSE(ads->isGetReward);
    EXPECT_EQ(Names("ad_attribution"), (Strings{"a_ad_1", "n_ad_1", "on_ad_completed"}));
    EXPECT_EQ(sdk::Ads::Simulated()->state(AdUnit::Rewarded).loads, 2);  // start, after close

    // The next ad: the late subscriber now takes part; a destroyed one is not called.
    rt->DestroyImmediate(screenB);
    order.clear();
    Watch(VideoAdEnum::SPIN);
    sdk::Ads::Simulated()->Complete(AdUnit::Rewarded);
    Frames(2);
    sdk::Ads::Simulated()->Close(AdUnit::Rewarded);
    Frames(2);
    // Only the subscriber added during the first raise is called as late. The one added during
    // this raise waits for the next.
    EXPECT_EQ(order, (Strings{"A SPIN", "late"}));
    // This test's, A's and the two A added in its raises; B's entry is gone.
    EXPECT_EQ(ads->RewardVideoComplete.size(), 4u);
}

TEST_F(Ads, AnAdClosedEarlyFailsAndOneThatCannotDisplayIsReloaded) {
    Init();
    Follow();
    Watch(VideoAdEnum::SPIN);
    sdk::Ads::Simulated()->Click(AdUnit::Rewarded);
    Frames(2);
    EXPECT_EQ(Names("ad_attribution").back(), "on_ad_click");
    // Closed without Complete, so no reward was earned and the subscribers get Fail instead of
    // Complete. The click before it changes nothing about that.
    sdk::Ads::Simulated()->Close(AdUnit::Rewarded);
    Frames(2);
    EXPECT_EQ(raised, (Strings{"Displayed(SPIN)", "Fail(SPIN)"}));

    raised.clear();
    // The closed ad is used up, so another has to be made ready before the next request.
    Ready(AdUnit::Rewarded);
    AdManager::ShowRewardVideo(VideoAdEnum::OFFLINE_UNLOCK);
    // Taken after the request, so the one extra load below comes from the failed display.
    long long loads = sdk::Ads::Simulated()->state(AdUnit::Rewarded).loads;
    Mark();
    sdk::Ads::Simulated()->Fail(AdUnit::Rewarded);  // handed over, never displayed
    Frames(2);
    EXPECT_EQ(raised, Strings{"FailedDisplayed(OFFLINE_UNLOCK)"});
    EXPECT_EQ(Sent(), (Strings{"video_display_failed", "video_offline_unlock_display_failed"}));
    EXPECT_EQ(sdk::Ads::Simulated()->state(AdUnit::Rewarded).loads, loads + 1);
}

TEST_F(Ads, AFailedLoadRetriesEightSecondsLaterWithoutEnd) {
    sdk::Ads::Simulated()->SetLoadPolicy(AdUnit::Rewarded, sdk::LoadPolicy::Fail);
    sdk::Ads::Simulated()->SetLoadPolicy(AdUnit::Interstitial, sdk::LoadPolicy::Fail);
    Init();  // the first loads, failed by the end of the next frame
    auto loads = [](AdUnit u) { return sdk::Ads::Simulated()->state(u).loads; };
    EXPECT_EQ(loads(AdUnit::Rewarded), 1);
    Seconds(7.9);
    EXPECT_EQ(loads(AdUnit::Rewarded), 1);
    Seconds(0.2);
    EXPECT_EQ(loads(AdUnit::Rewarded), 2);
    EXPECT_EQ(loads(AdUnit::Interstitial), 2);
    // The run is now about 88.1 s long. The eleventh load starts a little after 80 s; the twelfth
    // would start at 88 s plus one frame for each of eleven failures, about 88.2 s, just past the
    // end.
    Seconds(80);  // a load every 8 s and the frame that brings its failure
    EXPECT_EQ(loads(AdUnit::Rewarded), 11);
    EXPECT_EQ(sdk::Ads::Simulated()->state(AdUnit::Rewarded).loadFailures, 11);
}

TEST_F(Ads, AnAlwaysFailingServiceLeavesNothingGrowingOverALongRun) {
    auto& sim = *sdk::Ads::Simulated();
    for (AdUnit u : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner})
        sim.SetLoadPolicy(u, sdk::LoadPolicy::Fail);
    Init();
    // Both stored switches are needed, or the interstitial requests would stop before doing any
    // work and the run would test less.
    DataUtil::SetBool("CanShowInterAd", true);
    DataUtil::SetBool("isGuideAll", true);
    Follow();
    auto subscribers = [&] {
        return std::vector<size_t>{ads->RewardVideoComplete.size(), ads->RewardVideoFail.size(),
                                   ads->RewardVideoDiaplayed.size(),
                                   ads->RewardVideoFailedDisplayed.size()};
    };
    Seconds(60);
    // The baseline is taken after a minute of failures, so a subscription added by each retry or
    // request would show against it.
    auto early = subscribers();
    // Six hours, with a request of each kind every minute.
    for (int minute = 0; minute < 360; ++minute) {
        AdManager::ShowRewardVideo(VideoAdEnum::FREE_GOLD);
        AdManager::ShowInterstitial(0, false);
        // The minute runs in frames of one second, which is why a reload takes 9 s here: 8 s of
        // waiting and one frame for the failure.
        rt->RunFor(60, 1.0f);
        // Nothing waits but the next outcomes and the callbacks of this frame.
        EXPECT_LE(sim.thread().Pending(), 3u);
        EXPECT_LE(rt->mainQueue()->Pending(), 3u);
    }
    EXPECT_EQ(subscribers(), early);
    // A load every 8 s (and the frame its failure takes), and one for each request; a
    // request's failed load joins the reload that waits rather than starting a second.
    EXPECT_GE(sim.state(AdUnit::Rewarded).loads, 360 * 60 / 9);
    EXPECT_LE(sim.state(AdUnit::Rewarded).loads, 360 * 60 / 8 + 360 + 10);
    EXPECT_LE(UmengManager::SentEvents().size(), 10000u);
    EXPECT_LE(sdk::EventLog::Events().size(), sdk::EventLog::kMaxKept);
}

// The gates are passed in a fixed order, and the events tell where a request stopped. The stored
// switches come first and leave no event at all, then the start event is sent, then the SDK, the
// hold time and the loaded ad are checked.
TEST_F(Ads, InterstitialsHoldToTheirGates) {
    struct Case {
        const char* what;
        bool canShow, guideDone, init, ready, tofu, wait;
        double afterInit;  // seconds from the start of the SDK
        Strings events;
        bool shown;
    };
    const Case cases[] = {
        {"the stored switch is off", false, true, true, true, false, false, 40, {}, false},
        {"the tutorial is not done", true, false, true, true, false, false, 40, {}, false},
        {"the SDK is not started",
         true,
         true,
         false,
         true,
         false,
         false,
         40,
         {"interstitial_start"},
         false},
        {"within the first 30 s",
         true,
         true,
         true,
         true,
         false,
         false,
         10,
         {"interstitial_start", "interstitial_have_time"},
         false},
        {"no ad",
         true,
         true,
         true,
         false,
         false,
         false,
         40,
         {"interstitial_start", "interstitial_no_ad"},
         false},
        {"shown",
         true,
         true,
         true,
         true,
         false,
         false,
         40,
         {"interstitial_start", "interstitial_have", "interstitial_show"},
         true},
        {"the mini-game's",
         true,
         true,
         true,
         true,
         true,
         false,
         40,
         {"interstitial_start", "interstitial_tofu_start", "interstitial_have",
          "interstitial_tofu_have", "interstitial_show"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewApp();
        // The switches live in the store, which outlasts NewApp, so it is emptied before each
        // case.
        prefs->DeleteAll();
        Start();
        DataUtil::SetBool("CanShowInterAd", c.canShow);
        DataUtil::SetBool("isGuideAll", c.guideDone);
        if (c.init) Init();
        // The ad is ready even in the cases refused for another reason, so a missing ad cannot be
        // what stopped them.
        if (c.ready) Ready(AdUnit::Interstitial);
        // The first hold is 30 s from the start of the SDK: 10 s falls inside it and 40 s is past
        // it.
        Seconds(c.afterInit);
        Mark();
        long long shows = sdk::Ads::Simulated()->state(AdUnit::Interstitial).shows;
        AdManager::ShowInterstitial(0, c.tofu);
        // No frame runs after the request, so with a wait of 0 the ad is handed over within the
        // call itself.
        EXPECT_EQ(Sent(), c.events);
        EXPECT_EQ(sdk::Ads::Simulated()->state(AdUnit::Interstitial).shows,
                  shows + (c.shown ? 1 : 0));
        EXPECT_EQ(AdManager::isIntersitialDisplay, c.shown);
    }
}

// A later hold replaces the earlier one, even by a nearer time: the request for a rewarded ad sets
// 120 s, and closing that ad brings it down to 60 s, or to 30 s in the mini-game.
TEST_F(Ads, TheInterstitialHoldFollowsTheLastAdAndTheMiniGameWaitsOneSecond) {
    DataUtil::SetBool("CanShowInterAd", true);
    DataUtil::SetBool("isGuideAll", true);
    Init();
    Ready(AdUnit::Interstitial);
    // A rewarded ad closed outside the mini-game: 60 s.
    Watch(VideoAdEnum::SPIN);
    sdk::Ads::Simulated()->Close(AdUnit::Rewarded);
    Frames(2);
    EXPECT_EQ(ads->nextInterstitialAdTime, Now().AddSeconds(60));
    // One second short of the hold, so the ready ad is still refused.
    Seconds(59);
    Mark();
    AdManager::ShowInterstitial(0, false);
    EXPECT_EQ(Sent(), (Strings{"interstitial_start", "interstitial_have_time"}));
    EXPECT_FALSE(AdManager::isIntersitialDisplay);
    // Inside the mini-game: 30 s.
    AppManager::isInTofuGame = true;
    Watch(VideoAdEnum::TO_FU_RELIVE);
    sdk::Ads::Simulated()->Close(AdUnit::Rewarded);
    Frames(2);
    EXPECT_EQ(ads->nextInterstitialAdTime, Now().AddSeconds(30));
    Seconds(30.1);
    // The mini-game's request with its small wait: shown one second later.
    Mark();
    // The argument is not the delay used: 0.02 leads to a wait of a whole second, so nothing more
    // is sent at 0.95 s and the ad is shown by 1.05 s.
    AdManager::ShowInterstitial(0.02f, true);
    // The flag goes up with the request, before the wait is over and before the ad is on screen.
    EXPECT_TRUE(AdManager::isIntersitialDisplay);
    EXPECT_EQ(Sent(), (Strings{"interstitial_start", "interstitial_tofu_start"}));
    Seconds(0.95);
    EXPECT_EQ(Sent().size(), 2u);
    Seconds(0.1);
    EXPECT_EQ(Sent().back(), "interstitial_show");
    // Displayed, then closed: the flag follows; the hold is 30 s in the mini-game.
    sdk::Ads::Simulated()->Display(AdUnit::Interstitial);
    Frames(2);
    EXPECT_TRUE(AdManager::isIntersitialDisplay);
    sdk::Ads::Simulated()->Close(AdUnit::Interstitial);
    Frames(2);
    EXPECT_FALSE(AdManager::isIntersitialDisplay);
    EXPECT_EQ(ads->nextInterstitialAdTime, Now().AddSeconds(30));
    EXPECT_EQ(Sent().back(), "interstitial_tofu_display_complete");
    // The flag is static and would outlast this test, giving the following ones the mini-game's
    // shorter holds.
    AppManager::isInTofuGame = false;
}

TEST_F(Ads, TheBannerShowsOnlyInTheAppViewWithTheAppAsTheWallpaper) {
    struct Case {
        const char* what;
        bool inActivity, selfWallpaper;
        bool visible;
    };
    const Case cases[] = {
        {"app view, set as wallpaper", true, true, true},
        {"not the current wallpaper", true, false, false},
        {"running as the wallpaper", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewApp(c.inActivity);
        Start();
        // Set before Init, so the banner's first load already finishes under the condition of the
        // case.
        AppManager::selfWallpaperAssumed = c.selfWallpaper;
        Init();
        Mark();
        Ready(AdUnit::Banner);
        auto s = sdk::Ads::Simulated()->state(AdUnit::Banner);
        EXPECT_EQ(s.visible, c.visible);
        EXPECT_EQ(Sent(), c.visible ? (Strings{"banner_show", "banner_show"}) : Strings{});
        // Asking directly does not get round the condition; a banner refused on loading stays
        // hidden.
        AdManager::ShowBanner();
        EXPECT_EQ(sdk::Ads::Simulated()->state(AdUnit::Banner).visible, c.visible);
    }
    // The last case left the program running as the wallpaper, so both conditions are restored
    // before the banner can show again.
    AppManager::selfWallpaperAssumed = true;
    LiveWallpaperManagerDroid::isInActivity = true;
    // After the activity was destroyed, showing makes a new banner, which shows once loaded.
    LiveWallpaperManagerDroid::Instance()->isDestoryActivity = true;
    Mark();
    AdManager::ShowBanner();
    EXPECT_FALSE(LiveWallpaperManagerDroid::Instance()->isDestoryActivity);
    EXPECT_EQ(Sent(), Strings{"banner_load_start"});
    EXPECT_FALSE(sdk::Ads::Simulated()->state(AdUnit::Banner).visible);
    Ready(AdUnit::Banner);
    EXPECT_TRUE(sdk::Ads::Simulated()->state(AdUnit::Banner).visible);
    AdManager::HideBanner();
    EXPECT_FALSE(sdk::Ads::Simulated()->state(AdUnit::Banner).visible);
    // A collapse makes a new one; a failed load is only reported.
    Mark();
    // For a banner, Close plays the collapse. The replacement starts loading before the collapse
    // is reported, as the order of the events shows.
    sdk::Ads::Simulated()->Close(AdUnit::Banner);
    Frames(2);
    EXPECT_EQ(Sent(), (Strings{"banner_load_start", "banner_collapsed"}));
    EXPECT_TRUE(sdk::Ads::Simulated()->state(AdUnit::Banner).loading);
    Mark();
    sdk::Ads::Simulated()->Fail(AdUnit::Banner);
    Frames(2);
    // Long enough for two of the 8 s retries that rewarded ads make. No new load start is sent, so
    // a failed banner load is not repeated.
    Seconds(20);
    EXPECT_EQ(Sent(), Strings{"banner_load_failed"});
    AdManager::DestroyBanner();
    EXPECT_FALSE(sdk::Ads::Simulated()->state(AdUnit::Banner).created);
    AppManager::selfWallpaperAssumed = false;
}

TEST_F(Ads, RevenueIsAddedUpAsTextAndReportedAtTheThreshold) {
    Umeng();
    FireBaseManager::Instance();
    Frames(3);
    Init();
    auto& sim = *sdk::Ads::Simulated();
    // Three ads bring 0.04, 0.08 and 0.12. The total is reported once, at the third, and then
    // starts again from 0.
    sim.SetRevenue(AdUnit::Rewarded, 0.04);
    for (int i = 0; i < 3; ++i) {
        Watch(VideoAdEnum::SPIN);
        sim.Close(AdUnit::Rewarded);
        Frames(2);
        if (i < 2) {
            EXPECT_EQ(DataUtil::GetString("curRevenueStr"), i == 0 ? "0.04" : "0.08");
        }
    }
    auto ad = Names("ad_attribution");
    EXPECT_EQ(std::count(ad.begin(), ad.end(), "Total_Ads_Revenue_001"), 1);
    for (const auto& e : sdk::EventLog::Events()) {
        if (e.service == "ad_attribution" && e.name == "Total_Ads_Revenue_001") {
            // The sum is made of binary fractions and is compared with a small tolerance, while
            // the stored text is compared exactly.
            EXPECT_NEAR(e.args.at(0), 0.12, 1e-12);
        }
    }
    EXPECT_EQ(DataUtil::GetString("curRevenueStr"), "0");
    auto cloud = Names("cloud");
    // Each impression is also reported singly to the cloud service, whatever the total has
    // reached.
    EXPECT_EQ(std::count(cloud.begin(), cloud.end(), "ad_impression_custom_REWARDED"), 3);

    // The stored text reads back as the same number; text that is no number counts as 0.
    sim.SetRevenue(AdUnit::Rewarded, 0.07);
    Watch(VideoAdEnum::SPIN);
    // The ad is still open here, so the amount is added when it is displayed and not when it
    // closes.
    EXPECT_EQ(DataUtil::GetString("curRevenueStr"), "0.07");
    // A comma is not accepted as the decimal sign. Read as 0.05, the total would become 0.06 below
    // instead of 0.01.
    DataUtil::SetString("curRevenueStr", "0,05");
    sim.SetRevenue(AdUnit::Rewarded, 0.01);
    sim.Close(AdUnit::Rewarded);
    Frames(2);
    Watch(VideoAdEnum::SPIN);
    EXPECT_EQ(DataUtil::GetString("curRevenueStr"), "0.01");
}

TEST_F(Ads, AnImpressionWithoutAnAmountIsLeftOutAndTheTotalKept) {
    Umeng();
    FireBaseManager::Instance();
    Frames(3);
    Init();
    auto& sim = *sdk::Ads::Simulated();
    sim.SetRevenue(AdUnit::Rewarded, 0.04);
    Watch(VideoAdEnum::SPIN);
    sim.Close(AdUnit::Rewarded);
    Frames(2);
    ASSERT_EQ(DataUtil::GetString("curRevenueStr"), "0.04");
    const auto everyTime = [&] {
        auto cloud = Names("cloud");
        return std::count(cloud.begin(), cloud.end(), "ad_impression_custom_REWARDED");
    };
    const auto reported = everyTime();
    // Not a number, a negative amount and infinity. Once added, the first and the last would spoil
    // the total for good, since no later amount could bring it back.
    for (double bad : {std::nan(""), -0.03, HUGE_VAL}) {
        SCOPED_TRACE(bad);
        sim.SetRevenue(AdUnit::Rewarded, bad);
        Watch(VideoAdEnum::SPIN);
        sim.Close(AdUnit::Rewarded);
        Frames(2);
        EXPECT_EQ(DataUtil::GetString("curRevenueStr"), "0.04");
        EXPECT_EQ(everyTime(), reported) << "not reported either";
    }
    // The next real amount is added to the total kept.
    sim.SetRevenue(AdUnit::Rewarded, 0.02);
    Watch(VideoAdEnum::SPIN);
    EXPECT_EQ(DataUtil::GetString("curRevenueStr"), "0.06");
}

TEST_F(Ads, TheDailyCountMarksTheFirstRunAndStartsAgainAfterMidnight) {
    clock->Set(engine::DateTime::Make(2025, 3, 7, 23, 59, 50));
    // SetUp has already run the app once and stored its marks, so the store is emptied before the
    // app starts again as a first run.
    prefs->DeleteAll();  // a new installation
    NewApp();
    Start();
    Init();
    Watch(VideoAdEnum::SPIN);
    // A first run counts the ad twice, once among all users and once among new ones.
    EXPECT_EQ(Names("ad_attribution"), (Strings{"a_ad_1", "n_ad_1"}));
    // Month and day are stored without leading zeros.
    EXPECT_EQ(DataUtil::GetString("lastDayStr"), "2025,3,7");
    // Midnight comes after 10 s, so the clock ends about 10 s into the new day.
    Seconds(20.1);  // at most 10 s past midnight: a check has seen the new day
    EXPECT_EQ(AdStatisticsManager::Instance()->todayPlaySum, 0);
    EXPECT_EQ(DataUtil::GetString("lastDayStr"), "2025,3,8");

    // A later run of the same installation: only the count of all users.
    NewApp();
    Start();
    Init();
    Watch(VideoAdEnum::SPIN);
    // The number is 1 again because the count went back to 0 at midnight.
    EXPECT_EQ(Names("ad_attribution"), Strings{"a_ad_1"});
    sdk::Ads::Simulated()->Close(AdUnit::Rewarded);
    Frames(2);
    Watch(VideoAdEnum::SPIN);
    // Closing the first ad sends the completed event although Complete was never called, so that
    // event does not depend on the reward.
    EXPECT_EQ(Names("ad_attribution"), (Strings{"a_ad_1", "on_ad_completed", "a_ad_2"}));
    EXPECT_EQ(DataUtil::GetInt("TodayPlaySum"), 2);

    // A damaged day counts from today; a switched old user is never new.
    prefs->DeleteAll();
    // There is no month 13 and no day 40, so the text cannot be read as a date and today takes its
    // place.
    DataUtil::SetString("lastDayStr", "2025,13,40");
    // An emptied store would otherwise look like a new installation; this mark alone makes the
    // user an old one.
    DataUtil::SetBool("HaveSwitchData_3", true);
    NewApp();
    Start();
    EXPECT_FALSE(AdStatisticsManager::Instance()->isNewUser);
    EXPECT_EQ(DataUtil::GetInt("IsFirstOpenApp"), 1);
    EXPECT_EQ(DataUtil::GetString("lastDayStr"), "2025,3,8");
}

}  // namespace
