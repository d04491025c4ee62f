// Her own greetings by the local hour, the drink reminder's 30-minute cycle and
// the one rating request.
#include <gtest/gtest.h>

#include "character/model/alert_data.h"
#include "framework/app/app_host.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/core/service.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "tools/reminders/send_check_manager.h"

namespace {
using engine::DateTime;

// Runs SendCheckManager on a clock set by hand and collects the alerts it asks for, without
// showing them. Each request arrives through the ShowAlert event and lands in asked; the tests
// then call OnAlert for "the bubble showed" and OnClick for the answer. The difference matters,
// because a once-only message counts as said when it shows, not when it is asked for. Start also
// serves as a restart: it builds a new runtime and manager on the same clock and store, so m and
// asked are replaced.
class SendCheckTest : public ::testing::Test {
  protected:
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(DateTime::Make(2025, 3, 12, 8, 0, 0));
    std::shared_ptr<engine::PrefStore> store = std::make_shared<engine::MemoryPrefStore>();
    std::unique_ptr<engine::Runtime> rt;
    SendCheckManager* m = nullptr;
    std::vector<std::shared_ptr<AlertData>> asked;

    void SetUp() override { Start(); }
    void Start() {
        // The manager belongs to the old runtime, so the pointer is dropped before that runtime is
        // destroyed.
        m = nullptr;
        rt.reset();
        engine::Runtime::Options o;
        o.clock = clock;
        o.prefs = store;
        rt = std::make_unique<engine::Runtime>(o);
        MLog::SetLogger(true, true, true);
        asked.clear();
        // Listening starts before the manager is created, so a request sent from OnCreate would be
        // collected too.
        EventManager::On(RoleEvent::ShowAlert,
                         EventCallBack<std::shared_ptr<AlertData>>(
                             [this](std::shared_ptr<AlertData> d) { asked.push_back(d); }));
        SendCheckManager::RegisterTemplates();
        m = rt->Instantiate("SendCheckManager")->GetComponent<SendCheckManager>();
        m->OnCreate();
    }
    /// The language keys of the greetings asked for at that local time.
    std::vector<LanguageEnum> GreetingsAt(int hour, int minute) {
        clock->Set(DateTime::Make(2025, 3, 12, hour, minute, 0));
        asked.clear();
        // Makes the greetings unsaid again, so that a case does not depend on the one before.
        m->OnNewDay();
        // All three are tried at every hour, so the result also shows which ones kept quiet.
        m->Goodmorning();
        m->GoodNoon();
        m->GoodNight();
        std::vector<LanguageEnum> keys;
        for (auto& d : asked) keys.push_back(d->language);
        return keys;
    }
};

TEST_F(SendCheckTest, GreetingsFollowTheLocalHour) {
    using L = LanguageEnum;
    struct Case {
        int h, m;
        std::vector<LanguageEnum> want;
    };
    // The rows sit on the edges: morning is 6:00 to 11:59, noon 12:00 to 13:59, and night starts
    // at 22:00 and runs past midnight, still holding at 5:30. From 14:00 to 21:59 nothing is said.
    const Case cases[] = {{5, 30, {L::GoodNight}},
                          {6, 0, {L::GoodMorning}},
                          {11, 59, {L::GoodMorning}},
                          {12, 0, {L::GoodNoon}},
                          {13, 59, {L::GoodNoon}},
                          {14, 0, {}},
                          {21, 59, {}},
                          {22, 0, {L::GoodNight}},
                          {0, 0, {L::GoodNight}}};
    for (const auto& c : cases) EXPECT_EQ(GreetingsAt(c.h, c.m), c.want) << c.h << ":" << c.m;
}

TEST_F(SendCheckTest, AGreetingShownOnceADayUntilTheNewDay) {
    clock->Set(DateTime::Make(2025, 3, 12, 7, 0, 0));
    m->Goodmorning();
    ASSERT_EQ(asked.size(), 1u);
    asked[0]->OnAlert();
    m->Goodmorning();
    EXPECT_EQ(asked.size(), 1u);
    // Sent as an event and not called directly, so the manager must be listening. The clock stays
    // at 7:00 of the same date; the event alone renews the greeting.
    EventManager::Send(AppEvent::NewDay);
    m->Goodmorning();
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(SendCheckTest, DrinkReminderRepeatsUntilOkThenWaitsHalfAnHour) {
    m->SayDrink();  // the first look stores now + 30 minutes
    EXPECT_TRUE(asked.empty());
    clock->Set(DateTime::Make(2025, 3, 12, 8, 30, 0));
    m->SayDrink();
    // Without an OK the reminder stays due, so the second look asks again.
    m->SayDrink();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]->alertType, AlertType::OK);
    // OK at 8:30 moves the next reminder to 9:00: nothing at 8:59, a third request at 9:00.
    asked[0]->OnClick(true);
    clock->Set(DateTime::Make(2025, 3, 12, 8, 59, 0));
    m->SayDrink();
    EXPECT_EQ(asked.size(), 2u);
    clock->Set(DateTime::Make(2025, 3, 12, 9, 0, 0));
    m->SayDrink();
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(SendCheckTest, RatingRequestOnceEverFromTwoMinutesAfterTheFirstStart) {
    // The first start was at 8:00:00, so this is one second short of the two minutes.
    clock->Set(DateTime::Make(2025, 3, 12, 8, 1, 59));
    m->Say5Start();
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(DataUtil::GetBoolOrDefault("CanShowInterAd", false));
    // A restart keeps the first start's moment.
    Start();
    // The restart happened at 8:01:59. Had it stored a new first start, the request would not come
    // before 8:03:59 and this look would find nothing.
    clock->Set(DateTime::Make(2025, 3, 12, 8, 2, 0));
    m->Say5Start();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->alertType, AlertType::OK_AND_CANCEL);
    // The flag is set by asking; neither OnAlert nor OnClick has run yet.
    EXPECT_TRUE(DataUtil::GetBoolOrDefault("CanShowInterAd", false));
    asked[0]->OnAlert();
    // Declining changes nothing: the request has been shown and does not return after a restart,
    // even eight days later.
    asked[0]->OnClick(false);
    Start();
    clock->Set(DateTime::Make(2025, 3, 20, 8, 0, 0));
    m->Say5Start();
    EXPECT_TRUE(asked.empty());
}

// The follow invitation: from ten minutes after the first start, once ever; OK opens
// one profile page, cancel the other.
TEST_F(SendCheckTest, TheFollowInvitationShowsOnceAndOpensAProfilePage) {
    struct Opened : IAppHost {
        std::vector<std::string> urls;
        void OpenUrl(const std::string& url) override { urls.push_back(url); }
    };
    auto host = std::make_shared<Opened>();
    Service<IAppHost>::Bind(host);
    // 599 seconds after the first start; the limit is reached at 600, at 8:10:00.
    clock->Set(DateTime::Make(2025, 3, 12, 8, 9, 59));
    EXPECT_FALSE(m->canSendTiktok());
    m->SendTikTok();
    EXPECT_TRUE(asked.empty());
    clock->Set(DateTime::Make(2025, 3, 12, 8, 10, 0));
    EXPECT_TRUE(m->canSendTiktok());
    m->SendTikTok();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->alertType, AlertType::FACEBOOK_TIKTOK);
    EXPECT_EQ(asked[0]->language, LanguageEnum::InstagramAndTikTok);
    EXPECT_TRUE(asked[0]->isUp);
    EXPECT_TRUE(asked[0]->isKneel);
    asked[0]->OnClick(true);
    asked[0]->OnClick(false);
    // The addresses are in the order of the clicks: OK opened the first, cancel the second.
    EXPECT_EQ(host->urls, (std::vector<std::string>{SendCheckManager::tikTokProfileUrl,
                                                    SendCheckManager::instagramProfileUrl}));
    EXPECT_TRUE(m->canSendTiktok()) << "not shown yet: asked only";
    asked[0]->OnAlert();
    EXPECT_FALSE(m->canSendTiktok());
    Start();
    clock->Set(DateTime::Make(2025, 3, 20, 8, 0, 0));
    m->SendTikTok();
    EXPECT_TRUE(asked.empty()) << "never again, even after a restart";
    // The binding is not a member of the fixture, so it is undone here and later tests do not
    // reach this host.
    Service<IAppHost>::Bind(nullptr);
}

// Each hint asks once: when its bubble shows it is marked and stored, and a restart
// keeps it shown.
TEST_F(SendCheckTest, EachHintShowsOnceEver) {
    // Plain callables rather than member pointers: GCC's address sanitizer misreads a
    // table of member pointers.
    struct Case {
        void (*send)(SendCheckManager&);
        bool (*said)(const SendCheckManager&);
        const char* key;
        LanguageEnum language;
    };
    // Lambdas without captures convert to plain function pointers, so three different methods and
    // fields fit one table.
    const Case cases[] = {
        {[](SendCheckManager& s) { s.SendBattery(); },
         [](const SendCheckManager& s) { return bool(s.saidBattery); }, "sayBattery",
         LanguageEnum::GuideSayBattery},
        {[](SendCheckManager& s) { s.SendShake(); },
         [](const SendCheckManager& s) { return bool(s.saidShake); }, "sayShake",
         LanguageEnum::GUideSayShake},
        {[](SendCheckManager& s) { s.SendDance(); },
         [](const SendCheckManager& s) { return bool(s.saidDance); }, "sayDance",
         LanguageEnum::GuideSayDance},
    };
    // The store is kept from case to case, so every row needs a key of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        asked.clear();
        // The manager is reached through m on each use, since Start below replaces it and a
        // reference kept from before would dangle.
        c.send(*m);
        c.send(*m);
        ASSERT_EQ(asked.size(), 2u) << "asked until it shows";
        EXPECT_EQ(asked[0]->alertType, AlertType::OK);
        EXPECT_EQ(asked[0]->language, c.language);
        // Two requests have been made but nothing is stored until OnAlert.
        EXPECT_FALSE(DataUtil::GetBoolOrDefault(c.key, false));
        asked[0]->OnAlert();
        EXPECT_TRUE(c.said(*m));
        EXPECT_TRUE(DataUtil::GetBoolOrDefault(c.key, false));
        Start();
        // True in a new manager, so the mark was read back from the store.
        EXPECT_TRUE(c.said(*m));
        c.send(*m);
        EXPECT_TRUE(asked.empty());
    }
}

}  // namespace
