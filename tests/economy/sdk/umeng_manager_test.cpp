/*
 * Checks how UmengManager passes events and revenue on to the analytics, attribution, ad
 * attribution and cloud services, and under which conditions a service is left out. Tests send
 * through the static functions and inspect what the simulated services logged. The cloud service
 * takes events after FireBaseManager has been stepped through its dependency check, so tests that
 * expect cloud events run those frames first. Further tests cover the event numbering, the stored
 * push token, the day counter and the JSON form of an event.
 */
#include "economy/sdk/umeng_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/core/analytics.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "platform/sdk/common/platform.h"
#include "tests/economy/sdk/sdk_fixture.h"
#include "tests/economy/sdk/umeng_event_table.h"

namespace {

using Strings = std::vector<std::string>;

// Compares the enum with the table in both directions, number to name and name to number, then
// makes sure the numbers from 0 to 330 that the table doesn't list have no name.
TEST(UmengEvents, EveryNumberHasItsNameAndNoOtherNumberHasOne) {
    std::set<int> listed;
    for (auto [number, name] : kUmengEventTable) {
        listed.insert(number);
        EXPECT_EQ(engine::EnumName(static_cast<UmengEvent>(number)), name) << number;
        auto back = engine::EnumFromName<UmengEvent>(name);
        // Has to stop the test on failure, as the next check dereferences the result.
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(static_cast<int>(*back), number) << name;
    }
    // The set holds distinct numbers, so a number entered twice in the table would lower this
    // count.
    EXPECT_EQ(listed.size(), 305u);
    for (int n = 0; n <= 330; ++n)
        if (!listed.count(n)) {
            EXPECT_FALSE(engine::EnumIsNamed(static_cast<UmengEvent>(n))) << n;
        }
    EXPECT_EQ(engine::EnumName(SingularEvent::on_ad_click), "on_ad_click");
    EXPECT_EQ(engine::EnumName(SingularEvent::on_ad_completed), "on_ad_completed");
}

class Reporting : public SdkFixture {
  protected:
    void StartFireBase() {
        FireBaseManager::Instance()->InitFireBase();
        Frames(3);  // start step, the dependency check's answer, the permission's
        ASSERT_TRUE(FireBaseManager::Instance()->FireBaseAvailable);
    }
};

TEST_F(Reporting, EachEventOfTheTableGoesOutUnderThePrefixToEveryService) {
    Umeng();
    // Within the activity, creating the Umeng manager is enough for attribution to receive events;
    // the cloud service needs this step as well.
    StartFireBase();
    for (auto [number, name] : kUmengEventTable) {
        UmengManager::SendEvent(static_cast<UmengEvent>(number));
        const std::string wire = std::string("v233_") + name;
        ASSERT_EQ(Last("analytics").name, wire);
        // An event without a value looks different to each service: no label for analytics, one
        // parameter with empty text under the event's own name for attribution, no parameters for
        // the cloud.
        EXPECT_FALSE(Last("analytics").label.has_value());
        ASSERT_EQ(Last("attribution").name, wire);
        ASSERT_EQ(Last("attribution").params.size(), 1u);
        EXPECT_EQ(Last("attribution").params[0].first, wire);
        EXPECT_EQ(std::get<std::string>(Last("attribution").params[0].second), "");
        ASSERT_EQ(Last("cloud").name, wire);
        EXPECT_TRUE(Last("cloud").params.empty());
    }
}

// Which service receives what, for each overload.
TEST_F(Reporting, EachOverloadReachesTheServicesAsTheTableSays) {
    Umeng();
    StartFireBase();
    // The label is what analytics should get and attributionValue the text of the single
    // attribution parameter. cloudValue is compared just when cloud is true.
    struct Case {
        const char* what;
        std::function<void()> send;
        std::string name;
        std::optional<std::string> label;
        std::string attributionValue;
        bool cloud;
        sdk::ParamValue cloudValue;
    };
    // Null text arrives as empty text, not as a missing label. The number 37 reaches analytics and
    // attribution as the text "37", but the cloud as a 64-bit integer.
    std::vector<Case> cases = {
        {"text value", [] { UmengManager::SendEvent(UmengEvent::btn_gold_shop_video, "row1"); },
         "v233_btn_gold_shop_video", "row1", "row1", true, std::string("row1")},
        {"a screen's name goes nowhere but the first two",
         [] { UmengManager::SendEvent(UmengEvent::ui_show, "GoldShopUI"); }, "v233_ui_show",
         "GoldShopUI", "GoldShopUI", false, std::string()},
        {"ui_hide likewise", [] { UmengManager::SendEvent(UmengEvent::ui_hide, "Main"); },
         "v233_ui_hide", "Main", "Main", false, std::string()},
        {"null text", [] { UmengManager::SendEvent(UmengEvent::btn_unlock_skin_gold, nullptr); },
         "v233_btn_unlock_skin_gold", "", "", true, std::string()},
        {"int value", [] { UmengManager::SendEvent(UmengEvent::event_tofu_score, 37); },
         "v233_event_tofu_score", "37", "37", true, int64_t{37}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Last would still return an older cloud event if this one was skipped, so the count
        // before and after decides whether the cloud received it.
        long long cloudBefore = static_cast<long long>(Names("cloud").size());
        c.send();
        EXPECT_EQ(Last("analytics").name, c.name);
        EXPECT_EQ(Last("analytics").label, c.label);
        EXPECT_EQ(Last("attribution").name, c.name);
        ASSERT_EQ(Last("attribution").params.size(), 1u);
        EXPECT_EQ(Last("attribution").params[0].first, c.name);
        EXPECT_EQ(std::get<std::string>(Last("attribution").params[0].second), c.attributionValue);
        EXPECT_EQ(static_cast<long long>(Names("cloud").size()), cloudBefore + (c.cloud ? 1 : 0));
        if (c.cloud) {
            ASSERT_EQ(Last("cloud").params.size(), 1u);
            EXPECT_EQ(Last("cloud").params[0].first, c.name);
            EXPECT_EQ(Last("cloud").params[0].second, c.cloudValue);
        }
    }

    // A map: the map as it is to the first two; to the cloud one text joined in order.
    UmengManager::SendEvent(UmengEvent::chat_start, UmengManager::ValueMap{{"a", "1"}, {"b", "2"}});
    EXPECT_EQ(Last("analytics").params.size(), 2u);
    EXPECT_EQ(Last("attribution").params.size(), 2u);
    EXPECT_EQ(Last("attribution").params[1].first, "b");
    ASSERT_EQ(Last("cloud").params.size(), 1u);
    // Each pair is written as key:, the key, value:, the value and two spaces, with nothing
    // between key and "value:". The pair a, 1 gives "key:avalue:1  ", and the two spaces after the
    // last pair stay.
    EXPECT_EQ(std::get<std::string>(Last("cloud").params[0].second),
              "key:avalue:1  key:bvalue:2  ");

    // A raw name has no prefix.
    UmengManager::SendEvent(std::string("a_ad_3"));
    EXPECT_EQ(Last("analytics").name, "a_ad_3");
    EXPECT_EQ(Last("cloud").name, "a_ad_3");
}

TEST_F(Reporting, WithoutTheManagerNothingGoesOutAndTheLoadingScreenSkipsTheInstallFlag) {
    UmengManager::SendEvent(UmengEvent::app_show);
    UmengManager::SendRevenue_ad_tag(1.0);
    EXPECT_EQ(sdk::EventLog::Total(), 0);
    EXPECT_TRUE(UmengManager::SentEvents().empty());

    engine::Object* loading = rt->Instantiate("LoadingUI");
    Frames(1);
    // The loading screen must still close when loading completes without the manager, but
    // app_install must not be set.
    EventManager::Send(LoadingEvent::LoadComplete);
    EXPECT_EQ(rt->Find("LoadingUI"), nullptr);
    (void)loading;
    EXPECT_FALSE(DataUtil::GetBoolOrDefault("app_install", false));
    EXPECT_EQ(sdk::EventLog::Total(), 0);
}

TEST_F(Reporting, AsTheWallpaperOnlyNoAttributionStartsAndItsEventsAreSkipped) {
    // Replaces the app made by SetUp. It must come before Umeng(), since creating the manager
    // within the activity would already start attribution.
    NewApp(/*inActivity=*/false);
    Umeng();
    UmengManager::InitAppsFlyer();  // the app layer's call, still as the wallpaper
    UmengManager::SendEvent(UmengEvent::app_show);
    EXPECT_FALSE(UmengManager::isAttributionStarted);
    EXPECT_EQ(Names("analytics"), Strings{"v233_app_show"});
    EXPECT_TRUE(Names("attribution").empty());

    // Entering the activity later: the app layer's call starts it, once.
    LiveWallpaperManagerDroid::isInActivity = true;
    UmengManager::InitAppsFlyer();
    UmengManager::InitAppsFlyer();
    EXPECT_TRUE(UmengManager::isAttributionStarted);
    EXPECT_EQ(sdk::Attribution::Simulated()->startCount(), 1);
    EXPECT_TRUE(sdk::AdAttribution::Simulated()->initialised());
    UmengManager::SendEvent(UmengEvent::app_show);
    // The event sent while running as the wallpaper is not delivered afterwards; just the second
    // one appears.
    EXPECT_EQ(Names("attribution"), Strings{"v233_app_show"});
}

TEST_F(Reporting, AnAttributionErrorIsSwallowedAndTheOthersStillGetTheEvent) {
    Umeng();
    StartFireBase();
    // One failure is armed: the first send is lost to attribution alone and the second gets
    // through, which leaves a single entry at the end.
    sdk::Attribution::Simulated()->FailNextEvents(1);
    UmengManager::SendEvent(UmengEvent::btn_show_shop);
    EXPECT_EQ(Last("analytics").name, "v233_btn_show_shop");
    EXPECT_EQ(Last("cloud").name, "v233_btn_show_shop");
    EXPECT_TRUE(Names("attribution").empty());
    UmengManager::SendEvent(UmengEvent::btn_show_shop);
    EXPECT_EQ(Names("attribution").size(), 1u);
}

TEST_F(Reporting, OnADesktopTheManagerOnlyLogs) {
    // The platform is set before the manager is created, so that the analytics service isn't
    // started at all. SentEvents still records the event although no service receives it.
    sdk::Device::SetPlatform(sdk::DevicePlatform::Desktop);
    Umeng();
    UmengManager::SendEvent(UmengEvent::app_show);
    EXPECT_EQ(UmengManager::SentEvents().size(), 1u);
    EXPECT_EQ(sdk::EventLog::Total(), 0);
    EXPECT_FALSE(sdk::Analytics::Simulated()->started());
}

TEST_F(Reporting, TheCloudServiceDropsEventsUntilItsDependenciesAreResolved) {
    Umeng();
    FireBaseManager* fb = FireBaseManager::Instance();
    UmengManager::SendEvent(UmengEvent::app_show);  // before its start step
    EXPECT_TRUE(Names("cloud").empty());
    EXPECT_EQ(Names("analytics").size(), 1u);
    // The early event was dropped, not queued: once the service is available, the list holds just
    // the event sent after these frames.
    Frames(3);
    ASSERT_TRUE(fb->FireBaseAvailable);
    UmengManager::SendEvent(UmengEvent::app_show);
    EXPECT_EQ(Names("cloud"), Strings{"v233_app_show"});
}

TEST_F(Reporting, UnresolvedDependenciesOrTheWallpaperKeepTheCloudServiceOff) {
    Umeng();
    // Must be set before the frames run, because the dependency check gets its answer during them.
    Cloud().SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
    FireBaseManager* fb = FireBaseManager::Instance();
    Frames(3);
    EXPECT_FALSE(fb->FireBaseAvailable);
    EXPECT_EQ(fb->dependencyStatus, sdk::DependencyStatus::UnavailableMissing);
    // With the dependencies unresolved, no handlers may be registered with the cloud service.
    EXPECT_EQ(Cloud().handlerCount(), 0);
    UmengManager::SendRevenue_ad_tag(0.5);
    EXPECT_TRUE(Names("cloud").empty());

    NewApp(/*inActivity=*/false);
    Umeng();
    FireBaseManager* wallpaperFb = FireBaseManager::Instance();
    Frames(3);
    EXPECT_FALSE(wallpaperFb->FireBaseAvailable);
    EXPECT_EQ(wallpaperFb->dependencyStatus, sdk::DependencyStatus::UnavailableOther);
}

TEST_F(Reporting, APushTokenIsStoredAndNeverLogged) {
    // Capturing starts before the managers exist and with all three logger switches on, so that a
    // token written to the log at any later step would be found.
    engine::LogCapture capture;
    MLog::SetLogger(true, true, true);
    Umeng();
    FireBaseManager::Instance();
    Frames(3);
    Cloud().ReceiveToken("secret-token-123");
    Frames(2);
    EXPECT_EQ(*FireBaseManager::NewToken, "secret-token-123");
    EXPECT_EQ(DataUtil::GetString("mvmfirebasetoken"), "secret-token-123");
    for (const auto& line : capture.lines())
        EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;

    // Once the object is gone its handlers go with it.
    rt->DestroyImmediate(&FireBaseManager::Instance()->gameObject());
    EXPECT_EQ(Cloud().handlerCount(), 0);
    EXPECT_FALSE(FireBaseManager::IsInit());
}

TEST_F(Reporting, RevenueReportsCarryTheStandardParameters) {
    Umeng();
    UmengManager::InitAppsFlyer();
    StartFireBase();
    UmengManager::SendRevenue_ad_tag(0.12);
    EXPECT_EQ(Last("ad_attribution").name, "Total_Ads_Revenue_001");
    EXPECT_EQ(Last("ad_attribution").args, std::vector<double>{0.12});
    EXPECT_EQ(Last("cloud").name, "Total_Ads_Revenue_001");
    ASSERT_EQ(Last("cloud").params.size(), 2u);
    EXPECT_EQ(Last("cloud").params[0], (sdk::CloudParam{"currency", std::string("USD")}));
    EXPECT_EQ(Last("cloud").params[1], (sdk::CloudParam{"value", 0.12}));

    UmengManager::SendRevenue_ad_everyTime(sdk::AdInfo{"r1", "REWARDED", "NetX", 0.02});
    auto cloud = sdk::EventLog::Events();
    ASSERT_GE(cloud.size(), 2u);
    // One call logs two cloud events at the end, the total first and then the impression, so they
    // are read as the last two entries. The ad's format, REWARDED, becomes the end of the
    // impression's name, and its network becomes ad_source.
    const auto& total = cloud[cloud.size() - 2];
    const auto& impression = cloud.back();
    EXPECT_EQ(total.name, "Total_Ads_Revenue");
    EXPECT_EQ(impression.name, "ad_impression_custom_REWARDED");
    EXPECT_EQ(impression.params,
              (std::vector<sdk::CloudParam>{{"ad_platform", std::string("Mediation")},
                                            {"ad_source", std::string("NetX")},
                                            {"currency", std::string("USD")},
                                            {"value", 0.02}}));
}

TEST_F(Reporting, DayCountsFromTheFirstInitialisation) {
    UmengManager* m = Umeng();
    // Days count from 1, so the day of the first initialisation is day 1. The action index goes up
    // with each call and starts at 1 again on a new day: 1, 2, then 1 after the clock moves 24
    // hours.
    EXPECT_EQ(m->day(), 1);
    EXPECT_EQ(m->actionIndex(), 1);
    EXPECT_EQ(m->actionIndex(), 2);
    clock->Advance(24 * 3600);
    EXPECT_EQ(m->day(), 2);
    EXPECT_EQ(m->actionIndex(), 1);

    // A later run reads the stored moment; a damaged one counts from now again.
    NewApp();
    // Clock and store outlive the app, and no time has passed, so the new manager must still
    // report day 2.
    EXPECT_EQ(Umeng()->day(), 2);
    DataUtil::SetString("umeng_first_init_time", "yesterday-ish");
    NewApp();
    EXPECT_EQ(Umeng()->day(), 1);
    // The unreadable text must have been replaced by a moment that parses, or the next run would
    // lose its starting point again.
    EXPECT_TRUE(engine::DateTime::Parse(DataUtil::GetString("umeng_first_init_time")).has_value());
}

TEST_F(Reporting, TheFrameworkNamesEventsByMemberAndUnknownNamesAreDropped) {
    Umeng();
    // The framework passes event names as plain text. A name that matches an enum member goes out
    // with the prefix; no_such_event leaves no entry.
    Analytics().SendEvent("ui_show", "Main");
    Analytics().SendEvent("app_show");
    Analytics().SendEvent("no_such_event");
    EXPECT_EQ(Names("analytics"), (Strings{"v233_ui_show", "v233_app_show"}));
    EXPECT_TRUE(Analytics().IsPresent());
}

TEST_F(Reporting, EventsAreWrittenAsJsonLinesWithNothingButWhatWasSent) {
    Umeng();
    sdk::SentEvent e{"analytics", "v233_ui_show", "Gold\"Shop\nUI", {{"n", int64_t{3}}}, {0.5}};
    // The expected text is a raw literal, so its \n is a backslash and an n: the line break in the
    // label must be escaped for the event to stay on one line. The integer 3 is written without a
    // decimal point.
    EXPECT_EQ(e.ToJson(),
              R"({"service":"analytics","event":"v233_ui_show","label":"Gold\"Shop\nUI",)"
              R"("params":{"n":3},"args":[0.5]})");
}

}  // namespace
