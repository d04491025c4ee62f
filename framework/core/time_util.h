#pragma once
// Date and time texts of the system and the seconds-since-1970 clock. Every
// date-time is the device's local time.
#include <string>

#include "platform/engine/core/datetime.h"

class TimeUtil {
  public:
    /// "7" -> "07"; longer texts and negatives stay as they are.
    static std::string FormatTimeString(int time);
    /// 2024-05-07 09:03:01 (the year is not padded).
    static std::string FormatDateToString(engine::DateTime dateTime);
    static std::string FormatDateToStringHM(engine::DateTime dateTime);
    /// Time left until `dateTime` as HH:mm:ss (hours of the day only); "" when not ahead.
    static std::string FromatSpanTimeHMS(engine::DateTime dateTime);
    /// Time left as mm:ss; "" when not ahead.
    static std::string FromatSpanTimeMS(engine::DateTime dateTime);
    /// Seconds from 1970-01-01 00:00:00 to now, both read as local time.
    static double curTime();
    static double GetTimeSpan(engine::DateTime time);
    static engine::DateTime GetSpanTime(int timeStamp);
    /// The injectable local clock's now.
    static engine::DateTime Now();
};
