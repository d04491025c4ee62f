/*
 * Keeps the weekly alarms in the local record and works out when each rings next. The list stores
 * every alarm under its index, and storing also rewrites the alarm's id to that index. Adding or
 * removing stores the whole list at once, so ids follow list positions from then on.
 */
#include "tools/clock/clock_datas.h"

#include <algorithm>

#include "framework/data/data_util.h"

namespace {
std::string Key(int n, const char* suffix) {
    return "key_" + std::to_string(n) + suffix;
}
}  // namespace

int WeekdayMondayFirst(engine::DateTime dateTime) {
    // Sunday is 0 in DayOfWeek, so it becomes (0 + 6) % 7 = 6, and Monday becomes (1 + 6) % 7 = 0.
    return (dateTime.DayOfWeek() + 6) % 7;
}

void ClockData::GetDateTimes(std::vector<engine::DateTime>& out, engine::DateTime now) const {
    if (!IsOpenning) return;
    const engine::DateTime today = now.Date();
    const int weekday = WeekdayMondayFirst(now);
    for (int i = 0; i < 7 && i < static_cast<int>(RepeatDays.size()); ++i) {
        if (!RepeatDays[i]) continue;
        // The day of this week, by the calendar: DateTime::Make normalises past the
        // month's end, so a week from 29 December runs into January.
        engine::DateTime moment = engine::DateTime::Make(today.Year(), today.Month(),
                                                         today.Day() - weekday + i, Hour, Min, 0);
        // On Wednesday at 10:00 a Monday 07:00 alarm first gives this week's Monday, two days
        // back, and moves on to the next Monday. A moment equal to now is kept.
        while (moment < now) {
            moment = engine::DateTime::Make(moment.Year(), moment.Month(), moment.Day() + 7, Hour,
                                            Min, 0);
        }
        out.push_back(moment);
    }
}

void ClockData::SetTime(int h, int m) {
    Hour = std::clamp(h, 0, 23);
    Min = std::clamp(m, 0, 59);
}

void ClockData::SaveData(int key) {
    id = key;
    DataUtil::SetInt(Key(key, "_hour"), Hour);
    DataUtil::SetInt(Key(key, "_min"), Min);
    DataUtil::SetBool(Key(key, "_IsOpenning"), IsOpenning);
    DataUtil::SetBoolList(Key(key, "_repeatDays"), RepeatDays);
}

void ClockData::ReadData(int key) {
    id = key;
    SetTime(DataUtil::GetInt(Key(key, "_hour"), 0), DataUtil::GetInt(Key(key, "_min"), 0));
    IsOpenning = DataUtil::GetBoolOrDefault(Key(key, "_IsOpenning"), false);
    RepeatDays = DataUtil::GetBoolList(Key(key, "_repeatDays"));
    // A shorter or longer stored list still gives one entry per weekday.
    RepeatDays.resize(7, false);
}

void ClockDatas::ReadData() {
    datas.clear();
    const int count = std::max(0, DataUtil::GetInt("clock_idCount", 0));
    for (int n = 0; n < count; ++n) {
        ClockData data;
        data.ReadData(n);
        datas.push_back(data);
    }
}

void ClockDatas::SaveData() {
    // Writing the smaller count is what drops a removed alarm: entries stored beyond it stay in
    // place but are not read back.
    DataUtil::SetInt("clock_idCount", static_cast<int>(datas.size()));
    for (size_t i = 0; i < datas.size(); ++i) datas[i].SaveData(static_cast<int>(i));
}

void ClockDatas::AddData(const ClockData& data) {
    datas.push_back(data);
    SaveData();
}

void ClockDatas::RemoveData(int id) {
    auto it =
        std::find_if(datas.begin(), datas.end(), [id](const ClockData& d) { return d.id == id; });
    if (it == datas.end()) return;
    datas.erase(it);
    // Renumbers the rest: after removing id 1 from 0, 1, 2 the former 2 becomes 1, so an id held
    // from before may now name another alarm.
    SaveData();
}

ClockData* ClockDatas::Find(int id) {
    // The returned pointer goes into the vector, so adding, removing or reading alarms can
    // invalidate it.
    for (auto& d : datas)
        if (d.id == id) return &d;
    return nullptr;
}
