// The shipped touch example, run through the norra player as CI runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"

namespace {

std::string RunScript(const std::string& script, int* exitCode) {
    PlayerRun r = RunPlayer("--memory --script " + script);
    *exitCode = r.exitCode;
    return r.output;
}

TEST(TouchScript, TheExampleTapsSwipesAndAnswersHerBubble) {
    int code = -1;
    std::string out = RunScript(NORRA_SOURCE_DIR "/content/scripts/touch_demo.norra", &code);
    ASSERT_EQ(code, 0) << out;
    for (const char* expected : {
             "event RoleEvent.AttackHead(9999)",
             "上报:v233_role_click_head",
             "event RoleEvent.CoverChest(9999)",
             "event RoleEvent.CoverLegs(9999)",
             "上报:v233_role_click_foot",
             "event RoleEvent.LookAroundBody(9999)",
             "event RoleEvent.TurnRight(9999)",
             "event RoleEvent.TurnLeft(9999)",
             "event RoleEvent.Fall(9999)",
             "event RoleEvent.SayHi(9999)",
             "bubble: NONE \"Hi~\", buttons none",
             "bubble: OK_AND_CANCEL \"Shall we dance?\", buttons ok,cancel, size 380 x 211",
             "bubble answer: True",
             "bubble: main-buttons menu",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    // The 40-pixel swipe is no turn: exactly one turn each way.
    auto count = [&out](const std::string& s) {
        int n = 0;
        for (size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("event RoleEvent.TurnRight(9999)"), 1);
    EXPECT_EQ(count("event RoleEvent.TurnLeft(9999)"), 1);
    // The tap on her head while the question showed did not reach her.
    EXPECT_EQ(count("event RoleEvent.AttackHead(9999)"), 2);
}

}  // namespace
