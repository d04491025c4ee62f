// The screen, text and loading commands, run through the norra player.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_player.h"

namespace {

std::string RunPlayer(const std::string& scriptText, int* exitCode) {
    PlayerRun r = RunPlayerScript(scriptText, "--memory --app");
    *exitCode = r.exitCode;
    return r.output;
}

TEST(UiCommands, LoadingProgressTextsAndScreensShowInTheOutput) {
    int code = -1;
    std::string out = RunPlayer(
        "wait 1\nloading\nwait 2.5\nloading\nscreens\nlanguage device Korean\ntext OK\n"
        "language 5\ntext GoodMorning\n",
        &code);
    ASSERT_EQ(code, 0) << out;
    for (const char* expected : {
             "event LoadingEvent.StartLoad(100)",
             "event LoadingEvent.LoadProgress(10)",
             "loading screen: progress 10/100, bar 249.99",
             "(moving)",
             "event LoadingEvent.LoadComplete()",
             "loading screen: closed",
             "open screens: Main",
             "language: column Korean, code ko, weather code kr, device Korean",
             "OK: 확인",
             "language: column French, code fr, weather code fr",
             "GoodMorning: Bonjour !",
             "screens: ",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

}  // namespace
