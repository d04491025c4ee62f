// The character's status and commands, run through the norra player.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_player.h"

namespace {

// Runs the script text in the player, returns what it printed and stores the exit code through
// exitCode, which is written unconditionally and so must not be null.
std::string RunPlayer(const std::string& scriptText, int* exitCode) {
    PlayerRun r = RunPlayerScript(scriptText, "--memory --no-events --seconds 0");
    *exitCode = r.exitCode;
    return r.output;
}

TEST(CharacterCommands, SheStandsActsAndTakesAStateByName) {
    int code = -1;
    // Walk is reported as nonexistent and ReadBook is refused during the jump, yet the run must
    // still exit 0, so only the text shows either. The newline after "character: Jump" keeps the
    // refused line from matching as the accepted one.
    std::string out = RunPlayer(
        "wait 4\nstatus\nrole-state PlayPinPong\nstatus\nrole-state Walk\nrole-state Jump\n"
        "role-state ReadBook\nwait 2\nstatus\n",
        &code);
    ASSERT_EQ(code, 0) << out;
    for (const char* expected : {
             "character: state Idle, face Face_Idle, animation Idle (Idle), props none",
             "character: PlayPinPong\n", "character: state PlayPinPong, face Face_Idle",
             "props PinPong, PinPongBall", "切换状态到Walk不存在", "character: Jump\n",
             "character: Jump (refused)",              // a jump gives way only to Idle
             "character: state Idle, face Face_Idle",  // the jump clip ended on its own
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

TEST(CharacterCommands, BadStateNamesAreReported) {
    int code = -1;
    // Unlike Walk above, Flying makes the run fail. The second error also shows that the script
    // goes on after a failed line.
    std::string out = RunPlayer("wait 4\nrole-state Flying\nrole-state\n", &code);
    EXPECT_NE(code, 0);
    EXPECT_NE(out.find("no state named \"Flying\""), std::string::npos) << out;
    EXPECT_NE(out.find("role-state needs one state name"), std::string::npos) << out;
}

}  // namespace
