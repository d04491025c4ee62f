/*
 * Keeps one next ring moment, mirrored as a single reminder on the Android side. Updating or
 * snoozing withdraws the old reminder and hands over a new moment, which arms it; TakeDueMoment
 * reports it once, and HandOverNext moves past it.
 */
#include "tools/clock/clock_schedule.h"

#include <algorithm>

#include "framework/core/time_util.h"
#include "platform/engine/core/log.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
bool AnyRinging(const std::vector<ClockData>& clocks) {
    return std::any_of(clocks.begin(), clocks.end(), [](const ClockData& c) {
        return c.IsOpenning &&
               std::any_of(c.RepeatDays.begin(), c.RepeatDays.end(), [](bool b) { return b; });
    });
}
}  // namespace

void ClockSchedule::HandOver(engine::DateTime moment) {
    nextClockTime = moment;
    hasNext = true;
    const std::string text = TimeUtil::FormatDateToString(moment);
    engine::Log::Info("qqqqq" + text);
    LiveWallpaperManagerDroid::Instance()->AddNote(kAlarmNoteId, text, "");
    // Arms the new moment; without this TakeDueMoment would treat it as already rung.
    HaveCalled = false;
}

void ClockSchedule::UpdateNextClock(const std::vector<ClockData>& clocks, engine::DateTime now) {
    LiveWallpaperManagerDroid::Instance()->RemoveNote(kAlarmNoteId);
    std::vector<engine::DateTime> moments;
    for (const auto& c : clocks) c.GetDateTimes(moments, now);
    // The previous moment's fields stay as they were; with no alarm on, the AnyRinging test keeps
    // TakeDueMoment from reporting it.
    if (moments.empty()) return;
    HandOver(*std::min_element(moments.begin(), moments.end()));
}

void ClockSchedule::AddMinites(int min, engine::DateTime now) {
    LiveWallpaperManagerDroid::Instance()->RemoveNote(kAlarmNoteId);
    HandOver(now.AddMinutes(min));
}

bool ClockSchedule::TakeDueMoment(const std::vector<ClockData>& clocks, engine::DateTime now) {
    // A clock set back puts the handed moment too far ahead: schedule afresh.
    const bool wentBack = hasLastNow_ && now < lastNow_;
    // Stored before any rescheduling, so one backward step is acted on once. If the clock goes
    // from 12:00 to 09:00, a daily 10:00 alarm already handed over for tomorrow is rescheduled for
    // today.
    lastNow_ = now;
    hasLastNow_ = true;
    // (A moment handed over since then and already come is still rung.)
    if (wentBack && !(hasNext && !HaveCalled && nextClockTime <= now)) UpdateNextClock(clocks, now);
    if (!AnyRinging(clocks)) return false;
    if (!hasNext || nextClockTime > now || HaveCalled) return false;
    HaveCalled = true;
    return true;
}

void ClockSchedule::HandOverNext(const std::vector<ClockData>& clocks, engine::DateTime now) {
    const bool taken = hasNext && HaveCalled;
    // Taken at 07:00:00 and pressed at 07:00:05, the search starts at 07:00:06. If the clock now
    // reads 06:59, the taken moment wins and it starts at 07:00:01, so 07:00 does not ring again.
    UpdateNextClock(clocks, taken ? std::max(now, nextClockTime).AddSeconds(1) : now);
}
