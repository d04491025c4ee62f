// The shipped tutorial example, and the tutorial staying finished on the next run.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TutorialScript, TheExampleCompletesItAndTheNextRunDoesNotShowIt) {
    TempDir dir;
    const std::string args = "--app --data '" + dir.File("data") +
                             "' --script " NORRA_SOURCE_DIR "/content/scripts/tutorial_demo.norra";
    PlayerRun first = RunPlayer(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    size_t at = 0;
    for (const char* expected : {
             "GuideUI Show",
             "上报:v233_guide_progress_1_show",
             "tutorial: step LuckySkin, 0 more",
             "event ListenerType.LuckyChanceUpdate(29)",
             "上报:v233_guide_progress_1_click",
             "tutorial: complete",
             "stored isGuideAllBool = \"True\"",
         }) {
        size_t found = first.output.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << first.output;
        at = found + 1;
    }
    PlayerRun second = RunPlayer(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("GuideUI Show"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("tutorial: step"), std::string::npos);
    EXPECT_NE(second.output.find("tutorial: complete"), std::string::npos);
}

}  // namespace
