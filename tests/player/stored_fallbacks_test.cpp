// Stored times that do not parse read as missing, each with its log line, wherever the
// app reads them: at start, when the wheel or the weather panel opens, and in her checks.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(StoredFallbacks, AStoredTimeThatDoesNotParseReadsAsMissingWithALogLine) {
    const struct {
        const char* key;
        const char* reads;  // what reads it, in the run after the one that stored it
        const char* line;
    } cases[] = {
        {"send_5_start_time", "wait 4\n", "send_5_start_time \"soon\" is not a date-time"},
        {"send_tiktok_time", "wait 4\n", "send_tiktok_time \"soon\" is not a date-time"},
        // Her half-hourly checks read it once the tutorial is done.
        {"drink_date", "wait 4\nrole-guide-done\nwait 10\n",
         "drink_date \"soon\" is not a date-time"},
        {"NextWatchAdTime", "wait 4\npress MainCanvas/TopBar/SpinBtn\nwait 0.5\n",
         "NextWatchAdTime \"soon\" is not a time"},
        // Each start stores a fresh time; the panel's opening reads what is stored then.
        {"NextGetWeatherTime", "wait 4\nstore-set string NextGetWeatherTime soon\nweather\n",
         "NextGetWeatherTime \"soon\" is not a date-time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TempDir dir;
        const std::string data = " --data '" + dir.path.string() + "'";
        PlayerRun r = RunPlayerScript(
            std::string("store-set string ") + c.key + " soon\nframes 1\n", "--quiet" + data);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        r = RunPlayerScript(c.reads, "--app --no-events" + data);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(std::string("warn  ") + c.line + "; it reads as missing"),
                  std::string::npos)
            << r.output.substr(0, 4000);
    }
}

}  // namespace
