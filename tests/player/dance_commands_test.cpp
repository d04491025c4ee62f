// The dance and sound commands refuse what they cannot do, naming why.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DanceCommands, BadArgumentsAndAMissingRoomAreRefusedWithTheReason) {
    TempDir dir;
    const std::string script = dir.File("bad.norra");
    // The temporary stream closes the file at the end of this statement, before the player reads
    // it. The first dance list runs ahead of enter-app, so it meets no room; the later dance
    // commands get as far as their own arguments.
    std::ofstream(script) << "dance list\nwait 4\nenter-app\nwait 1\ndance play 3\ndance play x\n"
                             "dance jump\nsound loud\nsound off\nsound\n";
    PlayerRun r = RunPlayer("--memory --quiet --script " + script);
    // Five lines fail: dance list, play 3, play x, jump and sound loud.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    for (const char* expected :
         {"the dance room is not loaded (it comes with the app view: enter-app)",
          "the track must be a whole number in 0..2, not \"3\"",
          "the track must be a whole number in 0..2, not \"x\"", "dance needs list, play N or stop",
          "sound takes nothing, on or off", "5 command(s) failed",
          "  sound: off, device recording, nothing playing"})
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
}

}  // namespace
