// The shipped stacking-game example, run through the norra player as CI runs it:
// taps, a result claimed once, then the screens' buttons with a relive and a
// doubled claim paid by videos, and whole games by the timing rule.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"

namespace {

TEST(TofuScript, TheExampleLandsDiesClaimsOnceRelivesByVideoDoublesTheGoldAndAutoPlays) {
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
          "tofu: TofuGameUI, score 2, combo 0, height 0", "tofu screens: TofuGameUI (best 2)",
          // Through the screens: a paid relive, a closed offer, a doubled result.
          "tofu: TofuReliveUI, score 13", "tofu screens: TofuReliveUI (countdown 4)",
          "tofu screens: TofuReliveUI (countdown 4, video playing)",
          "tofu: TofuPlayingUI, score 13, combo 0, height 7, speed 0.8, gold won 7, relives 1",
          "tofu: TofuReliveUI, score 20", "(countdown 2, close button)",
          "tofu screens: TofuGameOverUI (Score20, Best20, x12, Double gold24)",
          "上报:v233_video_tofu_double_gold_reward", "tofu screens: TofuGameUI (best 20)",
          "local data: gold 126", "best score 20", "tofu auto: game 1 score ",
          "tofu auto: game 2 score ", "tofu auto: game 3 score "}) {
        size_t found = out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << out;
        at = found;
    }
    // Three whole games, each played to its end.
    EXPECT_EQ(out.find("still alive"), std::string::npos) << out;
}

}  // namespace
