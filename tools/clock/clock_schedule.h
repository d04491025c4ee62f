#pragma once
// The next alarm moment over all switched-on alarms. Exactly one moment is handed
// to the Android side, under the fixed reminder id 99; the program's own ring
// takes each moment once.
#include <vector>

#include "platform/engine/core/datetime.h"
#include "tools/clock/clock_datas.h"

class ClockSchedule {
  public:
    static constexpr int kAlarmNoteId = 99;

    /// Whether the current next moment has already been taken by the program.
    bool HaveCalled = false;
    /// The moment last handed to the Android side; none before the first.
    engine::DateTime nextClockTime = engine::DateTime::MinValue();
    bool hasNext = false;

    /// Withdraws the Android side's alarm and hands it the earliest ring moment
    /// of the switched-on alarms, when there is one.
    void UpdateNextClock(const std::vector<ClockData>& clocks, engine::DateTime now);
    /// Snooze: the next moment is now + `min` minutes.
    void AddMinites(int min, engine::DateTime now);
    /// True once when the next moment has come and some alarm is on with a day
    /// selected. The taken moment stays handed over until the pop-up's done button
    /// hands over the next (HandOverNext) or its later button moves it.
    bool TakeDueMoment(const std::vector<ClockData>& clocks, engine::DateTime now);
    /// The next moment after the one taken (from a second after it, so neither it nor
    /// another alarm of the same minute comes back), or after now when none was taken.
    void HandOverNext(const std::vector<ClockData>& clocks, engine::DateTime now);

  private:
    void HandOver(engine::DateTime moment);
    engine::DateTime lastNow_;
    bool hasLastNow_ = false;
};
