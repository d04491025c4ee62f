// Stored date-time texts (DateTime::Parse): what parses is a real calendar time
// and reads back the same from its fixed form.
#include "fuzz/fuzz_check.h"
#include "platform/engine/core/datetime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = engine::DateTime::Parse(FuzzText(data, size));
    if (!parsed) return 0;
    const engine::DateTime t = *parsed;
    FuzzCheck(t.Year() >= 1 && t.Year() <= 9999, "the year is in range");
    FuzzCheck(t.Month() >= 1 && t.Month() <= 12, "the month is in range");
    FuzzCheck(t.Day() >= 1 && t.Day() <= engine::DaysInMonth(t.Year(), t.Month()),
              "the day is in its month");
    FuzzCheck(t.Millisecond() == 0, "texts hold whole seconds");
    auto again = engine::DateTime::Parse(t.ToText());
    FuzzCheck(again && *again == t, "the fixed form reads back the same");
    return 0;
}
