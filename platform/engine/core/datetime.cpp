/*
 * Converts between a single millisecond count and calendar parts, and supplies the clocks that
 * produce such counts. Make folds parts into the count through DaysFromCivil, and the getters take
 * it apart again through CivilFromDays and FloorDiv. Floored division is used throughout so that
 * counts before year 1 still give a time of day from 0 up. The system clock turns the C library's
 * broken-down time into the same form, while the manual clock keeps a local count and derives UTC
 * from a fixed offset.
 */
#include "platform/engine/core/datetime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
constexpr int64_t kMsPerDay = 86400000LL;

// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar
// (H. Hinnant's civil-date algorithms, shifted from the 1970 epoch).
constexpr int64_t kDays0001To1970 = 719162;

// Works on a year that starts in March, so the leap day comes last and month lengths follow one
// linear formula. For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4
// * 146097 + 135080 - 719468 is 0, and the shift gives 719162.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first: year -1 gives era
    // -1, not 0, and yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kDays0001To1970;
}

// The inverse of DaysFromCivil, using the same March-based year.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z = z - kDays0001To1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: for doe 146096 the sum is 145999, giving year 399, where 146000 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Rounds toward negative infinity: -1 over 1000 gives -1, where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An invalid month gets 30 instead of an error, which also keeps the index inside the table.
    if (month < 1 || month > 12) return 30;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

DateTime DateTime::Make(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
    // Normalise the month first, then let days, hours and so on carry over.
    int64_t m0 = static_cast<int64_t>(month) - 1;
    // Month 14 of 2024 has m0 = 13, so it becomes month 2 of 2025. Month 0 has m0 = -1, so it
    // becomes month 12 of the year before.
    int64_t y = year + FloorDiv(m0, 12);
    int64_t m = m0 - FloorDiv(m0, 12) * 12 + 1;
    // The day is added as an offset from the first of the month, so day 0 is the last day of the
    // previous month.
    int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
    int64_t ms = days * kMsPerDay + static_cast<int64_t>(hour) * 3600000LL +
                 static_cast<int64_t>(minute) * 60000LL + static_cast<int64_t>(second) * 1000LL +
                 millisecond;
    return DateTime(ms);
}

DateTime DateTime::Epoch1970() {
    return Make(1970, 1, 1);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
    return d;
}
int DateTime::Hour() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 3600000);
}
int DateTime::Minute() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, 3600000) * 3600000) / 60000);
}
int DateTime::Second() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, 60000) * 60000) / 1000);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ms_ - FloorDiv(ms_, 1000) * 1000);
}
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    int64_t days = FloorDiv(ms_, kMsPerDay);
    // Day 0 gives 1, Monday. The second + 7 and % 7 bring negative remainders back into range: day
    // -1 gives 0, Sunday.
    return static_cast<int>(((days + 1) % 7 + 7) % 7);
}
DateTime DateTime::Date() const {
    return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay);
}

DateTime DateTime::AddMonths(int months) const {
    int y = Year(), m = Month(), d = Day();
    // Counts months from year 0 so that one floored division handles year changes both ways. 31
    // January 2024 plus 1 is 24289, which splits into 2024 and month 2, and the day is cut to 29.
    // The cut is not undone by going back: minus 1 then gives 29 January.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    int ny = static_cast<int>(FloorDiv(total, 12));
    int nm = static_cast<int>(total - FloorDiv(total, 12) * 12) + 1;
    int nd = std::min(d, DaysInMonth(ny, nm));
    int64_t timeOfDay = ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay;
    return DateTime(Make(ny, nm, nd).ms_ + timeOfDay);
}

std::string DateTime::ToText() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int consumed = 0;
    const char* c = text.c_str();
    while (*c == ' ') ++c;
    // %n stores how many characters were read but does not count as a conversion, so a full match
    // returns 3.
    int n = std::sscanf(c, "%d-%d-%d%n", &y, &mo, &d, &consumed);
    if (n != 3) return std::nullopt;
    const char* rest = c + consumed;
    if (*rest == ' ' || *rest == 'T') {
        int consumed2 = 0;
        // Once a time is begun, all three parts are required: "2025-01-01 12:30" is refused.
        if (std::sscanf(rest + 1, "%d:%d:%d%n", &h, &mi, &s, &consumed2) != 3) return std::nullopt;
        rest += 1 + consumed2;
    }
    while (*rest == ' ') ++rest;
    if (*rest != '\0') return std::nullopt;
    // Make would carry bad parts over, turning 2025-02-30 into 2 March, so they are refused first.
    // The month is tested before DaysInMonth uses it.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 ||
        h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

namespace {
DateTime FromTm(const std::tm& t, int ms) {
    return DateTime::Make(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                          ms);
}
}  // namespace

namespace {
// The system clock's present moment, broken down by `breakDown` (local time or UTC).
DateTime SystemNow(std::tm* (*breakDown)(const std::time_t*, std::tm*)) {
    // The second and the millisecond come from one reading; two readings could pair an old second
    // with a new millisecond.
    auto now = std::chrono::system_clock::now();
    std::time_t tt = std::chrono::system_clock::to_time_t(now);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000);
    std::tm t{};
    breakDown(&tt, &t);
    return FromTm(t, ms);
}
}  // namespace

DateTime SystemClock::LocalNow() {
    return SystemNow(localtime_r);
}

DateTime SystemClock::UtcNow() {
    return SystemNow(gmtime_r);
}

int64_t Clock::UtcOffsetMsAt(DateTime /*utc*/) {
    // A difference of 7199999 becomes 7200000. The half minute takes the sign of the offset,
    // because the division truncates toward zero.
    int64_t offset = LocalNow().ms() - UtcNow().ms();
    // Whole minutes: the two clock reads may straddle a millisecond.
    return (offset + (offset >= 0 ? 30000 : -30000)) / 60000 * 60000;
}

int64_t SystemClock::UtcOffsetMsAt(DateTime utc) {
    const int64_t ms = utc.ms() - DateTime::Epoch1970().ms();
    // Rounds down to whole seconds before 1970 as well: -1 ms gives second -1, and -1000 ms also
    // gives -1.
    const auto tt = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
    std::tm local{};
    // The qualified name calls the base version directly; a virtual call would come straight back
    // here.
    if (!localtime_r(&tt, &local)) return Clock::UtcOffsetMsAt(utc);
    // The broken-down local time read back as if it were UTC gives the offset.
    return FromTm(local, 0).ms() - DateTime::Epoch1970().AddSeconds(static_cast<double>(tt)).ms();
}

DateTime ManualClock::LocalNow() {
    return DateTime::FromMs(localMs_.load(std::memory_order_acquire));
}
DateTime ManualClock::UtcNow() {
    std::lock_guard lock(mutex_);
    return DateTime::FromMs(localMs_.load(std::memory_order_relaxed)).AddMs(-offsetMs_);
}
void ManualClock::Set(DateTime localNow) {
    std::lock_guard lock(mutex_);
    localMs_.store(localNow.ms(), std::memory_order_release);
    fraction_ = 0;
}
void ManualClock::SetZone(std::function<int64_t(DateTime utc)> rule) {
    std::lock_guard lock(mutex_);
    zone_ = std::move(rule);
}
// The rule is copied under the lock and run outside it, so it may call this clock without
// deadlocking on the mutex.
int64_t ManualClock::UtcOffsetMsAt(DateTime utc) {
    std::function<int64_t(DateTime)> zone;
    {
        std::lock_guard lock(mutex_);
        if (!zone_) return offsetMs_;
        zone = zone_;
    }
    return zone(utc);
}
// Steps of 2.5 ms move the clock by 2, then by 3. The whole update runs under the lock because the
// count and the fraction must change together; Set clears the fraction for the same reason.
void ManualClock::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Keep sub-millisecond remainders so many small frames add up exactly.
    double total = seconds * 1000.0 + fraction_;
    auto whole = static_cast<int64_t>(total);
    fraction_ = total - static_cast<double>(whole);
    localMs_.store(DateTime::FromMs(localMs_.load(std::memory_order_relaxed)).AddMs(whole).ms(),
                   std::memory_order_release);
}

}  // namespace engine
