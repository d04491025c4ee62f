// Notes: their stored form, their mirror on the Android side, and when a reminder
// is due (by the calendar).
#include <gtest/gtest.h>

#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "tools/notes/node_datas.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
using engine::DateTime;

// Checks notes without any screen: times are passed in as plain dates, and results are read from
// the list, the preference store and the simulated phone. Start builds a runtime on the shared
// store and binds a new phone to it; Restart does this again, so only stored data carries over.
// Note makes a note as if set at a given moment. The phone's notes are read after Flush.
class NotesTest : public ::testing::Test {
  protected:
    std::shared_ptr<engine::PrefStore> store = std::make_shared<engine::MemoryPrefStore>();
    std::shared_ptr<host::SimulatedAndroidHost> host;
    // Must stay below store and host: members are initialised in the order of declaration, and
    // Start reads the one and assigns the other.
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
    void Restart() {
        host->Flush();
        // The old runtime is destroyed before Start builds the next; a bare assignment would have
        // both alive at once.
        rt.reset();
        rt = Start();
    }
    void TearDown() override { host->Flush(); }
    NodeData Note(const std::string& text, const std::string& time, DateTime now) {
        NodeData n;
        n.SetText(text);
        // The moment of setting matters: a time already behind it makes the note complete at once.
        n.SetTime(time, now);
        return n;
    }
};

TEST_F(NotesTest, DueByTheCalendar) {
    struct Case {
        const char* what;
        std::string time;
        DateTime set, now;
        bool due;
    };
    // A note is due from its exact second on: 09:59:59 is too early, 10:00:00 is not. The month
    // and year rows need whole dates compared, since by day number alone 1 February would lie
    // behind 31 January. The year 2095 lies past the end of a signed 32-bit count of seconds,
    // which is in 2038.
    const Case cases[] = {
        {"not yet", "2025-03-07 10:00:00", DateTime::Make(2025, 3, 7, 9),
         DateTime::Make(2025, 3, 7, 9, 59, 59), false},
        {"at its time", "2025-03-07 10:00:00", DateTime::Make(2025, 3, 7, 9),
         DateTime::Make(2025, 3, 7, 10), true},
        {"1 February is not due on 31 January", "2025-02-01 10:00:00", DateTime::Make(2025, 1, 30),
         DateTime::Make(2025, 1, 31, 10, 30), false},
        {"set on the 31st for the next day", "2025-02-01 10:00:00",
         DateTime::Make(2025, 1, 31, 10, 30), DateTime::Make(2025, 1, 31, 11), false},
        {"new year", "2026-01-01 00:00:00", DateTime::Make(2025, 12, 1),
         DateTime::Make(2025, 12, 31, 23, 59, 59), false},
        {"seventy years ahead", "2095-01-01 00:00:00", DateTime::Make(2025, 1, 1),
         DateTime::Make(2025, 1, 2), false},
        {"no time", "", DateTime::Make(2025, 1, 1), DateTime::Make(2030, 1, 1), false},
        {"unreadable time", "tomorrow", DateTime::Make(2025, 1, 1), DateTime::Make(2030, 1, 1),
         false},
    };
    for (const auto& c : cases) {
        NodeData n = Note("x", c.time, c.set);
        EXPECT_EQ(n.IsDue(c.now), c.due) << c.what;
    }
}

TEST_F(NotesTest, PastTimeIsCompleteAtOnceAndRemovingTheTimeRemovesTheReminder) {
    const DateTime now = DateTime::Make(2025, 3, 7, 9);
    NodeData past = Note("late", "2025-03-07 08:00:00", now);
    EXPECT_TRUE(past.isComplete);
    // Its time has passed, but a complete note is not due.
    EXPECT_FALSE(past.IsDue(now));

    NodeDatas list;
    list.AddData(Note("call", "2025-03-07 10:00:00", now));
    // The later change goes through this reference to the note in the list, and still has to reach
    // the phone.
    NodeData& n = list.datas[0];
    host->Flush();
    EXPECT_EQ(host->Notes()[n.id].time, "2025-03-07 10:00:00");
    n.SetTime("", now);
    host->Flush();
    EXPECT_EQ(host->Notes()[n.id].time, "");
    EXPECT_FALSE(n.IsDue(DateTime::Make(2025, 3, 7, 11)));
}

// The list keeps its earliest pending time between frames: every way a note
// changes must show in the next check.
TEST_F(NotesTest, FirstDueFollowsEveryChangeToTheList) {
    const DateTime set = DateTime::Make(2025, 3, 7, 9);
    const DateTime at10 = DateTime::Make(2025, 3, 7, 10);
    NodeDatas list;
    list.AddData(Note("late", "2025-03-07 12:00:00", set));
    EXPECT_EQ(list.FirstDue(at10), nullptr);

    list.AddData(Note("early", "2025-03-07 10:00:00", set));  // added
    EXPECT_EQ(list.FirstDue(at10), &list.datas[1]);
    // An earlier moment after a hit must give nothing again, so an answer cannot simply be kept.
    EXPECT_EQ(list.FirstDue(DateTime::Make(2025, 3, 7, 9, 59, 59)), nullptr);  // clock back

    // Called on the note and not on the list, yet the list's earliest time has to move on from
    // 10:00 to 12:00.
    list.datas[1].SetComplete();  // rang
    EXPECT_EQ(list.FirstDue(at10), nullptr);
    EXPECT_EQ(list.FirstDue(DateTime::Make(2025, 3, 7, 12)), &list.datas[0]);

    list.datas[0].SetTime("2025-03-07 13:00:00", set);  // moved later
    EXPECT_EQ(list.FirstDue(DateTime::Make(2025, 3, 7, 12)), nullptr);
    list.datas[0].SetTime("2025-03-07 09:30:00", set);  // moved earlier
    // Note 1 also has 10:00 but is complete, so the answer can only be note 0, now at 09:30.
    EXPECT_EQ(list.FirstDue(at10), &list.datas[0]);

    list.RemoveData(list.datas[0].id);  // removed
    EXPECT_EQ(list.FirstDue(at10), nullptr);
    // After the removal the completed note sits at index 0. A new time ahead of the setting moment
    // makes it pending again.
    list.datas[0].SetTime("2025-03-07 09:45:00", set);  // the rung one set again
    EXPECT_EQ(list.FirstDue(at10), &list.datas[0]);
    list.datas[0].SetTime("", set);  // its time removed
    EXPECT_EQ(list.FirstDue(DateTime::Make(2030, 1, 1)), nullptr);
}

TEST_F(NotesTest, ListSurvivesARestartAndIsHandedToThePhoneAgain) {
    const DateTime now = DateTime::Make(2025, 3, 7, 9);
    NodeDatas list;
    list.AddData(Note("one", "", now));
    list.AddData(Note("two", "2025-03-07 10:00:00", now));
    list.AddData(Note("three", "2025-03-08 10:00:00", now));
    // Removing the first moves the others down: "two" is now at 0 and "three" at 1, which the keys
    // show after the restart.
    list.RemoveData(list.datas[0].id);
    list.datas[0].SetComplete();
    EXPECT_EQ(DataUtil::GetInt("node_idCount"), 2);
    Restart();
    NodeDatas read;
    read.ReadData();
    ASSERT_EQ(read.datas.size(), 2u);
    EXPECT_EQ(read.datas[0].text, "two");
    EXPECT_TRUE(read.datas[0].isComplete);
    EXPECT_EQ(read.datas[1].key, 1);
    EXPECT_FALSE(read.datas[1].isComplete);
    // On 8 March the time of "two" has passed as well, but it was stored as complete, so "three"
    // is found.
    EXPECT_EQ(read.FirstDue(DateTime::Make(2025, 3, 8, 10)), &read.datas[1]);
    host->Flush();
    auto notes = host->Notes();
    // Restart bound a new phone, so these two notes were handed over after it.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[read.datas[1].id].text, "three");
    EXPECT_EQ(notes[read.datas[1].id].time, "2025-03-08 10:00:00");
}

TEST_F(NotesTest, IdsSkipTheAlarmsId) {
    std::vector<int> ids;
    for (int i = 0; i < 100; ++i) ids.push_back(NodeData().id);
    // The ids run one ahead of the index up to 98, then jump to 100 and leave out 99.
    EXPECT_EQ(ids[97], 98);
    EXPECT_EQ(ids[98], 100);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 99), 0);
}

}  // namespace
