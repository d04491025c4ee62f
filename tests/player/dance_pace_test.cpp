// The dance's pace when the room is shown again while a track plays: back from the
// wallpaper or from the mini-game, the track steps at its own rate again (30 frames a
// second for track 0), not at the step the app runs at without a dance (0.02 s).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"

namespace {

TEST(DancePace, ShownAgainWhileATrackPlaysTheTrackKeepsItsStep) {
    const struct {
        const char* away;
        const char* between;  // what takes her away from the room and back to it
    } cases[] = {
        {"the wallpaper", "leave-app\nwait 1\nenter-app\n"},
        // A run of the mini-game played to its end, the gold taken, then its back button.
        {"the mini-game",
         "tofu start\nwait 2\ntofu tap\nwait 2\ntofu tap\nwait 8\ntofu claim\nwait 1.5\n"
         "press TofuLayer/TofuUIUtil/TofuGameUI/BackBtn\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        PlayerRun r = RunPlayerScript(
            std::string("wait 4\ndance play 0\nwait 1\n") + c.between + "wait 1\nstatus\n",
            "--memory --app --quiet");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const size_t at = r.output.rfind("dance room:");
        ASSERT_NE(at, std::string::npos) << r.output;
        const std::string room = r.output.substr(at, r.output.find('\n', at) - at);
        // 30 frames before she went, none while away, 30 in the second after her return.
        EXPECT_NE(room.find("dancing, frame 60/"), std::string::npos) << room;
        EXPECT_NE(room.find("physics step 0.033333335 s"), std::string::npos) << room;
    }
}

}  // namespace
