/*
 * Checks date-time values and the time texts built on them. The first tests use DateTime alone:
 * parts to text and back, texts that must be refused, and calendar arithmetic. The TimeUtil tests
 * run with a runtime whose manual clock stands at 2025-03-05 14:07:09, so spans counted from now
 * have exact answers.
 */
#include "platform/engine/core/datetime.h"

#include <gtest/gtest.h>

#include "framework/core/time_util.h"
#include "platform/engine/core/runtime.h"

namespace {
using engine::DateTime;

TEST(DateTime, CalendarPartsRoundTripThroughTheFixedText) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* text;
    };
    // The rows include a leap day, a year that needs zero padding and the last year that fits four
    // digits.
    const Case cases[] = {{2025, 3, 5, 14, 7, 9, "2025-03-05 14:07:09"},
                          {2024, 2, 29, 0, 0, 0, "2024-02-29 00:00:00"},
                          {1, 1, 1, 0, 0, 0, "0001-01-01 00:00:00"},
                          {1970, 1, 1, 23, 59, 59, "1970-01-01 23:59:59"},
                          {9999, 12, 31, 12, 30, 1, "9999-12-31 12:30:01"}};
    for (const Case& c : cases) {
        DateTime t = DateTime::Make(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ToText(), c.text);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        auto back = DateTime::Parse(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, t);
    }
    EXPECT_EQ(DateTime::MinValue(), DateTime::Make(1, 1, 1));
}

TEST(DateTime, TextsThatAreNoDateTimeDoNotParse) {
    // Some rows have the right form but impossible values (month 13, 30 February, hour 24); the
    // last is valid up to one extra character, so the whole text has to match.
    for (const char* bad : {"", "yesterday", "2025-13-01 00:00:00", "2025-02-30 10:00:00",
                            "2025-01-01 24:00:00", "2025/01/01 10:00:00", "2025-01-01 10:00:00x"})
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST(DateTime, ArithmeticCarriesAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(DateTime::Make(2024, 12, 31, 23, 30).AddHours(1).ToText(), "2025-01-01 00:30:00");
    // The day is clamped to the end of the shorter month, 28 in 2025, rather than carried into
    // March.
    EXPECT_EQ(DateTime::Make(2025, 1, 31).AddMonths(1).ToText(), "2025-02-28 00:00:00");
    EXPECT_EQ(DateTime::Make(2024, 3, 1).AddDays(-1).ToText(), "2024-02-29 00:00:00");
    EXPECT_EQ(DateTime::Make(2025, 3, 5, 14, 7, 9).Date().ToText(), "2025-03-05 00:00:00");
    EXPECT_EQ(DateTime::Make(2025, 3, 2).DayOfWeek(), 0);  // a Sunday
}

class TimeUtilTest : public ::testing::Test {
  protected:
    // Must stay declared before rt: members are initialised in declaration order, and rt's
    // initializer reads this pointer.
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(DateTime::Make(2025, 3, 5, 14, 7, 9));
    engine::Runtime rt{engine::Runtime::Options{.clock = clock}};
};

TEST_F(TimeUtilTest, TextFormsOfTimesAndSpans) {
    EXPECT_EQ(TimeUtil::FormatTimeString(7), "07");
    EXPECT_EQ(TimeUtil::FormatTimeString(12), "12");
    EXPECT_EQ(TimeUtil::FormatTimeString(-5), "-5");
    EXPECT_EQ(TimeUtil::FormatDateToString(DateTime::Make(2025, 3, 5, 14, 7, 9)),
              "2025-03-05 14:07:09");
    // The year is not padded here, unlike in ToText, which writes year 1 as 0001.
    EXPECT_EQ(TimeUtil::FormatDateToString(DateTime::Make(987, 1, 2, 3, 4, 5)),
              "987-01-02 03:04:05");
    EXPECT_EQ(TimeUtil::FormatDateToStringHM(DateTime::Make(2025, 3, 5, 9, 3)), "09:03");
    DateTime now = TimeUtil::Now();
    // Whole days drop out, so 26 h 5 min leaves 02:05:00; the shorter form drops whole hours in
    // the same way. A time that is not ahead of now gives an empty text.
    EXPECT_EQ(TimeUtil::FromatSpanTimeHMS(now.AddHours(26).AddMinutes(5)), "02:05:00");
    EXPECT_EQ(TimeUtil::FromatSpanTimeHMS(now.AddSeconds(-1)), "");
    EXPECT_EQ(TimeUtil::FromatSpanTimeMS(now.AddHours(1).AddMinutes(2).AddSeconds(3)), "02:03");
    EXPECT_EQ(TimeUtil::FromatSpanTimeMS(now), "");
}

TEST_F(TimeUtilTest, SecondsSince1970AreInverseToTheSecond) {
    // The cast cuts off fractions of a second; the clock stands on a whole second, so the way back
    // gives exactly Now.
    int whole = static_cast<int>(TimeUtil::curTime());
    EXPECT_EQ(TimeUtil::GetSpanTime(whole), TimeUtil::Now());
    EXPECT_DOUBLE_EQ(TimeUtil::GetTimeSpan(DateTime::Make(1970, 1, 2)), 86400.0);
}
}  // namespace
