/*
 * Checks the static helpers for time, versions, enumerations, object lookup, UI building and file
 * copying, and a small game screen. Tests that need scene objects or a clock build their own
 * Runtime first, since the helpers take the current one without being handed it. Some state
 * outlives a call: buried objects gather in a shared graveyard until the twentieth, and the time
 * zone test changes the TZ variable of the whole process and has to put it back.
 */
#include "framework/screens/game_tools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "tests/support/temp_dir.h"

namespace {
using pellark::GameExtension;
using pellark::GameTools;

// A numbered enumeration with gaps, as the app's enumerations are.
enum class Sample { Shop = 0, Main = 3, Setting = 4, ChatUI = 16, BuyFoodUI = 23 };

// The cases sit on both sides of the changes in form: 3599 is the last value without hours, 3600
// the first with them, and 36000 the first with a two-digit hour. 3725 is 1 hour, 2 minutes and 5
// seconds.
TEST(GameTools, DurationsAsMinutesOrHours) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},       {75, "01:15"},       {3599, "59:59"},     {3600, "01:00:00"},
        {3725, "01:02:05"}, {35999, "09:59:59"}, {36000, "10:00:00"},
    };
    for (auto [s, text] : cases) EXPECT_EQ(GameTools::ConvertSecondsToMinute(s), text) << s;
}

TEST(GameTools, VersionsCompareAsTheirDigits) {
    struct Case {
        const char *a, *b;
        int result;
    };
    const Case cases[] = {
        {"1.2.3", "1.2.4", 1}, {"1.2.4", "1.2.3", 2}, {"1.2.3", "1.2.3", 0}, {"2.0", "10", 2},
        {"abc", "1.0", 3},     {"1.0", "", 3},        {"0.0", "1", 3},       {"1.2.10", "1.3", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(GameTools::CompareVersion(c.a, c.b), c.result) << c.a;
}

TEST(GameTools, EnumerationsByNumberAndName) {
    EXPECT_EQ(GameTools::GetEnumById<Sample>(4), Sample::Setting);
    EXPECT_EQ(GameTools::GetEnumByStr<Sample>("ChatUI"), Sample::ChatUI);
    EXPECT_THROW(GameTools::GetEnumByStr<Sample>("Nothing"), std::invalid_argument);
    EXPECT_EQ(GameTools::GetEnumStrById<Sample>(3), "Main");
    // 22 lies in the gap between ChatUI and BuyFoodUI; a number without a name comes back as its
    // digits, while an unknown name throws.
    EXPECT_EQ(GameTools::GetEnumStrById<Sample>(22), "22");
}

TEST(GameTools, TimeStampsFollowTheClock) {
    engine::Runtime::Options o;
    // A manual clock stands still between the calls, so the milliseconds and the seconds read
    // below belong to the same moment.
    auto clock =
        std::make_shared<engine::ManualClock>(engine::DateTime::Make(2025, 3, 5, 14, 0, 0));
    o.clock = clock;
    engine::Runtime rt(o);
    const long long ms = GameTools::GetNowTimeStampMillis();
    // Seconds are rounded to the nearest, not cut off: 1499 ms gives 1 and 1500 ms gives 2. That
    // is why the converted time may lie up to a second from the clock.
    EXPECT_EQ(GameTools::GetNowTimeStamp(), (ms + 500) / 1000);
    const engine::DateTime local =
        GameTools::ConvertTimeStampToDateTime(GameTools::GetNowTimeStamp());
    EXPECT_LE(std::abs(local.ms() - clock->LocalNow().ms()), 1000);
}

// A time stamp reads with the offset in force at that moment, on either side of
// UTC: a winter stamp keeps its winter hour on a summer day.
TEST(GameTools, TimeStampsTakeTheOffsetOfTheirOwnMoment) {
    const long long january = 1736942400;  // 2025-01-15 12:00:00 UTC
    const long long july = 1752580800;     // 2025-07-15 12:00:00 UTC
    struct Case {
        const char* zone;
        long long stamp;
        int hour;
    };
    // The system's zones come from the zone database (tzdata); without it only the
    // injected zone below is tried.
    const bool zones = std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin") &&
                       std::filesystem::exists("/usr/share/zoneinfo/America/New_York");
    const char* saved = std::getenv("TZ");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv. After
    // that the pointer only tells whether the variable was set.
    const std::string before = saved ? saved : "";
    // Both stamps are noon UTC, so the expected hour shows the offset: Berlin is 1 hour ahead in
    // January and 2 in July, New York 5 hours behind and then 4.
    for (const Case& c : {Case{"Europe/Berlin", january, 13}, Case{"Europe/Berlin", july, 14},
                          Case{"America/New_York", january, 7}, Case{"America/New_York", july, 8},
                          Case{"UTC", july, 12}}) {
        if (!zones) break;
        setenv("TZ", c.zone, 1);
        // Makes the C library take over the changed TZ before the system clock of this round is
        // used.
        tzset();
        engine::Runtime::Options o;
        o.clock = std::make_shared<engine::SystemClock>();
        engine::Runtime rt(o);
        EXPECT_EQ(
            GameTools::ConvertTimeStampToDateTime(c.stamp).ToText(),
            engine::DateTime::Make(2025, c.stamp == january ? 1 : 7, 15, c.hour, 0, 0).ToText())
            << c.zone;
    }
    // A variable that was absent is removed again and not set to an empty text, since an empty TZ
    // means UTC and not the system's own zone.
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // An injected zone: two hours ahead from April to October, one hour otherwise; the
    // clock stands in summer.
    engine::Runtime::Options o;
    auto clock = std::make_shared<engine::ManualClock>(engine::DateTime::Make(2025, 7, 1, 9, 0, 0),
                                                       2 * 3600000);
    // The function gets a moment in UTC and returns its offset in milliseconds, so the answer
    // depends on the moment asked about and not on where the clock stands.
    clock->SetZone([](engine::DateTime utc) -> int64_t {
        const int month = utc.Month();
        return (month >= 4 && month <= 10 ? 2 : 1) * 3600000;
    });
    o.clock = clock;
    engine::Runtime rt(o);
    // With the offset of the clock's own July day this would read 14:00; the January offset of one
    // hour gives 13:00.
    EXPECT_EQ(GameTools::ConvertTimeStampToDateTime(january).ToText(), "2025-01-15 13:00:00");
    EXPECT_EQ(GameTools::ConvertTimeStampToDateTime(july).ToText(), "2025-07-15 14:00:00");
    EXPECT_EQ(GameTools::ConvertTimeStampToDateTime(0).ToText(), "1970-01-01 01:00:00");
}

TEST(GameExtension, TheTwentiethBuriedObjectDestroysThemAll) {
    engine::Runtime rt;
    std::vector<engine::Handle<engine::Object>> objs;
    // Handles are kept instead of pointers because a handle turns empty once its object is
    // destroyed, which the checks after the last burial rely on.
    for (int i = 0; i < 20; ++i) objs.push_back(rt.CreateObject("o" + std::to_string(i))->handle());
    for (int i = 0; i < 19; ++i) GameExtension::MyDestory(objs[static_cast<size_t>(i)].get());
    GameExtension::MyDestory(objs[0].get());  // already there: not counted again
    // Runs a frame so that a destruction started too early would show. With 19 buried, the objects
    // must still exist and merely be inactive.
    rt.Step(0.01f);
    for (int i = 0; i < 19; ++i) {
        ASSERT_TRUE(objs[static_cast<size_t>(i)]);
        EXPECT_FALSE(objs[static_cast<size_t>(i)]->activeSelf());
    }
    GameExtension::MyDestory(objs[19].get());
    rt.Step(0.01f);
    for (auto& h : objs) EXPECT_FALSE(h);
    // The graveyard is shared by all callers, so ending empty also means that a later count starts
    // from zero.
    EXPECT_TRUE(GameExtension::graveyard().empty());
}

TEST(GameExtension, DeepChildrenByPathThenDepthFirst) {
    engine::Runtime rt;
    auto* root = rt.CreateObject("root");
    auto* a = rt.CreateObject("a", root);
    auto* deepX = rt.CreateObject("x", rt.CreateObject("b", a));
    auto* laterX = rt.CreateObject("x", rt.CreateObject("c", root));
    EXPECT_EQ(GameExtension::FindDeepChild(*root, "a/b/x"), deepX);
    // No direct child of the root is called x, so the search by name goes down the branches in
    // order and meets the one under a before the one under c. The later one is reached by its
    // path.
    EXPECT_EQ(GameExtension::FindDeepChild(*root, "x"), deepX);
    EXPECT_EQ(GameExtension::FindDeepChild(*root, "c/x"), laterX);
    EXPECT_EQ(GameExtension::FindDeepChild(*root, "none"), nullptr);
    // The space becomes a dot whose colour has an alpha of zero, so it takes up room without being
    // seen.
    EXPECT_EQ(GameExtension::ReplaceSpace("a b"), "a<color=#00000000>.</color>b");
}

TEST(GameExtension, LookupsLogWhatTheyMiss) {
    engine::LogCapture log;
    MLog::SetLogger(true, true, true);
    std::vector<int> list{4, 5};
    EXPECT_EQ(GameExtension::TryGet(list, 1), 5);
    // 2 is one past the end of the two-element list. Like the negative index, it gives an empty
    // result and does not throw.
    EXPECT_EQ(GameExtension::TryGet(list, 2), std::nullopt);
    EXPECT_EQ(GameExtension::TryGet(list, -1), std::nullopt);
    EXPECT_TRUE(log.Contains("List中没能找到该id对应的Value，id：2"));
    std::map<std::string, int> dict{{"a", 1}};
    EXPECT_EQ(GameExtension::TryGet(dict, std::string("a")), 1);
    // A miss on this one key is silent, unlike the miss on b below, which is logged with its key.
    EXPECT_EQ(GameExtension::TryGet(dict, std::string("SettingPanel")), std::nullopt);
    EXPECT_FALSE(log.Contains("SettingPanel"));
    EXPECT_EQ(GameExtension::TryGet(dict, std::string("b")), std::nullopt);
    EXPECT_TRUE(log.Contains("Dict没能找到该Key对应的Value，Key：b"));
}

TEST(GameTools, TriggersAreAddedAndRemovedByKind) {
    engine::Runtime rt;
    auto* o = rt.CreateObject("o");
    int clicks = 0, downs = 0;
    GameTools::AddTriggersListener(*o, engine::EventTriggerType::PointerClick,
                                   [&](auto&) { ++clicks; });
    // A second listener of the same kind is added beside the first and does not replace it, so one
    // click counts twice.
    GameTools::AddTriggersListener(*o, engine::EventTriggerType::PointerClick,
                                   [&](auto&) { ++clicks; });
    GameTools::AddTriggersListener(*o, engine::EventTriggerType::PointerDown,
                                   [&](auto&) { ++downs; });
    GameTools::AutoSendUIMessage(*o, pellark::UIEventType::PointClick);
    GameTools::AutoSendUIMessage(*o, pellark::UIEventType::PointDown);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(downs, 1);
    // Removes both click listeners at once; the one entry left is the press.
    GameTools::RemoveTriggersListener(*o, engine::EventTriggerType::PointerClick);
    GameTools::AutoSendUIMessage(*o, pellark::UIEventType::PointClick);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(o->GetComponent<engine::EventTrigger>()->triggers.size(), 1u);
}

TEST(GameTools, ElementsBuiltByCode) {
    engine::Runtime rt;
    // The button below is given no parent and ends up under this canvas, so the canvas has to
    // exist first.
    rt.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    auto* b = GameTools::GetNewButton(nullptr, "Go", "Start", {10, 20, 0}, {200, 50}, {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {0.5f, 0.5f}, {}, engine::Vector3::one());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject().parent()->name(), "Canvas");
    EXPECT_EQ(b->rectTransform().sizeDelta().x, 200);
    // The label is a child named Text that the helper makes itself; its font and centring are the
    // helper's defaults, as the call passes neither.
    auto* label = b->gameObject().Find("Text")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "Start");
    EXPECT_EQ(label->font, "Arial.ttf");
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
}

TEST(GameTools, CopiesNewFilesOrOverwritesOldOnes) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.path / "from" / "sub");
    std::ofstream(dir.path / "from" / "a.txt") << "new a";
    std::ofstream(dir.path / "from" / "a.txt.meta") << "meta";
    std::ofstream(dir.path / "from" / "sub" / "b.txt") << "new b";
    fs::create_directories(dir.path / "to");
    std::ofstream(dir.path / "to" / "a.txt") << "old a";
    const std::string from = (dir.path / "from").string(), to = (dir.path / "to").string();
    // A file that cannot be opened reads as empty text, so a missing copy fails the comparison.
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The pass without overwriting comes first, while the old a.txt is still there to be kept; new
    // files and subfolders are copied even so, and .meta files are left out.
    GameTools::CopyFile(from, to, false);
    EXPECT_EQ(read(dir.path / "to" / "a.txt"), "old a");
    EXPECT_EQ(read(dir.path / "to" / "sub" / "b.txt"), "new b");
    EXPECT_FALSE(fs::exists(dir.path / "to" / "a.txt.meta"));
    GameTools::CopyFile(from, to, true);
    EXPECT_EQ(read(dir.path / "to" / "a.txt"), "new a");
}

TEST(GameMainUI, LogsItsDataAndClosesOnStart) {
    engine::Runtime rt;
    engine::LogCapture log;
    // Switches logging on here, so the checks do not depend on the setting an earlier test left.
    MLog::SetLogger(true, true, true);
    auto* ui = rt.CreateObject("Game")->AddComponent<GameMainUI>();
    ui->InitData(std::string("level 3"));
    EXPECT_TRUE(log.Contains("level 3"));
    ui->OnClickStart();
    EXPECT_TRUE(log.Contains("Start"));
}

}  // namespace
