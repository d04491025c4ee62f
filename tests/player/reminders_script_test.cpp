// The shipped alarms-and-notes example, run through the norra player as CI runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"

namespace {

TEST(RemindersScript, TheAlarmAndTheNoteRingOnceAtTheirTimeOnThePhonesClock) {
    PlayerRun r = RunPlayer("--app --memory --quiet --script " NORRA_SOURCE_DIR
                            "/content/scripts/reminders_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    size_t at = 0;
    // In order: handed to the phone, rung with her bubble, the next one handed over,
    // snoozed, then the note said and done.
    for (const char* expected :
         {"phone reminder 99: \"2025-03-12 09:00:00\"", "next alarm: 2025-03-14 09:00:00",
          "her bubble: \"09:00!!!!!\"", "alarm later", "next alarm: 2025-03-12 09:10:05",
          "note 1: \"Water the plants\" at 2025-03-12 09:30:00 (done)",
          "her bubble: \"Water the plants\"", "note ok", "note removed: 2"}) {
        const size_t found = out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << out;
        at = found;
    }
    EXPECT_NE(out.find("reminders: 1 alarms, 1 notes, next alarm 2025-03-14 09:00:00"),
              std::string::npos)
        << out;
}

}  // namespace
