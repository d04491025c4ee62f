#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"

namespace {
using engine::DateTime;
using Ids = std::vector<int>;

engine::Runtime::Options MakeOptions(std::shared_ptr<engine::Clock> clock,
                                     std::shared_ptr<engine::PrefStore> store) {
    engine::Runtime::Options o;
    o.clock = std::move(clock);
    o.prefs = std::move(store);
    return o;
}

// One app instance: a runtime over a given store with a manual clock, and the
// record created the way the base layer creates it.
struct App {
    explicit App(std::shared_ptr<engine::PrefStore> store,
                 DateTime now = DateTime::Make(2025, 3, 10, 12, 0, 0))
        : clock(std::make_shared<engine::ManualClock>(now)),
          rt(MakeOptions(clock, std::move(store))) {
        MLog::SetLogger(true, true, true);
        EventManager::On(AppEvent::NewDay, EventCallBack<>::Of<&App::OnNewDay>(this));
    }
    LocalDataManager& Create() {
        engine::Object* obj = rt.Instantiate("LocalDataManager");
        auto* m = obj->GetComponent<LocalDataManager>();
        m->OnCreate();
        return *m;
    }
    void OnNewDay() { ++newDays; }

    std::shared_ptr<engine::ManualClock> clock;
    engine::Runtime rt;
    int newDays = 0;
};

std::shared_ptr<engine::PrefStore> Memory() {
    return std::make_shared<engine::MemoryPrefStore>();
}

TEST(LocalData, FirstRunDefaultsAreHeldAndStoredByTheFirstFramesNewDaySave) {
    auto store = Memory();
    App app(store);
    LocalDataManager& m = app.Create();
    EXPECT_EQ(m.gold, 100);
    EXPECT_EQ(m.GetMoodValue(), 50);
    EXPECT_EQ(m.GetEnergyValue(), 50);
    EXPECT_EQ(m.RandomUpdateChance, 6);
    EXPECT_EQ(m.maxScore, 0);
    EXPECT_TRUE(m.musicEnable());
    EXPECT_FALSE(m.isTofuGuide());
    EXPECT_EQ(m.GetUnlockIdsByType(SkinTypeEnum::Hair), Ids{0});
    EXPECT_EQ(m.GetUnlockIdsByType(SkinTypeEnum::Clothes), Ids{0});
    EXPECT_EQ(m.GetUnlockIdsByType(SkinTypeEnum::Shoes), Ids{0});
    EXPECT_EQ(m.GetBackgroundUnlockIds(), (Ids{0, 1, 2}));
    EXPECT_EQ(m.GetUnlockIdsByType(SkinTypeEnum::Accessory), Ids{0});
    EXPECT_EQ(m.GetUnlockIdsByType(SkinTypeEnum::Pet), Ids{0});
    EXPECT_EQ(m.GetUnlockIdsByType(SkinTypeEnum::DanceAnim), Ids{0});
    EXPECT_FALSE(store->HasKey("hair_unlock_idsIntList"));  // in memory until the first save

    app.rt.Step(1.0f / 60);
    EXPECT_EQ(app.newDays, 1);  // every start is a new day
    EXPECT_EQ(DataUtil::GetIntList("background_unlock_ids_2"), (Ids{0, 1, 2}));
    EXPECT_EQ(DataUtil::GetIntList("dance_unlock_ids"), Ids{0});
    EXPECT_EQ(store->GetInt("musicEnable", -1), 0);
    EXPECT_EQ(store->GetInt("tofuGuideCount", -1), 0);
}

TEST(LocalData, StoredListsGetTheirMissingDefaultsAddedButOtherwiseKept) {
    struct Case {
        SkinTypeEnum kind;
        Ids stored;
        Ids read;
    };
    const Case cases[] = {
        {SkinTypeEnum::Hair, {4, 2}, {4, 2}},
        {SkinTypeEnum::Shoes, {5}, {5, 0}},
        {SkinTypeEnum::BackgroundNew, {7, 1}, {7, 1, 0, 2}},
        {SkinTypeEnum::Pet, {3}, {3, 0}},
        {SkinTypeEnum::DanceAnim, {0, 6}, {0, 6}},
    };
    for (const auto& c : cases) {
        App app(Memory());
        std::string key;
        for (const LocalDataManager::UnlockList& list : LocalDataManager::UnlockLists())
            if (list.kind == c.kind) key = list.key;
        DataUtil::SetIntList(key, c.stored);
        EXPECT_EQ(app.Create().GetUnlockIdsByType(c.kind), c.read) << key;
    }
}

TEST(LocalData, RecordSurvivesARestartOnTheSameDataFolder) {
    auto dir =
        std::filesystem::temp_directory_path() / ("norra_local_data_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    std::filesystem::remove(path);
    auto open = [&] {
        std::string error;
        auto s = engine::SqlitePrefStore::Open(path, &error);
        EXPECT_NE(s, nullptr) << error;
        return s;
    };
    DateTime trialEnd;
    {
        App app(open());
        LocalDataManager& m = app.Create();
        app.rt.Step(1.0f / 60);
        m.ChangeGold(250);
        m.SetMood(70);
        m.SetEnergy(20);
        m.SetMaxScore(900);
        m.ChangeRandomUpdateChance(-2);
        m.Unlock(SkinTypeEnum::Hair, 5);
        m.TryUseSkin(SkinTypeEnum::Clothes, 3);
        trialEnd = app.clock->LocalNow().AddHours(1);
        m.TofuGuide();            // saves the lists and the trial list
        m.SetMusicEnable(false);  // no save after this
        app.rt.Step(1.0f / 60);
    }
    {
        App app(open());
        LocalDataManager& m = app.Create();
        EXPECT_EQ(m.gold, 350);
        EXPECT_EQ(m.GetMoodValue(), 70);
        EXPECT_EQ(m.GetEnergyValue(), 20);
        EXPECT_EQ(m.maxScore, 900);
        EXPECT_EQ(m.RandomUpdateChance, 4);
        EXPECT_EQ(m.tofuGuideCount, 1);
        EXPECT_FALSE(m.musicEnable());
        EXPECT_EQ(m.GetUnlockIdsByType(SkinTypeEnum::Hair), (Ids{0, 5}));
        EXPECT_EQ(m.tryuseList, std::vector<std::string>{"Clothes|3"});
        EXPECT_TRUE(m.IsTryingSkin(SkinTypeEnum::Clothes, 3));
        ASSERT_TRUE(m.GetTryDateTime(SkinTypeEnum::Clothes, 3).has_value());
        EXPECT_EQ(m.GetTryDateTime(SkinTypeEnum::Clothes, 3)->ToText(), trialEnd.ToText());
    }
    std::filesystem::remove_all(dir);
}

TEST(LocalData, CountersAreFlooredOrClampedAndStoredAtOnce) {
    struct Case {
        const char* what;
        std::function<void(LocalDataManager&)> act;
        std::function<int(LocalDataManager&)> held;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"gold -500", [](auto& m) { m.ChangeGold(-500); }, [](auto& m) { return m.gold; }, "gold",
         0},
        {"gold +30", [](auto& m) { m.ChangeGold(30); }, [](auto& m) { return m.gold; }, "gold",
         130},
        {"gold overflow", [](auto& m) { m.ChangeGold(INT32_MAX); }, [](auto& m) { return m.gold; },
         "gold", INT32_MAX},
        {"energy 120", [](auto& m) { m.SetEnergy(120); }, [](auto& m) { return m.energyValue; },
         "energyValue", 100},
        {"energy -1", [](auto& m) { m.SetEnergy(-1); }, [](auto& m) { return m.energyValue; },
         "energyValue", 0},
        {"mood -3", [](auto& m) { m.SetMood(-3); }, [](auto& m) { return m.moodValue; },
         "moodValue", 0},
        {"mood 130", [](auto& m) { m.SetMood(130); }, [](auto& m) { return m.moodValue; },
         "moodValue", 130},
        {"chances -9", [](auto& m) { m.ChangeRandomUpdateChance(-9); },
         [](auto& m) { return m.RandomUpdateChance; }, "RandomUpdateChance", 0},
    };
    for (const auto& c : cases) {
        auto store = Memory();
        App app(store);
        LocalDataManager& m = app.Create();
        c.act(m);
        EXPECT_EQ(c.held(m), c.expected) << c.what;
        EXPECT_EQ(store->GetInt(c.key, -7), c.expected) << c.what;
    }
}

TEST(LocalData, BestScoreIsStoredWhenEqualOrHigherOnly) {
    auto store = Memory();
    App app(store);
    LocalDataManager& m = app.Create();
    m.SetMaxScore(40);
    store->DeleteKey("maxScore");
    m.SetMaxScore(40);  // equal: stored again
    EXPECT_EQ(store->GetInt("maxScore", -1), 40);
    m.SetMaxScore(39);
    EXPECT_EQ(m.maxScore, 40);
    EXPECT_EQ(store->GetInt("maxScore", -1), 40);
}

TEST(LocalData, DoubleGoldAddsHoursToARunningBonusAndTheTrialCutsItToFiveMinutes) {
    App app(Memory(), DateTime::Make(2025, 3, 10, 12, 0, 0));
    app.rt.SetClockFollowsFrames(false);
    LocalDataManager& m = app.Create();
    const DateTime start = app.clock->LocalNow();
    m.AddDoubleGoldEndTime();
    app.clock->Advance(600);
    m.AddDoubleGoldEndTime();
    EXPECT_EQ(m.doubleGoldEndTime, start.AddHours(2));
    EXPECT_EQ(DataUtil::GetString("double_gold_end_time"), "2025-03-10 14:00:00");

    app.clock->Set(start.AddHours(2));
    EXPECT_TRUE(m.hasDoubleGold());  // 0 ms left still counts
    app.clock->Set(start.AddHours(2).AddMs(1));
    EXPECT_FALSE(m.hasDoubleGold());
    m.AddDoubleGoldEndTime();  // expired: an hour from now, cut to the second
    EXPECT_EQ(m.doubleGoldEndTime, start.AddHours(3));

    app.clock->Set(start.AddHours(2).AddMinutes(10));  // 50 minutes left
    m.AddTryDoubleGoldEndTime();
    EXPECT_EQ(m.doubleGoldEndTime, start.AddHours(2).AddMinutes(15));
    EXPECT_EQ(m.doubleGoldEndTimeString, "2025-03-10 14:15:00");
}

TEST(LocalData, UnreadableStoredDateTimesReadAsMissingWithALogLine) {
    App app(Memory(), DateTime::Make(2025, 3, 10, 12, 0, 0));
    engine::LogCapture logs;
    DataUtil::SetString("double_gold_end_time", "10/03/2025 13:00");
    DataUtil::SetString(LocalDataManager::TryTimeKey(SkinTypeEnum::Hair, 3), "tomorrow");
    LocalDataManager& m = app.Create();
    EXPECT_EQ(m.doubleGoldEndTime, app.clock->LocalNow());
    EXPECT_TRUE(logs.Contains("double_gold_end_time"));
    EXPECT_FALSE(m.GetTryDateTime(SkinTypeEnum::Hair, 3).has_value());
    EXPECT_TRUE(logs.Contains("HairTryDataTime_3"));
    EXPECT_FALSE(m.GetTryDateTime(SkinTypeEnum::Hair, 4).has_value());
    // Start-up goes on: the record still runs its first-frame save.
    app.rt.Step(1.0f / 60);
    EXPECT_EQ(app.newDays, 1);
}

TEST(LocalData, NewDayAtStartThenAtTheFirstCheckAfterMidnightComparedFieldByField) {
    App app(Memory(), DateTime::Make(2025, 3, 10, 23, 59, 50));
    app.Create();
    app.rt.Step(0.1f);
    EXPECT_EQ(app.newDays, 1);
    app.rt.RunFor(9.0, 0.1f);  // past midnight at 23:59:50 + 10 s, the check comes later
    EXPECT_EQ(app.newDays, 1);
    app.rt.RunFor(2.0, 0.1f);
    EXPECT_EQ(app.newDays, 2);

    // Back to an earlier day of the same month: nothing.
    app.clock->Set(DateTime::Make(2025, 3, 2, 9, 0, 0));
    app.rt.RunFor(6.0, 0.1f);
    EXPECT_EQ(app.newDays, 2);
    // An earlier month with a higher day number: a new day.
    app.clock->Set(DateTime::Make(2025, 2, 20, 9, 0, 0));
    app.rt.RunFor(6.0, 0.1f);
    EXPECT_EQ(app.newDays, 3);
    // The next month's first day, with a lower day number: a new day.
    app.clock->Set(DateTime::Make(2025, 3, 1, 0, 0, 1));
    app.rt.RunFor(6.0, 0.1f);
    EXPECT_EQ(app.newDays, 4);
    // A new year on the first of January.
    app.clock->Set(DateTime::Make(2026, 1, 1, 0, 0, 1));
    app.rt.RunFor(6.0, 0.1f);
    EXPECT_EQ(app.newDays, 5);
}

TEST(LocalData, EndingATrialClearsItsFlagListEntryAndFirstUnlockOccurrence) {
    auto store = Memory();
    App app(store);
    LocalDataManager& m = app.Create();
    DataUtil::SetIntList("hair_unlock_ids", {0, 3, 5, 3});
    m.ReadData();
    const auto& hair = m.GetUnlockIdsByType(SkinTypeEnum::Hair);
    m.UnlockSkin(SkinTypeEnum::Hair, 3);  // not on trial: nothing
    EXPECT_EQ(hair, (Ids{0, 3, 5, 3}));
    m.TryUseSkin(SkinTypeEnum::Hair, 3);
    EXPECT_TRUE(m.IsTryingSkin(SkinTypeEnum::Hair, 3));
    EXPECT_EQ(store->GetString("HairIsTry_3Bool"), "True");
    EXPECT_EQ(store->GetString("HairTryDataTime_3"), app.clock->LocalNow().AddHours(1).ToText());
    m.UnlockSkin(SkinTypeEnum::Hair, 3);
    EXPECT_FALSE(m.IsTryingSkin(SkinTypeEnum::Hair, 3));
    EXPECT_TRUE(m.tryuseList.empty());
    EXPECT_EQ(hair, (Ids{0, 5, 3}));
    EXPECT_EQ(DataUtil::GetIntList("hair_unlock_ids"), (Ids{0, 5, 3}));  // saved
    EXPECT_TRUE(m.IsUnlock(SkinTypeEnum::Food, 12));
}

TEST(LocalData, KindWithoutAListGivesAnEmptyListAndAnErrorLine) {
    App app(Memory());
    engine::LogCapture logs;
    LocalDataManager& m = app.Create();
    m.Unlock(SkinTypeEnum::Food, 1);
    EXPECT_TRUE(m.GetUnlockIdsByType(SkinTypeEnum::Food).empty());
    EXPECT_TRUE(logs.Contains("Food has no unlock list"));
}

TEST(LocalData, IsInTheBaseLayerListBeforeTheManagersThatReadIt) {
    std::ifstream in(std::string(NORRA_SOURCE_DIR) + "/content/scene/base_layer.json");
    ASSERT_TRUE(in.good());
    auto managers = nlohmann::json::parse(in).at("managers").get<std::vector<std::string>>();
    auto at = [&](const std::string& n) {
        return std::find(managers.begin(), managers.end(), n) - managers.begin();
    };
    ASSERT_LT(at("LocalDataManager"), static_cast<long>(managers.size()));
    // The character reads mood and energy from the record.
    if (at("RoleManager") < static_cast<long>(managers.size())) {
        EXPECT_LT(at("LocalDataManager"), at("RoleManager"));
    }
    const engine::Template* tpl = engine::TemplateRegistry::Find("LocalDataManager");
    ASSERT_NE(tpl, nullptr);
}
}  // namespace
