// Weekly alarms: their ring moments by the calendar, their stored form, and the
// one moment handed to the Android side under id 99.
#include <gtest/gtest.h>

#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "tools/clock/clock_datas.h"
#include "tools/clock/clock_schedule.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
using engine::DateTime;

// Days are indexes into RepeatDays, counted from Monday as 0 to Sunday as 6, so {0, 2} means
// Monday and Wednesday. The index is not checked here, so a value above 6 would write outside the
// seven flags.
ClockData Alarm(int h, int m, std::initializer_list<int> days, bool on = true) {
    ClockData c;
    c.SetTime(h, m);
    c.IsOpenning = on;
    for (int d : days) c.RepeatDays[d] = true;
    return c;
}

// Sorted so that a comparison doesn't depend on the order in which GetDateTimes adds the days; the
// expected lists must therefore be written earliest first.
std::vector<DateTime> Moments(const ClockData& c, DateTime now) {
    std::vector<DateTime> out;
    c.GetDateTimes(out, now);
    std::sort(out.begin(), out.end());
    return out;
}

class ClockTest : public ::testing::Test {
  protected:
    // Held by the fixture rather than by a runtime, so what was stored outlives Restart().
    std::shared_ptr<engine::PrefStore> store = std::make_shared<engine::MemoryPrefStore>();
    std::shared_ptr<host::SimulatedAndroidHost> host;
    // Must stay declared after store and host: its initializer runs Start(), which reads store and
    // assigns host. If host came later, its own initialization would reset it to null.
    std::unique_ptr<engine::Runtime> rt = Start();

    std::unique_ptr<engine::Runtime> Start() {
        engine::Runtime::Options o;
        o.prefs = store;
        auto r = std::make_unique<engine::Runtime>(o);
        MLog::SetLogger(true, true, true);
        host = std::make_shared<host::SimulatedAndroidHost>();
        LiveWallpaperManagerDroid::Initialize(host);
        return r;
    }
    // The old runtime is destroyed before the new one is built, so two never exist at once. Only
    // store carries over; the new host begins with no notes, so a test that looks at the phone has
    // to hand over a moment again.
    void Restart() {
        host->Flush();
        rt.reset();
        rt = Start();
    }
    void TearDown() override { host->Flush(); }
    // Gives the time text of note 99, or an empty string when the phone holds none. Call
    // host->Flush() first, as the tests do, so that a change just made has arrived.
    std::string AlarmOnPhone() {
        auto notes = host->Notes();
        auto it = notes.find(99);
        return it == notes.end() ? "" : it->second.time;
    }
};

TEST_F(ClockTest, RingMomentsFollowTheWeekAndTheCalendar) {
    // 2025-03-12 is a Wednesday; 2025-12-29 a Monday; 2025-03-16 a Sunday.
    struct Case {
        const char* what;
        DateTime now;
        ClockData alarm;
        std::vector<DateTime> want;
    };
    // Each case fixes the current time, so no result depends on the day the test runs. In the
    // first, Wednesday's 9:00 is an hour past at 10:00, so that day gives the 19th while Monday
    // gives the 17th. A day whose time is still ahead gives today's date.
    const Case cases[] = {
        {"later today and next week",
         DateTime::Make(2025, 3, 12, 10, 0, 0),
         Alarm(9, 0, {0, 2}),
         {DateTime::Make(2025, 3, 17, 9, 0, 0), DateTime::Make(2025, 3, 19, 9, 0, 0)}},
        {"today before the time",
         DateTime::Make(2025, 3, 12, 8, 0, 0),
         Alarm(9, 0, {2}),
         {DateTime::Make(2025, 3, 12, 9, 0, 0)}},
        {"Sunday later today",
         DateTime::Make(2025, 3, 16, 8, 0, 0),
         Alarm(20, 30, {6}),
         {DateTime::Make(2025, 3, 16, 20, 30, 0)}},
        {"Sunday: Monday is tomorrow",
         DateTime::Make(2025, 3, 16, 8, 0, 0),
         Alarm(7, 0, {0}),
         {DateTime::Make(2025, 3, 17, 7, 0, 0)}},
        {"a week into the new year",
         DateTime::Make(2025, 12, 29, 12, 0, 0),
         Alarm(6, 0, {0, 4}),
         {DateTime::Make(2026, 1, 2, 6, 0, 0), DateTime::Make(2026, 1, 5, 6, 0, 0)}},
        {"switched off", DateTime::Make(2025, 3, 12, 8, 0, 0), Alarm(9, 0, {2}, false), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Moments(c.alarm, c.now), c.want) << c.what;
}

TEST_F(ClockTest, ListSurvivesARestartAndDeletingRenumbers) {
    ClockDatas list;
    list.AddData(Alarm(6, 5, {0}));
    list.AddData(Alarm(7, 15, {1, 2}, false));
    list.AddData(Alarm(23, 59, {6}));
    // Removing the 6:05 alarm moves 7:15 to index 0 and 23:59 to index 1, which the reads after
    // the restart rely on.
    list.RemoveData(list.datas[0].id);
    EXPECT_EQ(DataUtil::GetInt("clock_idCount"), 2);
    Restart();
    ClockDatas read;
    read.ReadData();
    ASSERT_EQ(read.datas.size(), 2u);
    EXPECT_EQ(read.datas[0].id, 0);
    EXPECT_EQ(read.datas[0].Hour, 7);
    EXPECT_EQ(read.datas[0].Min, 15);
    EXPECT_FALSE(read.datas[0].IsOpenning);
    EXPECT_EQ(read.datas[0].RepeatDays,
              (std::vector<bool>{false, true, true, false, false, false, false}));
    EXPECT_EQ(read.datas[1].Hour, 23);
    EXPECT_TRUE(read.datas[1].IsOpenning);
    // Pins the stored key's exact spelling; changing it would lose the switches users have already
    // saved.
    EXPECT_TRUE(DataUtil::HasKey("key_1_IsOpenningBool"));
}

TEST_F(ClockTest, OneMomentGoesToThePhoneAndEachRingsOnce) {
    // Two alarms share Wednesday 9:00 to show that one moment is taken once, however many alarms
    // fall on it.
    std::vector<ClockData> clocks{Alarm(9, 0, {2}), Alarm(9, 0, {2}), Alarm(7, 0, {4})};
    ClockSchedule m;
    m.UpdateNextClock(clocks, DateTime::Make(2025, 3, 12, 8, 0, 0));  // Wednesday
    host->Flush();
    EXPECT_EQ(AlarmOnPhone(), "2025-03-12 09:00:00");
    EXPECT_FALSE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 12, 8, 59, 59)));
    EXPECT_TRUE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 12, 9, 0, 0)));
    // Both alarms of that minute rang together; the phone keeps the taken moment
    // until the pop-up's done button hands over the next one.
    EXPECT_FALSE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 12, 9, 0, 30)));
    host->Flush();
    EXPECT_EQ(AlarmOnPhone(), "2025-03-12 09:00:00");
    // The time given equals the moment just taken, so the next one has to be strictly later:
    // Friday 7:00, not 9:00 again.
    m.HandOverNext(clocks, DateTime::Make(2025, 3, 12, 9, 0, 0));  // done, within the second
    host->Flush();
    EXPECT_EQ(AlarmOnPhone(), "2025-03-14 07:00:00");
    EXPECT_FALSE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 12, 9, 0, 40)));
    // Ten seconds late still counts as due, so the check needn't hit the exact second.
    EXPECT_TRUE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 14, 7, 0, 10)));
    m.HandOverNext(clocks, DateTime::Make(2025, 3, 14, 7, 0, 12));
    host->Flush();
    EXPECT_EQ(AlarmOnPhone(), "2025-03-19 09:00:00");
}

TEST_F(ClockTest, RestartWithinTheMinuteDoesNotRingAgain) {
    std::vector<ClockData> clocks{Alarm(9, 0, {2})};
    ClockSchedule m;
    // A new schedule first computed at 9:00:20 finds 9:00 already past and picks the 19th, so the
    // check ten seconds later stays quiet.
    m.UpdateNextClock(clocks, DateTime::Make(2025, 3, 12, 9, 0, 20));
    EXPECT_FALSE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 12, 9, 0, 30)));
    EXPECT_EQ(m.nextClockTime, DateTime::Make(2025, 3, 19, 9, 0, 0));
}

TEST_F(ClockTest, ClockSetBackReschedules) {
    std::vector<ClockData> clocks{Alarm(9, 0, {2})};
    ClockSchedule m;
    m.UpdateNextClock(clocks, DateTime::Make(2025, 3, 12, 10, 0, 0));
    EXPECT_FALSE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 12, 10, 0, 0)));
    // Time has gone from 10:00 back to 8:00. The call returns false because nothing is due yet,
    // but it also recomputes the next moment, from the 19th back to today's 9:00.
    EXPECT_FALSE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 12, 8, 0, 0)));
    EXPECT_EQ(m.nextClockTime, DateTime::Make(2025, 3, 12, 9, 0, 0));
    EXPECT_TRUE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 12, 9, 0, 0)));
}

TEST_F(ClockTest, SnoozeIsHandedOverEvenWithNoAlarmOn) {
    std::vector<ClockData> clocks{Alarm(9, 0, {2}, false)};
    ClockSchedule m;
    m.UpdateNextClock(clocks, DateTime::Make(2025, 3, 12, 8, 0, 0));
    host->Flush();
    EXPECT_EQ(AlarmOnPhone(), "");
    // 23:55 plus ten minutes crosses midnight, so the date has to move on to the 13th as well.
    m.AddMinites(10, DateTime::Make(2025, 3, 12, 23, 55, 0));
    host->Flush();
    EXPECT_EQ(AlarmOnPhone(), "2025-03-13 00:05:00");
    // No alarm is on with a day, so the program itself does not react.
    EXPECT_FALSE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 13, 0, 6, 0)));
}

}  // namespace

namespace {
TEST_F(ClockTest, AMomentHandedOverAfterTheClockWentBackStillRings) {
    std::vector<ClockData> clocks{Alarm(9, 0, {2})};
    ClockSchedule m;
    // Leaves the schedule having last seen a time in 2026. The update below starts again from
    // 2025, and that later time must not make the 9:00 moment count as already rung.
    EXPECT_FALSE(m.TakeDueMoment(clocks, DateTime::Make(2026, 12, 31, 12, 0, 0)));
    m.UpdateNextClock(clocks, DateTime::Make(2025, 3, 12, 8, 58, 0));
    EXPECT_TRUE(m.TakeDueMoment(clocks, DateTime::Make(2025, 3, 12, 9, 0, 5)));
}
}  // namespace
