#pragma once
// Civil date-times without time zones, counted in milliseconds from
// 0001-01-01 00:00:00, and the injectable clocks that give "now".
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class DateTime {
  public:
    constexpr DateTime() = default;
    static DateTime FromMs(int64_t ms) { return DateTime(ms); }
    /// month 1-12, day 1-31; out-of-range parts are normalised (32 Jan = 1 Feb).
    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);
    static constexpr DateTime MinValue() { return DateTime(0); }
    /// 1970-01-01 00:00:00.
    static DateTime Epoch1970();

    int64_t ms() const { return ms_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// 0 = Sunday.
    int DayOfWeek() const;
    /// The same day at midnight.
    DateTime Date() const;

    DateTime AddMs(int64_t ms) const { return DateTime(ms_ + ms); }
    DateTime AddSeconds(double s) const { return DateTime(ms_ + static_cast<int64_t>(s * 1000.0)); }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    /// Calendar months, keeping the day where the month has it (31 Jan + 1 = 28/29 Feb).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    /// Milliseconds from `other` to this.
    int64_t MsSince(DateTime other) const { return ms_ - other.ms_; }
    double SecondsSince(DateTime other) const {
        return static_cast<double>(ms_ - other.ms_) / 1000.0;
    }

    /// The fixed, locale-independent form "yyyy-MM-dd HH:mm:ss".
    std::string ToText() const;
    /// Parses the fixed form (and "yyyy-MM-dd" alone, and the one-digit parts that
    /// the runtime's other forms write); nullopt when the text is not a date-time.
    static std::optional<DateTime> Parse(const std::string& text);

    auto operator<=>(const DateTime&) const = default;

  private:
    constexpr explicit DateTime(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

/// Days in a month of a year (month 1-12).
int DaysInMonth(int year, int month);

/// The wall clocks the system reads. Local and UTC are both civil date-times.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime LocalNow() = 0;
    virtual DateTime UtcNow() = 0;
    /// Local time minus UTC, in milliseconds, in force at the UTC moment `utc` (a
    /// zone's offset changes with its summer time); the present offset by default.
    virtual int64_t UtcOffsetMsAt(DateTime utc);
};

/// The machine's clocks, in the process's time zone.
class SystemClock : public Clock {
  public:
    DateTime LocalNow() override;
    DateTime UtcNow() override;
    int64_t UtcOffsetMsAt(DateTime utc) override;
};

/// A clock that only moves when told (and, when attached to a runtime, with app time).
class ManualClock : public Clock {
  public:
    explicit ManualClock(DateTime localNow = DateTime::Make(2025, 1, 1, 12, 0, 0),
                         int64_t utcOffsetMs = 0)
        : localMs_(localNow.ms()), offsetMs_(utcOffsetMs) {}
    DateTime LocalNow() override;
    DateTime UtcNow() override;
    void Set(DateTime localNow);
    void Advance(double seconds);
    /// The zone's rule: the offset in force at a UTC moment (the fixed offset the
    /// clock was made with when none is set). The clock's own "now" keeps that fixed
    /// offset.
    void SetZone(std::function<int64_t(DateTime utc)> rule);
    int64_t UtcOffsetMsAt(DateTime utc) override;

  private:
    std::function<int64_t(DateTime)> zone_;
    std::mutex mutex_;
    // Read every frame by several parts: read without the lock, written under it
    // (with the fraction it goes with).
    std::atomic<int64_t> localMs_;
    int64_t offsetMs_;
    double fraction_ = 0;
};

}  // namespace engine
