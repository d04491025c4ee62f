/*
 * Turns date-times into padded texts and converts between date-times and seconds since 1970. The
 * time-left texts share SpanParts, which measures against Now(), so they follow the runtime's
 * clock.
 */
#include "framework/core/time_util.h"

#include "platform/engine/core/runtime.h"

std::string TimeUtil::FormatTimeString(int time) {
    std::string s = std::to_string(time);
    return s.size() == 1 ? "0" + s : s;
}

std::string TimeUtil::FormatDateToString(engine::DateTime d) {
    return std::to_string(d.Year()) + "-" + FormatTimeString(d.Month()) + "-" +
           FormatTimeString(d.Day()) + " " + FormatTimeString(d.Hour()) + ":" +
           FormatTimeString(d.Minute()) + ":" + FormatTimeString(d.Second());
}

std::string TimeUtil::FormatDateToStringHM(engine::DateTime d) {
    return FormatTimeString(d.Hour()) + ":" + FormatTimeString(d.Minute());
}

namespace {
// The parts of a positive span: hours of the day (whole days dropped), minutes, seconds.
bool SpanParts(engine::DateTime target, int& h, int& m, int& s) {
    int64_t ms = target.MsSince(TimeUtil::Now());
    if (ms <= 0) return false;
    // Parts of a second are dropped: with 999 ms left the text is 00:00:00, and it becomes empty
    // once nothing is left.
    int64_t totalSeconds = ms / 1000;
    // Example: 25 h 1 min 5 s is 90065 s, which gives h = 25 % 24 = 1, m = 1501 % 60 = 1 and s =
    // 5.
    h = static_cast<int>((totalSeconds / 3600) % 24);
    m = static_cast<int>((totalSeconds / 60) % 60);
    s = static_cast<int>(totalSeconds % 60);
    return true;
}
}  // namespace

std::string TimeUtil::FromatSpanTimeHMS(engine::DateTime dateTime) {
    int h, m, s;
    if (!SpanParts(dateTime, h, m, s)) return "";
    return FormatTimeString(h) + ":" + FormatTimeString(m) + ":" + FormatTimeString(s);
}

std::string TimeUtil::FromatSpanTimeMS(engine::DateTime dateTime) {
    int h, m, s;
    if (!SpanParts(dateTime, h, m, s)) return "";
    return FormatTimeString(m) + ":" + FormatTimeString(s);
}

engine::DateTime TimeUtil::Now() {
    return engine::Runtime::Current().clock().LocalNow();
}

double TimeUtil::curTime() {
    return GetTimeSpan(Now());
}

double TimeUtil::GetTimeSpan(engine::DateTime time) {
    return time.SecondsSince(engine::DateTime::Epoch1970());
}

engine::DateTime TimeUtil::GetSpanTime(int timeStamp) {
    // The reverse of GetTimeSpan for whole seconds; neither applies a time zone shift.
    return engine::DateTime::Epoch1970().AddSeconds(timeStamp);
}
