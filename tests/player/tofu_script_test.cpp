// The shipped stacking-game example, run through the norra player as CI runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"

namespace {

TEST(TofuScript, TheExampleLandsTwoBlocksDiesClaimsOnceAndAutoPlays) {
    PlayerRun r =
        RunPlayer("--memory --app --script " NORRA_SOURCE_DIR "/content/scripts/tofu_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    size_t at = 0;
    for (const char* expected :
         {"tofu: TofuPlayingUI, playing, score 0, combo 0, height 1, speed 0.8, gold won 0, "
          "relives 0, tap guide",
          "tofu: TofuPlayingUI, playing, score 1, combo 1, height 2",
          "tofu: TofuGameOverUI, score 2", "tofu: claimed 2 gold", "tofu: nothing to claim",
          "tofu: TofuGameUI, score 2, combo 0, height 0", "tofu auto: game 3",
          "local data: gold 102", "best score 2"}) {
        size_t found = out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << out;
        at = found;
    }
}

}  // namespace
