#pragma once
// The weekly alarms: one record per alarm, and the list, a section of the local
// data record read and saved with it. Alarm n is stored under "key_<n>_hour",
// "key_<n>_min", "key_<n>_IsOpenning" and "key_<n>_repeatDays"; the count under
// "clock_idCount".
#include <string>
#include <vector>

#include "framework/data/local_data_manager.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/core/datetime.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

class ClockData : public IBaseData {
  public:
    /// The id the next constructed alarm takes.
    static inline engine::PerRuntime<int> nextId = 1;

    ClockData() : id(nextId++) {}

    int id;
    /// Index 0 is Monday, 6 Sunday.
    std::vector<bool> RepeatDays = std::vector<bool>(7, false);
    bool IsOpenning = false;
    int Hour = 0;
    int Min = 0;

    /// Appends the next ring moment (not before `now`) of each selected day of the
    /// week that contains `now`; nothing while the alarm is off.
    void GetDateTimes(std::vector<engine::DateTime>& out, engine::DateTime now) const;
    void SetTime(int h, int m);
    void SaveData() { SaveData(id); }
    void SaveData(int key);
    void ReadData(int key);

  private:
};

class ClockDatas : public ILocalDataSection {
  public:
    std::vector<ClockData> datas;

    /// Reads "clock_idCount" alarms, index 0 first.
    void ReadData() override;
    /// Stores the count and every alarm under its list index.
    void SaveData() override;
    void AddData(const ClockData& data);
    /// Removes the alarm of that id when present and stores the list.
    void RemoveData(int id);
    ClockData* Find(int id);
};

/// Monday = 0 ... Sunday = 6.
int WeekdayMondayFirst(engine::DateTime dateTime);
