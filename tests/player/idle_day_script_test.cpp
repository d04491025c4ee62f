// The shipped idle-hour example, run through the norra player as CI runs it: half an
// hour of untouched frames in which she keeps her own life and a note rings on time.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"

namespace {

// The app time (seconds) at the start of the first output line holding `text`, or -1.
double TimeOf(const std::string& out, const std::string& text) {
    const size_t at = out.find(text);
    if (at == std::string::npos) return -1;
    const size_t line = out.rfind('\n', at);
    return std::stod(out.substr(line == std::string::npos ? 0 : line + 1));
}

TEST(IdleDayScript, HalfAnHourUntouchedKeepsHerLifeAndRingsTheNoteOnTime) {
    PlayerRun r =
        RunPlayer("--memory --script " NORRA_SOURCE_DIR "/content/scripts/idle_day_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    // Handed over at 08:00 (4 s into the run): said and rung half an hour later.
    const double said = TimeOf(out, "she says: \"Water the plants\"");
    const double rang = TimeOf(out, "ringing: reminder 1 at \"2025-03-12 08:30:00\"");
    ASSERT_GT(said, 0) << out;
    ASSERT_GT(rang, 0) << out;
    EXPECT_NEAR(said, 4 + 1800, 2) << out;
    EXPECT_NEAR(rang, 4 + 1800, 2) << out;
    // Left alone, she does something of her own now and then.
    EXPECT_GT(TimeOf(out, "event RoleEvent.ClickRandomState"), 0) << out;
    EXPECT_NE(out.find("note 1: \"Water the plants\" at 2025-03-12 08:30:00 (done)"),
              std::string::npos)
        << out;
    const size_t frames = out.rfind("frames: ");
    ASSERT_NE(frames, std::string::npos) << out;
    EXPECT_GE(std::stol(out.substr(frames + 8)), 1860L * 60) << "31 minutes at 60 a second";
}

}  // namespace
