// The alarm list and editor as a user works them: the phone's time picker, the
// weekday switches, the notice when no day is chosen, the row's on/off switch,
// edits dropped by return, and deleting.
#include "framework/data/data_util.h"
#include "tests/support/reminder_screens_fixture.h"
#include "tools/clock/clock_datas.h"
#include "tools/clock/clock_ui.h"

namespace {

ClockDatas& Alarms() {
    return *ClockManager::Datas();
}

struct ClockScreens : ReminderScreens {
    /// A new alarm at `time` on the editor's day `day` (besides today, Wednesday).
    void AddAlarm(const std::string& time, int day) {
        Tap(UIEnum::Clock, "root/AddBtn");
        Tap(UIEnum::ClockItem, "root/TimeBtn");
        PickTime(time);
        Tap(UIEnum::ClockItem, "root/Days/Day" + std::to_string(day));
        Tap(UIEnum::ClockItem, "root/SaveBtn");
    }
};

TEST_F(ClockScreens, ANewAlarmTakesThePickedTimeAndDaysAndGoesToThePhone) {
    Open(UIEnum::Clock);
    Tap(UIEnum::Clock, "root/AddBtn");
    ASSERT_TRUE(UIManager::isActive(UIEnum::ClockItem));
    EXPECT_EQ(TextAt(UIEnum::ClockItem, "root/TimeBtn/timeText"), "12:00");
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(Shown(UIEnum::ClockItem, "root/Days/Day" + std::to_string(d) + "/Mark"), d == 3)
            << "only today (Wednesday) is chosen, day " << d;

    Tap(UIEnum::ClockItem, "root/TimeBtn");
    EXPECT_EQ(phone->CallsTo("showTimePickerDialog").size(), 1u);
    // Results the picker cannot give are logged and ignored.
    for (const char* bad : {"7", "7:05:00", "ab:cd", "25:00", "7:99"}) {
        Tap(UIEnum::ClockItem, "root/TimeBtn");
        PickTime(bad);
        EXPECT_EQ(TextAt(UIEnum::ClockItem, "root/TimeBtn/timeText"), "12:00") << bad;
    }
    EXPECT_TRUE(log.Contains("读取时间错误了 timeString:ab:cd"));
    Tap(UIEnum::ClockItem, "root/TimeBtn");
    PickTime("9:05");
    EXPECT_EQ(TextAt(UIEnum::ClockItem, "root/TimeBtn/timeText"), "09:05");
    Tap(UIEnum::ClockItem, "root/Days/Day5");
    Tap(UIEnum::ClockItem, "root/Days/Day3");  // today off again: Friday only
    Tap(UIEnum::ClockItem, "root/SaveBtn");

    EXPECT_FALSE(UIManager::isActive(UIEnum::ClockItem));
    ASSERT_EQ(Alarms().datas.size(), 1u);
    const ClockData& a = Alarms().datas[0];
    EXPECT_EQ(a.Hour, 9);
    EXPECT_EQ(a.Min, 5);
    EXPECT_TRUE(a.IsOpenning);
    EXPECT_EQ(a.RepeatDays, (std::vector<bool>{false, false, false, false, true, false, false}));
    EXPECT_EQ(DataUtil::GetInt("clock_idCount", 0), 1);
    EXPECT_EQ(PhoneReminder(99), "2025-03-14 09:05:00");
    // The list shows it.
    auto* list = UIManager::GetUI<ClockUI>(UIEnum::Clock);
    ASSERT_EQ(list->ActiveRows().size(), 1u);
    EXPECT_EQ(TextAt(UIEnum::Clock, "root/content/ClockItemRow/time"), "09:05");
    EXPECT_TRUE(Shown(UIEnum::Clock, "root/content/ClockItemRow/Days/Day5/Mark"));
    EXPECT_FALSE(Shown(UIEnum::Clock, "root/content/ClockItemRow/Days/Day3/Mark"));
    EXPECT_TRUE(Shown(UIEnum::Clock, "root/content/ClockItemRow/CloseBtn"));
    EXPECT_FALSE(Shown(UIEnum::Clock, "root/content/ClockItemRow/OpenBtn"));
    EXPECT_EQ(engine::EnsureRect(*list->content).sizeDelta().y, ClockUI::kRowHeight);
}

TEST_F(ClockScreens, SavingWithNoDayShowsTheNoticeAndSavesNothing) {
    Open(UIEnum::Clock);
    Tap(UIEnum::Clock, "root/AddBtn");
    Tap(UIEnum::ClockItem, "root/Days/Day3");  // today off: no day left
    Tap(UIEnum::ClockItem, "root/SaveBtn");
    EXPECT_TRUE(UIManager::isActive(UIEnum::ClockItem)) << "the editor stays open";
    EXPECT_TRUE(Shown(UIEnum::ClockItem, "root/NoticePanel"));
    EXPECT_TRUE(Alarms().datas.empty());
    EXPECT_EQ(DataUtil::GetInt("clock_idCount", 0), 0);
    Tap(UIEnum::ClockItem, "root/NoticePanel/Notice/OkBtn");
    EXPECT_FALSE(Shown(UIEnum::ClockItem, "root/NoticePanel")) << "hidden after its 0.2 s";
}

TEST_F(ClockScreens, TheRowSwitchIsStoredAtOnceAndReturnDropsEdits) {
    Open(UIEnum::Clock);
    AddAlarm("9:00", 5);
    ASSERT_EQ(PhoneReminder(99), "2025-03-12 09:00:00");
    Tap(UIEnum::Clock, "root/content/ClockItemRow/CloseBtn");
    EXPECT_TRUE(Shown(UIEnum::Clock, "root/content/ClockItemRow/OpenBtn"));
    EXPECT_EQ(PhoneReminder(99), "") << "no alarm is on";

    // Edits dropped: a day chosen and a time picked, then return.
    Tap(UIEnum::Clock, "root/content/ClockItemRow");
    ASSERT_TRUE(UIManager::isActive(UIEnum::ClockItem));
    EXPECT_EQ(TextAt(UIEnum::ClockItem, "root/TimeBtn/timeText"), "09:00");
    Tap(UIEnum::ClockItem, "root/Days/Day1");
    Tap(UIEnum::ClockItem, "root/ReturnBtn");
    EXPECT_EQ(Alarms().datas[0].RepeatDays[0], false);

    // A restart reads the switch as it was left, though the list was not saved since.
    Start();
    ASSERT_EQ(Alarms().datas.size(), 1u);
    EXPECT_FALSE(Alarms().datas[0].IsOpenning);
    EXPECT_EQ(PhoneReminder(99), "");
    Open(UIEnum::Clock);
    Tap(UIEnum::Clock, "root/content/ClockItemRow/OpenBtn");
    EXPECT_EQ(PhoneReminder(99), "2025-03-12 09:00:00");
}

TEST_F(ClockScreens, EditingSavesUnderItsIndexAndDeletingRenumbers) {
    Open(UIEnum::Clock);
    AddAlarm("7:00", 1);
    AddAlarm("8:00", 2);
    AddAlarm("9:00", 4);
    auto* list = UIManager::GetUI<ClockUI>(UIEnum::Clock);
    ASSERT_EQ(list->ActiveRows().size(), 3u);

    // The second row: a new time, saved under its own index.
    engine::UIInput::Tap(list->ActiveRows()[1]->gameObject());
    Frames(20);
    Tap(UIEnum::ClockItem, "root/TimeBtn");
    PickTime("8:30");
    Tap(UIEnum::ClockItem, "root/SaveBtn");
    EXPECT_EQ(DataUtil::GetInt("key_1_min", 0), 30);
    EXPECT_EQ(list->ActiveRows()[1]->time->text, "08:30");

    // Deleting the first: the others move to indexes 0 and 1.
    engine::UIInput::Tap(list->ActiveRows()[0]->gameObject());
    Frames(20);
    Tap(UIEnum::ClockItem, "root/DeleteBtn");
    EXPECT_EQ(DataUtil::GetInt("clock_idCount", 0), 2);
    EXPECT_EQ(DataUtil::GetInt("key_0_hour", 0), 8);
    EXPECT_EQ(DataUtil::GetInt("key_1_hour", 0), 9);
    EXPECT_EQ(list->ActiveRows().size(), 2u);
    EXPECT_EQ(engine::EnsureRect(*list->content).sizeDelta().y, 2 * ClockUI::kRowHeight);
    EXPECT_EQ(PhoneReminder(99), "2025-03-12 09:00:00") << "today's 9:00 comes first";
}

}  // namespace
